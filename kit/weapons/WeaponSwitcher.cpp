// Weapon slots, the select routine, the off-hand grenade throw and the weapon controls.
#include "kit/weapons/WeaponSwitcher.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "kit/Hooks.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/GrenadeThrower.h"
#include "kit/weapons/Weapon.h"

namespace kit {

// Turns each frame's input into weapon changes, grenade throws and trigger calls. Update passes
// choices to SelectWeapon or StartGrenadeThrow, and both go through Begin, which replaces the
// running routine with a new SelectWeaponRoutine. That coroutine lowers, swaps and raises over
// several frames, moving currentSlot from the old slot to -1 to the new one, while targetSlot_
// names the destination from the start. A throw ends by setting grenadeThrown, which the next
// Update turns into a selection of rememberedWeapon. The selection_ counter lets a newer selection
// retire an older routine.
void WeaponSwitcher::Awake() {
  if (held.size() < weapons.size()) held.resize(weapons.size(), false);
  // Marks the slot even if its handle is empty; HoldsWeapon also asks for a weapon there.
  if (!held.empty()) held[0] = true;  // the sidearm
  if (!player) player = gameObject().GetComponentInParent<PlayerController>();
  if (!look) look = gameObject().GetComponentInParent<LookCamera>();
  if (!input)
    if (PlayerController* p = player.Get()) input = p->gameObject().GetComponent<PlayerInput>();
}

Weapon* WeaponSwitcher::WeaponAt(int slot) const {
  // Out-of-range slots give null, so callers can pass the -1 that currentSlot holds while no
  // weapon is in hand.
  return slot >= 0 && slot < static_cast<int>(weapons.size()) ? weapons[slot].Get() : nullptr;
}

Weapon* WeaponSwitcher::CurrentWeapon() const { return WeaponAt(currentSlot); }

bool WeaponSwitcher::HoldsWeapon(int slot) const {
  return WeaponAt(slot) != nullptr && slot < static_cast<int>(held.size()) && held[slot];
}

std::vector<int> WeaponSwitcher::HeldSlots() const {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
    if (HoldsWeapon(i)) out.push_back(i);
  return out;
}

void WeaponSwitcher::GiveWeapon(int slot) {
  Weapon* w = WeaponAt(slot);
  if (!w) {
    runtime().log().Error("weapon slot " + std::to_string(slot) + " has no weapon to give");
    return;
  }
  if (held.size() < weapons.size()) held.resize(weapons.size(), false);
  held[slot] = true;
  // Runs for a weapon already held too, so giving it again restores its ammunition.
  w->Refill();
}

void WeaponSwitcher::ChangeWeapon(int gameplayIndex) {
  if (!WeaponAt(gameplayIndex)) {
    runtime().log().Error("change weapon: no weapon in slot " + std::to_string(gameplayIndex));
    return;
  }
  // Giving comes first because SelectWeapon refuses a slot that isn't held.
  if (!HoldsWeapon(gameplayIndex)) GiveWeapon(gameplayIndex);
  SelectWeapon(gameplayIndex);
}

bool WeaponSwitcher::isSwitching() const { return runtime().scheduler().IsRunning(selecting_); }

void WeaponSwitcher::SelectWeapon(int slot) {
  if (!HoldsWeapon(slot)) {
    runtime().log().Warning("select weapon: slot " + std::to_string(slot) + " is not held");
    return;
  }
  if (holstered_) return;
  if (isPullingGrenade) {
    rememberedWeapon = slot;  // the throw goes back to it
    return;
  }
  // Repeated requests must not restart the routine, or a selection asked for every frame would
  // never finish raising. While lowering, currentSlot still differs from the target, hence the
  // isSwitching test.
  if (slot == targetSlot_ && (isSwitching() || slot == currentSlot)) return;
  Begin(slot, false, false);
}

void WeaponSwitcher::Begin(int slot, bool offHandThrow, bool returnFromThrow) {
  StopRoutine(selecting_);
  selecting_ = StartRoutine(SelectWeaponRoutine(slot, offHandThrow, returnFromThrow));
}

bk::Routine WeaponSwitcher::SelectWeaponRoutine(int slot, bool offHandThrowStart, bool offHandThrowEnd) {
  // Whoever owns this routine, the switcher may be gone or a newer selection may have begun
  // by the time a wait ends: check both after every wait.
  const bk::Handle<WeaponSwitcher> self(this);
  const uint64_t mine = ++selection_;
  // The handle is tested first so that selection_ isn't read from a destroyed switcher.
  auto superseded = [&] { return !self || selection_ != mine; };

  if (!offHandThrowStart) {
    if (!WeaponAt(slot)) {
      runtime().log().Error("select weapon: no weapon in slot " + std::to_string(slot));
      co_return;
    }
    if (!HoldsWeapon(slot)) GiveWeapon(slot);
    targetSlot_ = slot;
  } else if (!isPullingGrenade) {
    // Only for callers that start the throw through the routine itself; StartGrenadeThrow has set
    // both fields already, and a slot remembered since then must survive.
    rememberedWeapon = targetSlot_ >= 0 ? targetSlot_ : 0;
    isPullingGrenade = true;
  }

  // Lower what is in hand.
  if (Weapon* cur = CurrentWeapon()) {
    cur->CancelPull();
    cur->SetReady(false);
    if (cur->gameObject().activeSelf()) {
      const float t = cur->stats.lowerTime;
      cur->Lower(t);
      if (t > 0.f) co_await bk::WaitForSeconds(t);
      if (superseded()) co_return;
    }
    // Looked up again because the weapon may have been destroyed during the wait.
    if (Weapon* still = CurrentWeapon()) still->gameObject().SetActive(false);
    currentSlot = -1;
  }
  // Coming back from a throw: the grenade hand goes down as the weapon comes up.
  if (offHandThrowEnd)
    if (GrenadeThrower* g = grenade.Get()) g->gameObject().SetActive(false);

  if (offHandThrowStart) {
    if (GrenadeThrower* g = grenade.Get()) {
      g->gameObject().SetActive(true);
      g->Raise(g->raiseTime);
      co_await bk::WaitForSeconds(g->raiseTime + g->pullTime);
      if (!self) co_return;
      if (GrenadeThrower* stillThere = grenade.Get()) stillThere->Throw();
    }
    // Set even without a thrower; otherwise isPullingGrenade would stay true and Update would
    // never reach the weapon controls.
    grenadeThrown = true;  // the next frame tick goes back to the remembered weapon
    co_return;
  }

  Weapon* next = WeaponAt(slot);
  if (!next) co_return;
  // Set before the raise, so the label and aiming already use the new weapon while SetReady(false)
  // holds its fire.
  currentSlot = slot;
  next->gameObject().SetActive(true);
  next->SetReady(false);
  const float t = next->stats.raiseTime;
  next->Raise(t);
  if (t > 0.f) co_await bk::WaitForSeconds(t);
  if (superseded()) co_return;
  if (Weapon* w = CurrentWeapon(); w && currentSlot == slot) w->SetReady(true);
}

void WeaponSwitcher::Start() {
  Hooks& hooks = runtime().Service<Hooks>();
  if (hooks.startingWeapon) firstWeaponIndex = hooks.startingWeapon(*this);
  // Set-up: every weapon starts put away.
  for (auto& h : weapons)
    if (Weapon* w = h.Get()) w->gameObject().SetActive(false);
  if (GrenadeThrower* g = grenade.Get()) g->gameObject().SetActive(false);
  // A starting slot the player doesn't hold falls back to the sidearm.
  const int first = HoldsWeapon(firstWeaponIndex) ? firstWeaponIndex : 0;
  if (!HoldsWeapon(first)) {
    runtime().log().Error("weapon switcher '" + gameObject().name + "' has no sidearm in slot 0");
    return;
  }
  Begin(first, false, false);
}

bool WeaponSwitcher::CanStartGrenadeThrow() const {
  const GrenadeThrower* g = grenade.Get();
  if (!g || g->ammo <= 0 || isPullingGrenade || holstered_) return false;
  if (const LookCamera* l = look.Get(); l && l->isRotating()) return false;
  if (const PlayerController* p = player.Get(); p && p->isDead()) return false;
  Hooks& hooks = runtime().Service<Hooks>();
  // Asked last, after the kit's own conditions; an unset hook allows the throw.
  if (hooks.grenadeThrowAllowed && !hooks.grenadeThrowAllowed(const_cast<WeaponSwitcher&>(*this))) return false;
  return true;
}

void WeaponSwitcher::StartGrenadeThrow() {
  if (Weapon* w = CurrentWeapon()) w->CancelPull();
  // Taken from the target, not currentSlot: a throw begun while switching from slot 1 to 3 comes
  // back to 3.
  rememberedWeapon = targetSlot_ >= 0 ? targetSlot_ : 0;
  isPullingGrenade = true;
  Begin(-1, true, false);
}

void WeaponSwitcher::HolsterForDeath() {
  holstered_ = true;
  ++selection_;  // whatever selection runs, wherever it was started, stops
  StopRoutine(selecting_);
  if (Weapon* w = CurrentWeapon()) {
    w->CancelPull();
    w->SetReady(false);
    w->Lower(0.4f);
  }
}

void WeaponSwitcher::Update() {
  if (holstered_) return;
  const InputFrame f = input ? input->frame : InputFrame{};

  // Throw end: back to the remembered weapon, grenade states cleared, then the game's count.
  if (grenadeThrown) {
    const int back = HoldsWeapon(rememberedWeapon) ? rememberedWeapon : 0;
    grenadeThrown = false;
    // Cleared before the hook runs, so a weapon the hook selects starts at once instead of only
    // being remembered.
    isPullingGrenade = false;
    rememberedWeapon = -1;
    Begin(back, false, true);
    Hooks& hooks = runtime().Service<Hooks>();
    if (hooks.grenadeThrown) hooks.grenadeThrown(*this);
  }
  // Throw start.
  if (f.grenade && CanStartGrenadeThrow()) StartGrenadeThrow();
  if (isPullingGrenade) return;

  if (f.selectHeld >= 0) {
    const std::vector<int> slots = HeldSlots();
    // The number counts held weapons, not slots: with slots 0, 2 and 5 held, 1 selects slot 2.
    if (f.selectHeld < static_cast<int>(slots.size())) SelectWeapon(slots[f.selectHeld]);
  }
  if (f.cycle != 0) {
    const std::vector<int> slots = HeldSlots();
    if (!slots.empty()) {
      // Starting from the target lets quick steps add up during a switch.
      auto it = std::find(slots.begin(), slots.end(), targetSlot_);
      const int n = static_cast<int>(slots.size());
      const int at = it == slots.end() ? 0 : static_cast<int>(it - slots.begin());
      // The extra + n handles negative steps: with three slots, going back from 0 gives -1 % 3 =
      // -1, then 2.
      SelectWeapon(slots[((at + f.cycle) % n + n) % n]);
    }
  }
  if (Weapon* w = CurrentWeapon()) {
    w->SetAiming(f.aim);
    if (f.reload) w->Reload();
    if (f.fire) w->Fire();
  }
}

void WeaponSwitcher::LateUpdate() {
  bk::Text* label = ammoLabel.Get();
  if (!label) return;
  const Weapon* w = CurrentWeapon();
  if (!w) {
    label->text = isPullingGrenade ? "grenade" : "";
    return;
  }
  // Endless spare rounds read as the infinity sign.
  std::string spare = w->reserveAmmo < 0 ? "\u221E" : std::to_string(w->reserveAmmo);
  label->text = (w->displayName.empty() ? w->weaponName : w->displayName) + "   " + std::to_string(w->ammoInMagazine) + " / " + spare +
                (w->isReloading() ? "   reloading" : "");
}

}  // namespace kit
