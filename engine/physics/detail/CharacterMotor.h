// The character controller's movement: collide-and-slide sweeps, ledge steps, slopes and
// recovery from overlaps (private to physics).
#pragma once

#include <glm/glm.hpp>

namespace bk {
class CharacterController;
}

namespace bk::detail {

class WorldImpl;

class CharacterMotor {
 public:
  static uint32_t Move(WorldImpl& world, CharacterController& cc, const glm::vec3& motion);
  static void Teleport(WorldImpl& world, CharacterController& cc, const glm::vec3& position);
};

}  // namespace bk::detail
