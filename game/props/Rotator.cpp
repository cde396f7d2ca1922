// Spinning props.
#include "game/props/Rotator.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/props/PreviewDrag.h"

void Rotator::Update() {
  if (PreviewDrag::Active()) return;
  transform().Rotate(dir * rotateSpeed * runtime().time.deltaTime, bk::Space::World);
}
