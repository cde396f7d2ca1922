// The player's weapons by slot: slot 0 is the sidearm the player always holds, slots 1 and up
// are numbered like the game's catalogue (its gameplay indices). Selecting runs a timed
// routine — lower what is in hand, switch, raise the new one — and the off-hand grenade throw
// uses the same routine with its throw flags: remember the weapon, raise the grenade, pull,
// throw, and (next frame tick) go back to the remembered weapon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Text;
}

namespace kit {

class Weapon;
class GrenadeThrower;
class PlayerInput;
class PlayerController;
class LookCamera;

class WeaponSwitcher : public bk::Behaviour {
 public:
  std::vector<bk::Handle<Weapon>> weapons;  // by slot; an empty handle is an empty slot
  std::vector<bool> held;                   // by slot: the player holds that weapon (slot 0 always)
  int firstWeaponIndex = 0;                 // the slot to select at start (the starting-weapon hook sets it)
  bk::Handle<GrenadeThrower> grenade;       // the off-hand grenade
  bk::Handle<PlayerInput> input;
  bk::Handle<PlayerController> player;
  bk::Handle<LookCamera> look;
  bk::Handle<bk::Text> ammoLabel;           // optional read-out: name, rounds, spare rounds

  // Off-hand grenade states.
  bool isPullingGrenade = false;  // from the throw start until the grenade has left the hand
  bool grenadeThrown = false;     // released; the next frame tick switches back and clears both
  int rememberedWeapon = -1;      // the slot to go back to after the throw
  int currentSlot = -1;           // the slot whose weapon is in hand; -1 while none is

  // The weapon in hand (raised or on its way up or down), or null.
  Weapon* CurrentWeapon() const;
  Weapon* WeaponAt(int slot) const;
  bool HoldsWeapon(int slot) const;
  // The player now holds that slot's weapon (full ammunition).
  void GiveWeapon(int slot);
  // Gives the weapon of that gameplay index if not held, then selects it. During an off-hand
  // throw it becomes the weapon the throw goes back to.
  void ChangeWeapon(int gameplayIndex);
  // Starts the select routine for a held slot (nothing when it is already the one in hand).
  void SelectWeapon(int slot);
  // The select routine itself, for callers that own the routine they start (a mode manager
  // selecting a chapter's weapon): lower what is in hand, switch to `slot`, raise it. With
  // `offHandThrowStart` it raises the grenade instead, pulls and throws it (`slot` unused);
  // with `offHandThrowEnd` it brings the grenade hand down as the weapon comes up. A slot not
  // yet held is given. A later selection, whoever started it, supersedes this one.
  bk::Routine SelectWeaponRoutine(int slot, bool offHandThrowStart, bool offHandThrowEnd);
  // The select routine is running (lowering, switching, raising or throwing).
  bool isSwitching() const;
  // The kit's conditions for an off-hand throw plus the game's (the hook point), without the
  // control press.
  bool CanStartGrenadeThrow() const;
  // The player died: everything stops and the weapon goes down.
  void HolsterForDeath();
  // Slots held, lowest first.
  std::vector<int> HeldSlots() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void StartGrenadeThrow();
  void Begin(int slot, bool offHandThrow, bool returnFromThrow);

  bk::RoutineHandle selecting_;
  int targetSlot_ = -1;  // the slot the latest selection is heading for
  uint64_t selection_ = 0;  // bumped by every selection; an older routine stops at its next step
  bool holstered_ = false;
};

}  // namespace kit
