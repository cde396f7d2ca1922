// Where to stand in a gunfight: a nearby spot on the navmesh that a wall hides from the threat
// (cover), and a sidestep that stays on the mesh (strafing).
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace bk {
class Runtime;
}

namespace kit {

class NpcCover {
 public:
  // Units above the mesh that a wall must hide: a crouching NPC's head.
  static constexpr float kHiddenHeight = 1.05f;

  // The nearest hidden spot within `maxRadius` units of `feet` that a short path reaches: the
  // line from `threatEye` to a crouching head there is blocked by something in `sightMask`.
  static std::optional<glm::vec3> FindCover(bk::Runtime& rt, const glm::vec3& feet, const glm::vec3& threatEye,
                                            uint32_t sightMask, float maxRadius = 7.f);
  // `feet` moved by `offset` along the mesh, stopping short of its edge; nothing without a mesh.
  static std::optional<glm::vec3> Sidestep(bk::Runtime& rt, const glm::vec3& feet, const glm::vec3& offset);
};

}  // namespace kit
