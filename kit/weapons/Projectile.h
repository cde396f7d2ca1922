// A shot that flies: rockets, crossbow bolts, energy balls. It moves in game time (a frozen
// time scale holds it in the air), sweeps a ray along each step's motion, and on contact
// either blasts (radius damage) or strikes what it touched (direct damage; a bolt sticks).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "kit/Layers.h"
#include "kit/combat/Damage.h"
#include "kit/combat/Explosion.h"

namespace kit {

class Projectile : public bk::Behaviour {
 public:
  glm::vec3 velocity{0.f};  // units/s, world
  float gravity = 0.f;      // units/s² pulling it down
  float maxDistance = 150.f;  // units flown before it is spent
  float damage = 100.f;     // direct hit, hit points
  bool explodes = false;    // blast on contact (and when spent)
  BlastSpec blast;
  bool sticks = false;      // stays where it struck for stickSeconds
  float stickSeconds = 4.f;
  float impactPush = 2.f;   // velocity change given to a loose body it strikes, units/s
  uint32_t mask = layers::kPlayerBulletMask;
  DamageInfo cause;         // attacker, attacker position, player-hit mark

  float travelled() const { return travelled_; }
  bool landed() const { return landed_; }

 protected:
  void Update() override;

 private:
  void Strike(const glm::vec3& point, const glm::vec3& normal, bk::Collider* collider, const glm::vec3& dir);
  float travelled_ = 0;
  bool landed_ = false;
  float landedFor_ = 0;
};

}  // namespace kit
