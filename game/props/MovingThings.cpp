// Moving and spinning set pieces.
#include "game/props/MovingThings.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

// Only starts the timer; its routine later sets canMove, which Update reads each frame. Update
// moves before it spins, so a frame's move follows the heading from before that frame's turn.
void MovingThings::MoveObject() { StartRoutine(StartAfter(wait)); }

void MovingThings::Stop() { canMove = false; }

bk::Routine MovingThings::StartAfter(float seconds) {
  co_await bk::WaitForSeconds(seconds);
  canMove = true;
}

void MovingThings::Update() {
  const float step = speed * runtime().time.deltaTime;
  if (canMove) transform().Translate(dir * step, bk::Space::Self);
  if (canrotate) transform().Rotate(dir * step, bk::Space::Self);
}
