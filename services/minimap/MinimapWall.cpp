// Walls join the runtime's minimap while enabled.
#include "services/minimap/MinimapWall.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "services/minimap/Minimap.h"

namespace services {

void MinimapWall::Footprint(glm::vec2& a, glm::vec2& b, float& thickness) const {
  // Asked for every wall every frame the map is drawn: the world matrix through the parent
  // chain was a tenth of a team match's frame before it was kept.
  if (!known_) {
    // The box's x and z edges as the world sees them (scale and turn included), on the ground.
    const glm::mat4 m = transform().LocalToWorld();
    glm::vec2 along(m[0].x, m[0].z), across(m[2].x, m[2].z);
    if (glm::dot(across, across) > glm::dot(along, along)) std::swap(along, across);
    const glm::vec2 c(m[3].x, m[3].z);
    a_ = c - along * 0.5f;
    b_ = c + along * 0.5f;
    thickness_ = glm::length(across);
    known_ = true;
  }
  a = a_;
  b = b_;
  thickness = thickness_;
}

void MinimapWall::OnEnable() {
  known_ = false;  // taken afresh on first use, once the level is placed
  runtime().Service<Minimap>().Add(*this);
}
void MinimapWall::OnDisable() { runtime().Service<Minimap>().Remove(*this); }

}  // namespace services
