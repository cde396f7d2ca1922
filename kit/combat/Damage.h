// What a hit carries, and the interface of everything that can take one. Damage is in hit
// points; positions in world units.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace kit {

// The player's object carries this tag; a hit whose attacker is that object is the player's.
inline constexpr const char* kPlayerTag = "Player";

// What dealt a hit. Only bullets are aimed at one hit box, so only they are scaled by a hit
// location's multiplier; a blast reaches a body as a whole.
enum class DamageCause : uint8_t {
  Bullet,     // rays and direct projectile hits (bolts, energy balls)
  Explosion,  // radius damage: grenades, barrels, rockets
  Melee,      // a blow at arm's reach
  Fire,       // flames
  Fall,       // the world: a fall, a crush
  Drown,      // out of breath under water
};

const char* DamageCauseName(DamageCause cause);

struct DamageInfo {
  float amount = 0;                       // hit points, before any hit-location multiplier
  DamageCause cause = DamageCause::Bullet;
  glm::vec3 point{0.f};                   // where it struck
  glm::vec3 direction{0.f, 0.f, 1.f};     // travel direction of the shot, normalised
  glm::vec3 attackerPosition{0.f};        // where the attacker stood when it fired
  bk::Handle<bk::GameObject> attacker;    // who dealt it; empty for no one (the water, a stray barrel)

  // Dealt by the player: the attacker is the object tagged kPlayerTag (and still exists).
  bool ByPlayer() const {
    const bk::GameObject* a = attacker.Get();
    return a && a->tag == kPlayerTag;
  }
  bool IsBlast() const { return cause == DamageCause::Explosion; }
};

// Anything a ray, a melee strike or a blast can hurt: hit locations, explosive objects, the
// player. Implementations are components on the object the collider belongs to (or above it).
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDamage(const DamageInfo& info) = 0;
  // Out of the fight: dead, knocked down, gone off. A hit that turns this from false to true
  // is the one that brought the taker down.
  virtual bool Defeated() const { return false; }
};

}  // namespace kit
