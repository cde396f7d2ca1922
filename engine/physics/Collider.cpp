// Colliders join the physics world while enabled on an active object.
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/Runtime.h"

namespace bk {

void Collider::OnEnable() { runtime().Service<PhysicsWorld>().impl().AddCollider(*this); }

void Collider::OnDisable() {
  if (auto* world = runtime().FindService<PhysicsWorld>()) world->impl().RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return detail::WorldImpl::FindRigidbody(*this); }

}  // namespace bk
