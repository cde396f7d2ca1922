// A wall on the minimap: the footprint of its object's box (the object's scale, turned by its
// yaw) is drawn as a line along the longer side while the component is enabled on an active
// object. Level geometry carries one on every wall and cover block. Level geometry does not
// move, so the footprint is worked out once after the wall is enabled (a wall that is moved
// must be disabled and enabled again to be redrawn where it stands).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace services {

class MinimapWall : public bk::Component {
 public:
  // The footprint's two ends and thickness, world units on the ground plane (x, z).
  void Footprint(glm::vec2& a, glm::vec2& b, float& thickness) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable bool known_ = false;
  mutable glm::vec2 a_{0.f}, b_{0.f};
  mutable float thickness_ = 0;
};

}  // namespace services
