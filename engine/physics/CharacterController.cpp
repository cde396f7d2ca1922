// Character controller component; the movement itself lives in detail/CharacterMotor.
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/CharacterMotor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {

// The axis is fixed at 1 (Y), so there is no direction to choose as on CapsuleCollider.
// footPosition() relies on it when it drops half the height straight down.
ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = 1;
  return s;
}

uint32_t CharacterController::Move(const glm::vec3& motion) {
  return detail::CharacterMotor::Move(runtime().Service<PhysicsWorld>().impl(), *this, motion);
}

void CharacterController::Teleport(const glm::vec3& position) {
  detail::CharacterMotor::Teleport(runtime().Service<PhysicsWorld>().impl(), *this, position);
}

// Only the offset is rotated; the half height stays on world Y. Height 1.8, scale 1 and centre (0,
// 0.9, 0) on an upright object give its own position.
glm::vec3 CharacterController::footPosition() const {
  const Transform& t = transform();
  glm::vec3 scale = t.localScale;
  for (const Transform* p = t.parent(); p; p = p->parent()) scale *= p->localScale;
  return t.position() + t.rotation() * (center * scale) - glm::vec3(0.f, height * 0.5f * std::abs(scale.y), 0.f);
}

}  // namespace bk
