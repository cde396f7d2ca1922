// The player-side kit hooks and the order of their steps.
#include "game/modes/PlayerHooks.h"

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/hud/UiManager.h"
#include "game/modes/MatchMode.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"
#include "game/state/StoredCount.h"
#include "kit/Hooks.h"
#include "kit/player/HealthDisplay.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "services/touch_controls/TouchControls.h"

namespace {

// Profile reads with the reader's default when the key is absent.
int32_t StoredInt(bk::Runtime& rt, const char* key, int32_t def) { return rt.store()->GetInt(key, def); }
float StoredFloat(bk::Runtime& rt, const char* key, float def, float lo, float hi) {
  return rt.store()->GetFloat(key, def, lo, hi);
}

// Look start: facing from whichever mode manager is registered, else the kit's default.
void LookStart(bk::Runtime& rt, kit::LookCamera& look) {
  MatchMode* mode = MatchMode::Current(rt);
  std::optional<glm::quat> start = mode ? mode->StartRotation() : std::nullopt;
  look.startRotation = start ? *start : look.DefaultStartRotation();

  const float sensitivity = StoredFloat(rt, CommonInfo::SENSITIVITY, ProfileKeys::SENSITIVITY_DEFAULT,
                                        ProfileKeys::SENSITIVITY_MIN, ProfileKeys::SENSITIVITY_MAX);
  look.sensitivity = sensitivity;
  look.workingSensitivity = sensitivity;

  rt.Service<touch::TouchControls>().SetPointerCursorVisible(false);
}

// Health read-out: pass the shown value on when it changed since the last one passed.
void HealthShown(kit::HealthDisplay& display) {
  if (display.shownValue == display.lastPassedValue) return;
  if (UiManager* hud = UiManager::instance.Get()) hud->SetHealth(display.shownValue);
  display.lastPassedValue = display.shownValue;
}

void PlayerDied(bk::Runtime& rt) { MatchMode::LoseCurrent(rt); }

int StartingWeapon(bk::Runtime& rt) {
  return StoredInt(rt, CommonInfo::CURRENT_WEAPON_INDEX, ProfileKeys::CURRENT_WEAPON_INDEX_DEFAULT);
}

bool GrenadeThrowAllowed(bk::Runtime& rt) {
  return StoredInt(rt, CommonInfo::GRENADE_COUNT, ProfileKeys::GRENADE_DEFAULT) >= 1;
}

// Throw end: one grenade fewer in the profile (whatever it held), then the HUD's count.
void GrenadeThrown(bk::Runtime& rt) {
  AddToStoredCount(rt.store(), CommonInfo::GRENADE_COUNT, ProfileKeys::GRENADE_DEFAULT, -1);
  if (UiManager* hud = UiManager::instance.Get()) hud->UpdateHealthAndGrenade();
}

}  // namespace

void InstallPlayerHooks(bk::Runtime& rt) {
  kit::Hooks& hooks = rt.Service<kit::Hooks>();
  bk::Runtime* r = &rt;  // hooks live as long as the runtime's services
  hooks.lookStart = [r](kit::LookCamera& look) { LookStart(*r, look); };
  hooks.healthShown = [](kit::HealthDisplay& display) { HealthShown(display); };
  hooks.playerDied = [](kit::PlayerController& p) { PlayerDied(p.runtime()); };
  hooks.startingWeapon = [r](kit::WeaponSwitcher&) { return StartingWeapon(*r); };
  hooks.grenadeThrowAllowed = [r](kit::WeaponSwitcher&) { return GrenadeThrowAllowed(*r); };
  hooks.grenadeThrown = [r](kit::WeaponSwitcher&) { GrenadeThrown(*r); };
}
