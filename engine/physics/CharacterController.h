// The capsule that moves the player and NPCs: Move() sweeps it through the world and slides
// along what blocks it, climbs ledges up to stepOffset, walks slopes up to slopeLimit and
// treats steeper ones as walls. It applies no gravity of its own: callers add the fall to the
// motion they pass. The capsule stays upright, enters triggers like a body, is hit by ray
// casts on its object's layer and pushes dynamic bodies; colliders on its own object and
// children (hit boxes) never block it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace bk {

namespace detail {
class CharacterMotor;
}

class CharacterController : public Collider {
 public:
  float radius = 0.4f;       // units
  float height = 1.8f;       // end to end, including the caps, units
  float stepOffset = 0.3f;   // tallest ledge walked onto without jumping, units
  float slopeLimit = 45.f;   // steepest walkable slope, degrees
  float skinWidth = 0.02f;   // gap kept between the capsule and what it touches, units
  uint32_t collisionMask = kAllLayers;  // layers whose colliders block the capsule
  // (`center`, inherited, places the capsule: (0, height / 2, 0) puts the object at the feet.)

  // Moves by `motion` (world units, this frame's displacement, gravity included) and returns
  // what it touched. Never passes through a collider, however long the motion.
  uint32_t Move(const glm::vec3& motion);
  // Puts the object at `position` (world) without sweeping; triggers at the new place
  // react at the next physics step, as they would for a walk.
  void Teleport(const glm::vec3& position);

  bool isGrounded() const { return grounded_; }
  uint32_t collisionFlags() const { return flags_; }
  glm::vec3 velocity() const { return velocity_; }  // of the last Move, units/s
  glm::vec3 groundNormal() const { return groundNormal_; }
  glm::vec3 footPosition() const;  // world position of the capsule's lowest point

  ColliderShape shape() const override;

 private:
  friend class detail::CharacterMotor;
  bool grounded_ = false;
  uint32_t flags_ = kCollidedNone;
  glm::vec3 velocity_{0.f};
  glm::vec3 groundNormal_{0.f, 1.f, 0.f};
};

}  // namespace bk
