// Weapon classes and their tuning: one row per class, the way a designer's sheet reads.
// Damage in hit points, distances in units, times in seconds of game time, angles in degrees.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "kit/KitSounds.h"
#include "kit/Layers.h"

namespace kit {

enum class WeaponClass : uint8_t {
  Pistol,
  EnergyPistol,
  Smg,
  AssaultRifle,
  Shotgun,
  EnergyRifle,
  Flamer,
  BigEnergyGun,
  HeavyMachineGun,
  RocketLauncher,
  Crossbow,
  Sniper,
};
inline constexpr int kWeaponClassCount = 12;

// How a shot travels: an instant ray, or a body that flies (rockets, bolts, energy balls).
enum class FireKind : uint8_t { Hitscan, Projectile };

struct WeaponStats {
  WeaponClass weaponClass = WeaponClass::Pistol;
  FireKind kind = FireKind::Hitscan;
  float fireRate = 4.f;       // shots per second with the trigger held
  float damage = 20.f;        // per pellet or projectile, before falloff and hit multipliers
  float range = 60.f;         // how far a ray reaches; projectiles fly up to this far
  float falloffStart = 30.f;  // distance where damage starts to drop
  float falloffEnd = 60.f;    // distance where it reaches minFalloff
  float minFalloff = 0.6f;    // share of the damage left at falloffEnd and beyond
  int pellets = 1;            // rays per shot (shotguns, the flamer's cone)
  int magazineSize = 12;
  int reserveAmmo = 96;       // spare rounds when given; -1 = endless
  float reloadTime = 1.3f;
  float hipSpread = 1.2f;     // cone half-angle at rest, firing from the hip
  float aimSpread = 0.3f;     // the same while aiming
  float spreadPerShot = 0.8f; // bloom added per shot
  float maxSpread = 5.f;      // bloom cap, on top of the rest spread
  float spreadRecovery = 10.f;  // bloom recovered per second
  float moveSpread = 1.5f;    // added at full running speed
  float recoilPitch = 1.2f;   // view kick per shot
  float recoilYaw = 0.3f;     // random sideways kick up to this
  float aimFov = 50.f;        // camera field of view while aiming
  float lowerTime = 0.2f;     // putting it away
  float raiseTime = 0.3f;     // bringing it up
  float impactPush = 2.f;     // velocity change given to a loose body it strikes, units/s
  float noiseRadius = 40.f;   // NPCs this close (and within their own hearing) hear the shot
  // Projectiles
  float projectileSpeed = 0.f;    // units/s
  float projectileGravity = 0.f;  // units/s² pulling it down
  float blastRadius = 0.f;        // units; 0 = no blast
  float blastDamage = 0.f;        // at the blast centre
  uint32_t bulletMask = layers::kPlayerBulletMask;
  std::string shotClip = sounds::kShotPistol;
  glm::vec4 tracerColor{1.f, 0.85f, 0.5f, 0.9f};
  glm::vec4 flashColor{1.f, 0.8f, 0.35f, 1.f};
};

// The tuning of a class (a copy the caller may adjust).
WeaponStats StatsFor(WeaponClass weaponClass);
const char* WeaponClassName(WeaponClass weaponClass);

}  // namespace kit
