// The helicopter stopper.
#include "game/props/Stopper.h"

#include "engine/scene/Runtime.h"
#include "game/props/BodyTag.h"

void Stopper::OnTriggerEnter(bk::Collider& other) {
  if (BodyTag(other) != "heli") return;
  // A copy: an action may rewire the list.
  const auto actions = onTriggerEvent;
  for (const auto& action : actions)
    if (action) action();
  runtime().log().Debug("Stop");
}
