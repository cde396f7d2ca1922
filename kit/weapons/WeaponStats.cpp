// The weapon tuning sheet.
#include "kit/weapons/WeaponStats.h"

namespace kit {
namespace {

// One row: the numbers that make the classes feel different. Columns left to right:
// rate, damage, range, mag, reserve, reload, hip, aim, bloom/shot, bloom max, recoil, fov.
WeaponStats Row(WeaponClass c, float rate, float damage, float range, int mag, int reserve, float reload,
                float hip, float aim, float perShot, float maxBloom, float recoil, float fov, const char* clip) {
  // Fields the row doesn't pass, such as kind, pellets, minFalloff, moveSpread and the lower and
  // raise times, keep the header's defaults until a case in Build overwrites them.
  WeaponStats s;
  s.weaponClass = c;
  s.fireRate = rate;
  s.damage = damage;
  s.range = range;
  // Falloff follows the range passed in: the pistol's 60 gives a drop from 30 to 60. Changing
  // s.range after Row returns doesn't move these two.
  s.falloffStart = range * 0.5f;
  s.falloffEnd = range;
  s.magazineSize = mag;
  s.reserveAmmo = reserve;
  s.reloadTime = reload;
  s.hipSpread = hip;
  s.aimSpread = aim;
  s.spreadPerShot = perShot;
  s.maxSpread = maxBloom;
  s.recoilPitch = recoil;
  // The sideways limit is 30% of the upward kick, so the pistol's 1.6 allows up to 0.48 degrees.
  s.recoilYaw = recoil * 0.3f;
  s.aimFov = fov;
  s.shotClip = clip;
  return s;
}

// Each case builds its row first and then overrides single fields, because Row would overwrite
// them if it ran later. A new class needs a case here, or it gets plain defaults.
WeaponStats Build(WeaponClass c) {
  using W = WeaponClass;
  switch (c) {
    case W::Pistol:
      // The -1 makes the spare rounds endless; the ammo label shows it as the infinity sign.
      return Row(c, 4.f, 24.f, 60.f, 12, -1, 1.2f, 1.f, 0.35f, 0.9f, 4.f, 1.6f, 55.f, sounds::kShotPistol);
    case W::EnergyPistol: {
      WeaponStats s = Row(c, 3.f, 32.f, 70.f, 10, 80, 1.4f, 0.7f, 0.2f, 0.8f, 3.5f, 1.4f, 55.f, sounds::kShotPistol);
      s.tracerColor = {0.4f, 0.8f, 1.f, 0.95f};
      s.flashColor = {0.5f, 0.85f, 1.f, 1.f};
      return s;
    }
    case W::Smg: {
      WeaponStats s = Row(c, 12.f, 15.f, 45.f, 30, 180, 1.6f, 1.4f, 0.6f, 0.45f, 5.5f, 0.7f, 52.f, sounds::kShotSmg);
      s.lowerTime = 0.18f;
      s.raiseTime = 0.25f;
      return s;
    }
    case W::AssaultRifle:
      return Row(c, 9.f, 24.f, 85.f, 30, 180, 2.f, 1.2f, 0.3f, 0.55f, 5.f, 1.f, 45.f, sounds::kShotRifle);
    case W::Shotgun: {
      WeaponStats s = Row(c, 1.2f, 13.f, 35.f, 8, 40, 2.4f, 5.f, 3.5f, 1.5f, 3.f, 4.f, 55.f, sounds::kShotShotgun);
      // Damage counts per pellet, so a shot that lands all eight deals 13 * 8 = 104 before falloff
      // and multipliers.
      s.pellets = 8;
      // Replaces Row's 17.5 and 35: the drop ends at 30, leaving 13 * 0.3 = 3.9 per pellet for the
      // last 5 units of range.
      s.falloffStart = 8.f;
      s.falloffEnd = 30.f;
      s.minFalloff = 0.3f;
      s.impactPush = 1.2f;
      return s;
    }
    case W::EnergyRifle: {
      WeaponStats s = Row(c, 6.f, 32.f, 90.f, 24, 120, 2.2f, 0.9f, 0.2f, 0.5f, 4.f, 1.1f, 45.f, sounds::kShotRifle);
      s.tracerColor = {0.5f, 0.9f, 1.f, 0.95f};
      s.flashColor = {0.5f, 0.9f, 1.f, 1.f};
      return s;
    }
    case W::Flamer: {
      // A short cone that keeps burning while the trigger is held.
      WeaponStats s = Row(c, 20.f, 5.f, 9.f, 100, 300, 2.6f, 9.f, 7.f, 0.f, 0.f, 0.15f, 60.f, sounds::kShotHeavy);
      // Three rays of 5 damage at 20 shots per second give at most 300 a second before falloff.
      // The zero bloom values in the row keep the cone from widening with each shot.
      s.pellets = 3;
      s.falloffStart = 4.f;
      s.falloffEnd = 9.f;
      s.minFalloff = 0.4f;
      s.impactPush = 0.3f;
      s.noiseRadius = 20.f;
      s.tracerColor = {1.f, 0.5f, 0.1f, 0.8f};
      return s;
    }
    case W::BigEnergyGun: {
      // Slow, heavy, and a blast big enough to clear a room.
      WeaponStats s = Row(c, 0.5f, 150.f, 120.f, 4, 12, 3.f, 0.5f, 0.2f, 2.f, 2.f, 5.f, 55.f, sounds::kShotHeavy);
      // Row leaves kind at Hitscan and projectileSpeed at 0, so a flying shot has to set both.
      s.kind = FireKind::Projectile;
      s.projectileSpeed = 24.f;
      s.blastRadius = 7.f;
      s.blastDamage = 220.f;
      // The switcher waits these times out: going from a pistol to this gun takes 0.2 + 0.5 = 0.7
      // seconds before it is ready.
      s.lowerTime = 0.35f;
      s.raiseTime = 0.5f;
      s.flashColor = {0.4f, 1.f, 0.4f, 1.f};
      return s;
    }
    case W::HeavyMachineGun: {
      WeaponStats s = Row(c, 14.f, 26.f, 90.f, 100, 300, 4.f, 1.8f, 0.9f, 0.35f, 6.f, 0.9f, 50.f, sounds::kShotHeavy);
      s.moveSpread = 3.f;
      s.lowerTime = 0.35f;
      s.raiseTime = 0.55f;
      return s;
    }
    case W::RocketLauncher: {
      WeaponStats s = Row(c, 0.8f, 100.f, 150.f, 1, 10, 2.5f, 0.6f, 0.2f, 0.f, 0.f, 4.f, 45.f, sounds::kShotHeavy);
      s.kind = FireKind::Projectile;
      s.projectileSpeed = 35.f;
      s.blastRadius = 5.5f;
      s.blastDamage = 170.f;
      s.lowerTime = 0.35f;
      s.raiseTime = 0.55f;
      return s;
    }
    case W::Crossbow: {
      // A heavy bolt that drops over distance and sticks where it lands.
      WeaponStats s = Row(c, 1.2f, 130.f, 120.f, 1, 30, 1.3f, 0.4f, 0.f, 0.f, 0.f, 2.f, 35.f, sounds::kShotSniper);
      s.kind = FireKind::Projectile;
      s.projectileSpeed = 55.f;
      s.projectileGravity = 5.f;
      // Both lie far beyond the range of 120, so a bolt keeps its full damage for its whole
      // flight.
      s.falloffStart = s.falloffEnd = 1000.f;
      s.noiseRadius = 8.f;  // near silent
      return s;
    }
    case W::Sniper: {
      WeaponStats s = Row(c, 1.f, 95.f, 250.f, 5, 30, 2.8f, 3.f, 0.f, 2.f, 2.f, 5.f, 18.f, sounds::kShotSniper);
      s.falloffStart = s.falloffEnd = 1000.f;
      // Added to a rest spread of 0 when aiming, so movement alone spoils an aimed shot. One
      // shot's bloom of 2 already meets the cap, and at the default recovery of 10 per second it
      // needs 0.2 seconds to fade.
      s.moveSpread = 4.f;
      s.impactPush = 4.f;
      s.noiseRadius = 60.f;
      return s;
    }
  }
  // Reached only by a value outside the enum; the result is tagged Pistol but has the header's 96
  // spare rounds, not endless ones.
  return WeaponStats{};
}

}  // namespace

WeaponStats StatsFor(WeaponClass weaponClass) { return Build(weaponClass); }

const char* WeaponClassName(WeaponClass c) {
  switch (c) {
    case WeaponClass::Pistol: return "pistol";
    case WeaponClass::EnergyPistol: return "energy pistol";
    case WeaponClass::Smg: return "smg";
    case WeaponClass::AssaultRifle: return "assault rifle";
    case WeaponClass::Shotgun: return "shotgun";
    case WeaponClass::EnergyRifle: return "energy rifle";
    case WeaponClass::Flamer: return "flamer";
    case WeaponClass::BigEnergyGun: return "big energy gun";
    case WeaponClass::HeavyMachineGun: return "heavy machine gun";
    case WeaponClass::RocketLauncher: return "rocket launcher";
    case WeaponClass::Crossbow: return "crossbow";
    case WeaponClass::Sniper: return "sniper";
  }
  return "weapon";
}

}  // namespace kit
