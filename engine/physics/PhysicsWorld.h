// The physics service: one Bullet world per runtime (rt.Service<PhysicsWorld>()), stepped once
// per frame in the Physics phase by the scaled frame time, so a time scale of 0 freezes it and
// slow motion slows it; the step's trigger enter/exit calls follow in the Triggers phase.
// Gravity is (0, -9.81, 0) units/s².
//
// Sync rules: static and kinematic colliders follow their Transform at each step; dynamic
// bodies write their pose back to the Transform after it. Queries see colliders enabled this
// frame at once, but Transform moves only after the next step (or SyncTransforms()); character
// controllers are the exception, they update the world as they move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace bk {

class Runtime;
namespace detail {
class WorldImpl;
}

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Runtime& rt);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& unitsPerSecondSquared);

  // The first collider along the ray within maxDistance (units) whose object's layer is in
  // layerMask. Rays that start inside a collider do not hit it. A zero or non-finite direction
  // logs a warning and hits nothing.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kMaxQueryDistance, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider along the ray, nearest first (one hit per collider).
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kMaxQueryDistance, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders touching the sphere (radius in units), each once, in no particular order.
  // Valid this frame; for explosions and area checks.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);

  // Advances the simulation by `seconds` of game time and reports trigger changes, as a frame's
  // Physics and Triggers phases do with rt.time.deltaTime; 0 syncs Transforms but simulates
  // nothing and reports no trigger changes.
  void Simulate(float seconds);
  // Pushes Transform moves made since the last step now, for queries later in the same frame.
  void SyncTransforms();

  size_t ColliderCount() const;  // enabled colliders in the world
  size_t BodyCount() const;      // Bullet objects they form (a Rigidbody's colliders make one)

  // For the physics components; not part of the game-facing API.
  detail::WorldImpl& impl() { return *impl_; }

 private:
  Runtime& rt_;
  std::unique_ptr<detail::WorldImpl> impl_;
  bool stepped_ = false;  // this frame's step simulated: its trigger changes are due
};

}  // namespace bk
