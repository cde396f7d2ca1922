// Rigidbody velocities and queued forces; the world applies them at the next step.
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

// Null means there is no Bullet body to act on. Getters then fall back on the stored values, and
// setters change only those.
btRigidBody* BulletBody(detail::PhysBody* b) { return b ? detail::AsRigid(b->object.get()) : nullptr; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::OnEnable() { runtime().Service<PhysicsWorld>().impl().AddRigidbody(*this); }

// FindService with a null check, where OnEnable uses Service: disabling must also work when the
// world is no longer there.
void Rigidbody::OnDisable() {
  if (auto* world = runtime().FindService<PhysicsWorld>()) world->impl().RemoveRigidbody(*this);
}

// While a Bullet body exists its own value is returned, since simulation changes it and velocity_
// holds only what was last set.
glm::vec3 Rigidbody::velocity() const {
  if (btRigidBody* r = BulletBody(body_)) return detail::ToGlm(r->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (!Finite(v)) {
    runtime().log().Warning("Rigidbody on '" + gameObject().name + "': velocity must be finite");
    return;
  }
  // Stored even without a Bullet body, so velocity() can return it in the meantime.
  velocity_ = v;
  // A kinematic body follows its Transform, so no velocity is handed to Bullet for it.
  if (btRigidBody* r = BulletBody(body_); r && !isKinematic) {
    r->setLinearVelocity(detail::ToBt(v));
    // Bullet does not wake a body when its velocity is set; left asleep, it would not move.
    r->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* r = BulletBody(body_)) return detail::ToGlm(r->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (!Finite(w)) {
    runtime().log().Warning("Rigidbody on '" + gameObject().name + "': angular velocity must be finite");
    return;
  }
  angularVelocity_ = w;
  // Same rules as SetVelocity: stored in any case, passed on only to a body that is not kinematic,
  // then woken.
  if (btRigidBody* r = BulletBody(body_); r && !isKinematic) {
    r->setAngularVelocity(detail::ToBt(w));
    r->activate(true);
  }
}

// Marks that sums are waiting and wakes the body, as a sleeping one would not respond to them.
void Rigidbody::Touch() {
  queued_ = true;
  if (btRigidBody* r = BulletBody(body_)) r->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (!Finite(f)) {
    runtime().log().Warning("Rigidbody on '" + gameObject().name + "': force must be finite");
    return;
  }
  // Each mode has its own sum because mass and step time enter differently. Calls add up until the
  // sums are used: two Force calls of (0, 10, 0) make (0, 20, 0).
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
  Touch();
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
  if (!Finite(t)) {
    runtime().log().Warning("Rigidbody on '" + gameObject().name + "': torque must be finite");
    return;
  }
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
  Touch();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& point, ForceMode mode) {
  if (!Finite(f) || !Finite(point)) {
    runtime().log().Warning("Rigidbody on '" + gameObject().name + "': force and point must be finite");
    return;
  }
  AddForce(f, mode);
  // The turning part about the body's origin, in the same mode.
  glm::vec3 origin = transform().position();
  // A live body turns about Bullet's centre of mass, which is preferred to the Transform position.
  if (btRigidBody* r = BulletBody(body_)) origin = detail::ToGlm(r->getCenterOfMassPosition());
  // A force of (0, 0, 10) applied 1 unit along X from the origin gives a torque of (0, -10, 0).
  AddTorque(glm::cross(point - origin, f), mode);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(force) || !Finite(center) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    runtime().log().Warning("Rigidbody on '" + gameObject().name + "': explosion values must be finite");
    return;
  }
  glm::vec3 body = transform().position();
  if (btRigidBody* r = BulletBody(body_)) body = detail::ToGlm(r->getCenterOfMassPosition());
  // Lowering the source tilts the push upwards, while distance is still measured from the real
  // centre. With centre (0, 0, 0), body (3, 0, 0), radius 6, modifier 4 and force 100, the
  // direction is (0.6, 0.8, 0), the falloff 0.5 and the result (30, 40, 0).
  const glm::vec3 from = center - glm::vec3(0.f, upwardsModifier, 0.f);
  glm::vec3 away = body - from;
  const float dist = glm::length(body - center);
  // A radius of zero or less means no limit and no falloff: the full force applies at any
  // distance.
  if (radius > 0.f && dist >= radius) return;
  const float falloff = radius > 0.f ? 1.f - dist / radius : 1.f;
  const float len = glm::length(away);
  // A body right at the lowered source has no direction away from it, so it is pushed straight up
  // instead of dividing by zero.
  away = len > 1e-5f ? away / len : glm::vec3(0.f, 1.f, 0.f);
  AddForce(away * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* r = BulletBody(body_);
  return r && !isKinematic && r->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* r = BulletBody(body_)) r->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* r = BulletBody(body_); r && !isKinematic) {
    // Both velocities are cleared first, so the body does not resume its old motion when it wakes.
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace bk
