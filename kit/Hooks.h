// The kit's hook points: where a game changes or listens to the kit's behaviour. One set per
// runtime (rt.Service<kit::Hooks>()); the game fills them when it builds its scenes, and an
// empty hook leaves the kit's own behaviour. The kit never knows what the game does in them.
#pragma once

#include <functional>

namespace bk {
class Runtime;
}

namespace kit {

class LookCamera;
class PlayerController;
class HealthDisplay;
class WeaponSwitcher;
class NpcDamage;
class NpcAi;
class HitLocation;
struct DamageInfo;

struct Hooks {
  explicit Hooks(bk::Runtime&) {}

  // --- the player's side ---
  // The look camera starts: the hook sets its start rotation and sensitivities (it may call
  // LookCamera::DefaultStartRotation() for the kit's default). Empty: the kit's default.
  std::function<void(LookCamera&)> lookStart;
  // Each frame of the kit's health display, after it took the value it shows (shownValue);
  // the hook keeps what it passed on in the display's lastPassedValue.
  std::function<void(HealthDisplay&)> healthShown;
  // After the kit's own death steps (slow motion off, death sound, input zeroed).
  std::function<void(PlayerController&)> playerDied;
  // The weapon switcher starts: the slot it should select (if the player holds that weapon;
  // otherwise the kit selects slot 0). Empty: the switcher's own first weapon index.
  std::function<int(WeaponSwitcher&)> startingWeapon;
  // Extra condition for an off-hand grenade throw to start (checked with the kit's own).
  std::function<bool(WeaponSwitcher&)> grenadeThrowAllowed;
  // After a grenade has been thrown and the switcher went back to the remembered weapon.
  std::function<void(WeaponSwitcher&)> grenadeThrown;

  // --- the NPCs' side ---
  // An NPC's damage component starts.
  std::function<void(NpcDamage&)> npcStarted;
  // The NPC's death event: raised once, inside the damage step, before the kit's own death
  // and limp-body handling.
  std::function<void(NpcDamage&)> npcDied;
  // The ragdoll switched on, after the kit released the bodies and before the body counts as
  // limp. Empty: the kit drops a gun item of its own. (Switching back is the kit's alone.)
  std::function<void(NpcDamage&)> limpBodyOn;
  // A player hit on a hit location with a head-shot sound, after the damage went to its NPC;
  // `killingHit` is true when this very hit brought the NPC down. The hook decides whether it
  // counts (killing hit, distance, explosion, already counted) and plays it.
  std::function<void(HitLocation&, const DamageInfo&, bool killingHit)> headShotCheck;
  // Each frame before an NPC's attack logic: false clears its shooting flag and skips it.
  std::function<bool(NpcAi&)> attackAllowed;
};

}  // namespace kit
