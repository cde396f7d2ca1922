// A capsule collider along one local axis (Y by default). Height is end to end including the
// hemispherical caps; a height below twice the radius makes a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace bk {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float r, float h) : radius(r), height(h) {}

  float radius = 0.5f;  // local units
  float height = 2.f;   // local units
  int direction = 1;    // 0 = X, 1 = Y, 2 = Z

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = direction;
    return s;
  }
};

}  // namespace bk
