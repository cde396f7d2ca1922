// Base of the collision shapes attached to objects (box, sphere, capsule, character capsule).
// An enabled collider on an active object is in the physics world; disabling it, deactivating
// its object or destroying it takes it out (reporting trigger exits). Without a Rigidbody on
// the object or an ancestor the collider is static: it still follows its Transform each step.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace bk {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderSlot;
class WorldImpl;
}  // namespace detail

// The shape a collider describes, in its object's local space before scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 size{1.f};  // box: full edge lengths, units
  float radius = 0.5f;  // sphere, capsule: units
  float height = 2.f;   // capsule: end to end, including the caps, units
  int axis = 1;         // capsule: 0 = X, 1 = Y, 2 = Z (local)
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  // A trigger reports enter/exit to Behaviours instead of blocking; ray casts skip it unless
  // asked (QueryTriggers::Collide). Changing it takes effect at the next physics step.
  bool isTrigger = false;
  glm::vec3 center{0.f};  // offset of the shape from the object's origin, local units

  virtual ColliderShape shape() const = 0;

  // The Rigidbody this collider moves with (on its object or an ancestor), or null if static.
  Rigidbody* attachedRigidbody() const;
  // In the physics world right now (enabled on an active object).
  bool inWorld() const { return slot_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::WorldImpl;
  detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace bk
