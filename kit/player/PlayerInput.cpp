// The per-frame player input.
#include "kit/player/PlayerInput.h"

#include <cmath>

namespace kit {

void PlayerInput::AddMove(glm::vec2 move) {
  if (!std::isfinite(move.x) || !std::isfinite(move.y)) return;
  frame.move += move;
  const float len = glm::length(frame.move);
  if (len > 1.f) frame.move /= len;
}

}  // namespace kit
