// Pickup triggers.
#include "game/hud/PickUps.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"
#include "game/state/StoredCount.h"

// A lifeTime of 0 or less sets no timer, so the pickup stays until something takes it.
void PickUps::Start() {
  if (lifeTime > 0) Invoke(lifeTime, [this] { runtime().Destroy(&gameObject()); });
}

// The fallback count has to match the key, because it stands in when nothing is stored yet. The
// HUD re-reads the store, so its refresh must follow the add; without a HUD the count still goes
// up.
void PickUps::AddToCount(const char* key) {
  const bool medkit = std::string(key) == CommonInfo::MEDKITS_COUNT;
  AddToStoredCount(runtime().store(), key, medkit ? ProfileKeys::MEDKITS_DEFAULT : ProfileKeys::GRENADE_DEFAULT, 1);
  if (UiManager* hud = UiManager::instance.Get()) hud->UpdateHealthAndGrenade();
  runtime().Destroy(&gameObject());
}

void PickUps::OnTriggerEnter(bk::Collider& other) {
  // An object marked for destruction can still receive touches, and without this check a second
  // one would count the same pickup twice.
  if (other.gameObject().tag != "Player" || gameObject().pendingDestroy()) return;
  switch (category) {
    case PickUPCategory::Medkit: AddToCount(CommonInfo::MEDKITS_COUNT); break;
    case PickUPCategory::Grenade: AddToCount(CommonInfo::GRENADE_COUNT); break;
    case PickUPCategory::Weapon: {
      UiManager* hud = UiManager::instance.Get();
      if (!hud) return;
      const auto& catalogue = CommonInfo::weapons;
      // With no catalogue only the slot number is known, so the offer carries no name or icon.
      if (!catalogue || catalogue->empty()) {
        hud->CanPickUpWeapon(gameplayerWeaponIndex, &gameObject());
        return;
      }
      for (const WeaponInfo& w : *catalogue)
        if (w.gameplayIndex == gameplayerWeaponIndex) {
          hud->CanPickUpWeapon(w, &gameObject());
          return;
        }
      break;
    }
  }
}

void PickUps::OnTriggerExit(bk::Collider& other) {
  // Medkits and grenades never raise the pick-up button, so leaving one must not hide a weapon's
  // offer.
  if (category != PickUPCategory::Weapon || other.gameObject().tag != "Player") return;
  if (UiManager* hud = UiManager::instance.Get()) hud->CanNotPickUPWeapon();
}
