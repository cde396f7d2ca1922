// A body moved by the simulation (dynamic) or by its Transform (kinematic). The colliders on
// its object and on children without a Rigidbody of their own form one body. Without a
// Rigidbody a collider is static. Forces are queued and applied at the next physics step.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace bk {

namespace detail {
struct PhysBody;
class WorldImpl;
}  // namespace detail

class Rigidbody : public Component {
 public:
  float mass = 1.f;          // kg; must be above 0 (a bad value is logged and replaced by 1)
  bool isKinematic = false;  // moved by its Transform; pushes dynamic bodies, ignores forces
  bool useGravity = true;
  float drag = 0.f;          // 1/s: with no other force, speed decays as e^(-drag·t)
  float angularDrag = 0.05f; // 1/s, the same for spin
  bool freezeRotation = false;  // the simulation never turns it (forces still move it)
  // Bodies that share a family other than 0 pass through each other (the parts of one limp
  // body, which would otherwise shove each other awake); each still collides with the rest.
  int collisionFamily = 0;

  // World velocity, units/s. Setting it wakes the body.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& unitsPerSecond);
  // World spin, radians/s about each axis.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  // A force at a world point also turns the body.
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `center` (world), falling off linearly to nothing at `radius` units;
  // upwardsModifier lowers the apparent centre by that many units to throw bodies upward.
  void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::WorldImpl;
  bool Dynamic() const { return !isKinematic; }
  void Touch();  // wake the body so queued forces act

  detail::PhysBody* body_ = nullptr;
  // Queued until the next step that advances time.
  glm::vec3 force_{0.f}, acceleration_{0.f}, impulse_{0.f}, velocityChange_{0.f};
  glm::vec3 torque_{0.f}, angularAcceleration_{0.f}, angularImpulse_{0.f}, angularVelocityChange_{0.f};
  bool queued_ = false;
  // Used until the body exists (no collider in the world yet).
  glm::vec3 velocity_{0.f}, angularVelocity_{0.f};
};

}  // namespace bk
