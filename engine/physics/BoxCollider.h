// An oriented box collider; `size` is scaled by the object's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace bk {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& boxSize) : size(boxSize) {}

  glm::vec3 size{1.f};  // full edge lengths, local units

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
  }
};

}  // namespace bk
