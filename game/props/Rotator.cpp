// Spinning props.
#include "game/props/Rotator.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/frontend/WeaponRotatorZone.h"

void Rotator::Update() {
  // The shop's preview is being dragged: the scene holds still under the player's finger.
  if (WeaponRotatorZone::DragActive()) return;
  transform().Rotate(dir * rotateSpeed * runtime().time.deltaTime, bk::Space::World);
}
