// Walls join the runtime's minimap while enabled.
#include "services/minimap/MinimapWall.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "services/minimap/Minimap.h"

namespace services {

void MinimapWall::Footprint(glm::vec2& a, glm::vec2& b, float& thickness) const {
  // The box's x and z edges as the world sees them (scale and turn included), on the ground.
  const glm::mat4 m = transform().LocalToWorld();
  glm::vec2 along(m[0].x, m[0].z), across(m[2].x, m[2].z);
  if (glm::dot(across, across) > glm::dot(along, along)) std::swap(along, across);
  const glm::vec2 c(m[3].x, m[3].z);
  a = c - along * 0.5f;
  b = c + along * 0.5f;
  thickness = glm::length(across);
}

void MinimapWall::OnEnable() { runtime().Service<Minimap>().Add(*this); }
void MinimapWall::OnDisable() { runtime().Service<Minimap>().Remove(*this); }

}  // namespace services
