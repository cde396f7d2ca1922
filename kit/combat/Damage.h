// What a hit carries, and the interface of everything that can take one. Damage is in hit
// points; positions in world units.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace kit {

struct DamageInfo {
  float amount = 0;                       // hit points, before any hit-location multiplier
  bool playerHit = false;                 // dealt by the player (bullets, grenades, melee)
  bool explosion = false;                 // radius damage (grenades, barrels, rockets)
  glm::vec3 point{0.f};                   // where it struck
  glm::vec3 direction{0.f, 0.f, 1.f};     // travel direction of the shot, normalised
  glm::vec3 attackerPosition{0.f};        // where the attacker stood when it fired
  bk::Handle<bk::GameObject> attacker;    // may be empty (a barrel nobody shot)
};

// Anything a ray, a melee strike or a blast can hurt: hit locations, explosive objects, the
// player. Implementations are components on the object the collider belongs to (or above it).
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDamage(const DamageInfo& info) = 0;
};

}  // namespace kit
