// A sphere collider; the radius is scaled by the largest axis of the object's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace bk {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r) : radius(r) {}

  float radius = 0.5f;  // local units

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
  }
};

}  // namespace bk
