// Light shafts that vanish once the player is inside.
#include "game/props/GodRayDisabler.h"

#include "engine/scene/GameObject.h"
#include "game/props/BodyTag.h"

void GodRayDisabler::OnTriggerEnter(bk::Collider& other) {
  if (BodyTag(other) == "Player") gameObject().SetActive(false);
}
