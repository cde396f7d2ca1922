// Arming a climbable edge.
#include "game/props/EdgeClimbTriggerActivate.h"

#include "engine/physics/BoxCollider.h"

// Reacts to any collider without a tag check; an empty handle does nothing.
void EdgeClimbTriggerActivate::OnTriggerEnter(bk::Collider&) {
  if (bk::BoxCollider* box = triggerToActivate.Get()) box->SetEnabled(true);
}
