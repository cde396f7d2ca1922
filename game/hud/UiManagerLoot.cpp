// The HUD's loot boxes, weapon pickups and NPC drops.
#include <charconv>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/LootBox.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"
#include "game/state/TimeHolds.h"

namespace {

// A missing owner, child or image component leaves the template's picture as it is.
void SetIcon(bk::GameObject* owner, bk::SpriteId sprite) {
  if (!owner) return;
  if (bk::GameObject* icon = owner->Find("icon"))
    if (auto* img = icon->GetComponent<bk::Image>()) img->sprite = sprite;
}

void SetLabel(bk::GameObject* owner, const char* child, const std::string& text) {
  if (!owner) return;
  if (bk::GameObject* o = owner->Find(child))
    if (auto* t = o->GetComponent<bk::Text>()) t->text = text;
}

}  // namespace

// Rebuilds the panel's weapon buttons, one for each catalogue weapon the profile owns. An empty
// catalogue returns before the old buttons are touched.
void UiManager::ProcessLootBox() {
  const auto& catalogue = CommonInfo::weapons;
  if (!catalogue || catalogue->empty()) return;
  // Old buttons go first, so that running this again does not list a weapon twice.
  for (auto& b : buttons)
    if (bk::GameObject* o = b.Get()) runtime().Destroy(o);
  buttons.clear();
  if (!unlockButton) return;
  bk::GameObject* parent = unlockParent ? &unlockParent->gameObject() : &gameObject();
  bk::ProfileStore* store = runtime().store();
  for (const WeaponInfo& w : *catalogue) {
    // Ownership is stored under the weapon's name, not its slot; without a store no weapon counts
    // as owned.
    if (!store || store->GetInt(ProfileKeys::WeaponOwned(w.weaponName), ProfileKeys::WEAPON_OWNED_DEFAULT) != 1) continue;
    bk::GameObject* b = runtime().Instantiate(unlockButton, parent);
    b->SetActive(true);
    SetIcon(b, w.image);
    SetLabel(b, "text", w.weaponName);
    // The object's name carries the gameplay slot to UnlockButtonClick, which parses it back: slot
    // 7 becomes "7". Renaming the button would break the choice.
    b->name = std::to_string(w.gameplayIndex);
    if (auto* click = b->GetComponent<bk::Button>()) {
      // The listener keeps handles rather than raw pointers, so a click does nothing once the HUD
      // or the button is gone.
      bk::Handle<UiManager> self(this);
      bk::Handle<bk::GameObject> btn(b);
      click->onClick.AddListener([self, btn] {
        UiManager* hud = self.Get();
        if (bk::GameObject* o = btn.Get(); hud && o) hud->UnlockButtonClick(o);
      });
    }
    buttons.emplace_back(b);
  }
}

void UiManager::OpenLootBox(LootBox& box) {
  lootBox = &box;
  Show(lootBoxPanel, true);
  // This hold is paired with a release in both UnlockButtonClick and CloseLootBox; any new way to
  // shut the panel needs one too.
  TimeHolds::Hold(runtime(), TimeHolds::LOOT_BOX);
}

void UiManager::UnlockButtonClick(bk::GameObject* btn) {
  int32_t index = 0;
  const std::string& name = btn->name;
  // A name that does not start with a number leaves index at 0, so slot 0 is chosen.
  std::from_chars(name.data(), name.data() + name.size(), index);
  TimeHolds::Release(runtime(), TimeHolds::LOOT_BOX);
  Show(lootBoxPanel, false);
  SwitchPlayerWeapon(index);
  // Only choosing a weapon uses up the box; CloseLootBox leaves this flag alone.
  if (LootBox* box = lootBox.Get()) box->canOpenBox = false;
}

void UiManager::CloseLootBox() {
  TimeHolds::Release(runtime(), TimeHolds::LOOT_BOX);
  Show(lootBoxPanel, false);
}

void UiManager::CanPickUpWeapon(const WeaponInfo& weapon, bk::GameObject* weaponObj) {
  SetIcon(weaponPickUpButton.Get(), weapon.image);
  SetLabel(weaponPickUpButton.Get(), "text", weapon.weaponName);
  currentWeaponToPickUp = weaponObj;
  // Once set, this entry takes precedence over weaponIndex in PickUpWeaponClick.
  currentWeapon = weapon;
  Show(weaponPickUpButton, true);
}

void UiManager::CanPickUpWeapon(int32_t weapon, bk::GameObject* weaponObj) {
  currentWeaponToPickUp = weaponObj;
  weaponIndex = weapon;
  Show(weaponPickUpButton, true);
}

void UiManager::CanNotPickUPWeapon() { Show(weaponPickUpButton, false); }

void UiManager::PickUpWeaponClick() {
  SwitchPlayerWeapon(currentWeapon ? currentWeapon->gameplayIndex : weaponIndex);
  Show(weaponPickUpButton, false);
  if (bk::GameObject* o = currentWeaponToPickUp.Get()) runtime().Destroy(o);
}

void UiManager::SpawnDropable(bk::Transform& pos) {
  const float roll = runtime().random().Range(0.f, 100.f);
  // A roll of 50.1 picks from the weapons and exactly 50 from the medkits and grenades. An empty
  // pool drops nothing and does not fall back to the other.
  const std::vector<bk::Prefab>& pool = roll > 50.f ? weapons : medkitOrGrenade;
  if (pool.empty()) {
    runtime().log().Warning("HUD has no drop templates for this roll; nothing dropped");
    return;
  }
  // The upper bound is left out, so a pool of 3 gives index 0, 1 or 2; the empty check above keeps
  // the range valid.
  const bk::Prefab& templ = pool[static_cast<size_t>(runtime().random().RangeExclusive(0, static_cast<int32_t>(pool.size())))];
  // The pose is read out here and captured by value, so the build does not depend on the gun's
  // transform.
  const glm::vec3 at = pos.position();
  const glm::quat facing = pos.rotation();
  // Placed inside the build, so its trigger volume wakes where the gun was.
  bk::Prefab placed{templ.name, [templ, at, facing](bk::GameObject& root) {
                      root.transform().SetPosition(at);
                      root.transform().SetRotation(facing);
                      templ.build(root);
                    }};
  runtime().Instantiate(placed, nullptr);
}
