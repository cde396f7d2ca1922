// Weapon shop behaviour.
#include "game/frontend/WeaponManager.h"

#include <charconv>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/WeaponRotatorZone.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"

namespace {

// Builds one list entry per catalogue weapon on creation, then keeps the entries, the action
// buttons and the model on show in step with currentWeaponIndex and the profile. A category or
// entry click hides the old model, moves the index, updates the action buttons and shows the new
// model, in that order. Purchases and ad rewards write the profile first, and the locks are then
// redrawn by reading it back, so ownership lives in the profile and not in the widgets. Entries
// and weapons are paired by index, so both lists must keep the same order.
constexpr int32_t kUpgradeGems = 500;
constexpr glm::vec4 kWhite{1.f};

bk::Text* TextOf(bk::GameObject* o) { return o ? o->GetComponent<bk::Text>() : nullptr; }
bk::Image* ImageOf(bk::GameObject* o) { return o ? o->GetComponent<bk::Image>() : nullptr; }
// A handle with no live object behind it is skipped, so callers can pass optional scene references
// unchecked.
void SetActive(const bk::Handle<bk::GameObject>& o, bool on) {
  if (bk::GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

int32_t WeaponManager::ReadInt(const std::string& key, int32_t absent) const {
  return runtime().store()->GetInt(key, absent);
}

void WeaponManager::WriteInt(const std::string& key, int32_t value) {
  runtime().store()->SetInt(key, value);
}

// Only a stored value of exactly 1 counts as owned; a missing key falls back to the profile's
// default.
bool WeaponManager::IsOwned(const WeaponInfo& w) const {
  return ReadInt(ProfileKeys::WeaponOwned(w.weaponName), ProfileKeys::WEAPON_OWNED_DEFAULT) == 1;
}

// Until a first reward is stored, the count comes from the catalogue's watchAdToUnlock.
int32_t WeaponManager::AdsRemaining(const WeaponInfo& w) const {
  return ReadInt(ProfileKeys::WeaponWatchAd(w.weaponName), w.watchAdToUnlock);
}

// The result points into the shared vector, so it must not be kept across a change to the list.
// Null covers both a missing list and an index outside it; callers rely on that instead of
// checking the range themselves.
const WeaponInfo* WeaponManager::Current() const {
  if (!weapons || currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int32_t>(weapons->size())) return nullptr;
  return &(*weapons)[static_cast<size_t>(currentWeaponIndex)];
}

void WeaponManager::Awake() {
  if (!instance) instance = this;
  if (bk::GameObject* b = buyButton.Get())
    if (auto* click = b->GetComponent<bk::Button>()) {
      bk::Handle<WeaponManager> self(this);
      click->onClick.AddListener([self] {
        if (WeaponManager* m = self.Get()) m->BuyButtonClick();
      });
    }
  currentWeaponIndex = ReadInt(CommonInfo::CURRENT_SELECTED_WEAPONS, ProfileKeys::CURRENT_SELECTED_WEAPON_DEFAULT);
  // A remembered index from a longer catalogue (or a hand-edited profile) starts at the first
  // weapon instead of showing nothing.
  const int32_t count = weapons ? static_cast<int32_t>(weapons->size()) : 0;
  if (count > 0 && (currentWeaponIndex < 0 || currentWeaponIndex >= count)) {
    runtime().log().Warning("shop: remembered weapon " + std::to_string(currentWeaponIndex) +
                            " is outside the catalogue; showing weapon 0");
    currentWeaponIndex = 0;
  }
  // Must follow the index check above, because building the list ends by setting the action
  // buttons for the current weapon. No model is activated here; that is left to ShowWeapon.
  ProcessWeapons();
}

void WeaponManager::ProcessWeapons() {
  buttons.clear();
  if (!weapons) weapons = std::make_shared<std::vector<WeaponInfo>>();
  // The pointer is shared, not the contents copied, and the line above ensures it is not null.
  CommonInfo::weapons = weapons;
  // Without a content parent the entries go directly under this object.
  bk::GameObject* parent = contentParent ? &contentParent->gameObject() : &gameObject();
  for (size_t i = 0; i < weapons->size(); ++i) {
    const WeaponInfo& w = (*weapons)[i];
    bk::GameObject* entry = runtime().Instantiate(weaponButton, parent);
    if (bk::Image* bg = entry->GetComponent<bk::Image>()) bg->sprite = GetImage();
    entry->SetActive(true);
    // The name carries the catalogue index: WeaponButtonClick parses it back, so renaming an entry
    // would break its selection.
    entry->name = std::to_string(i);
    if (bk::Text* t = TextOf(entry->Find("Text"))) t->text = w.ShownName();
    if (bk::GameObject* icon = entry->Find("icon")) {
      if (bk::Image* img = ImageOf(icon)) img->sprite = w.image;
      if (auto* rect = icon->GetComponent<bk::RectTransform>()) rect->sizeDelta.x = w.widthSizeImage;
    }
    if (auto* click = entry->GetComponent<bk::Button>()) {
      // Both handles are resolved at click time, so a click does nothing once the shop or the
      // entry is gone.
      bk::Handle<WeaponManager> self(this);
      bk::Handle<bk::GameObject> btn(entry);
      click->onClick.AddListener([self, btn] {
        WeaponManager* m = self.Get();
        if (bk::GameObject* b = btn.Get(); m && b) m->WeaponButtonClick(b);
      });
    }
    // Free weapons are marked owned before SetLockState reads the flag below, so they never appear
    // locked.
    if (w.price <= 0) WriteInt(ProfileKeys::WeaponOwned(w.weaponName), 1);
    // The entry must be in the list before SetLockState runs, since that returns early for an
    // index past the end of buttons.
    buttons.emplace_back(entry);
    SetLockState(i);
  }
  // No category is chosen yet, so every category button starts untinted and every entry stays
  // visible.
  for (const auto* b : {&pistolButton, &smgButton, &arButton, &hmgButton, &sniperButton}) TintCategoryButton(*b, kWhite);
  SetWeaponInfo();
}

bk::SpriteId WeaponManager::GetImage() {
  // An empty background list yields sprite 0 and keeps the random draw from being asked for an
  // empty range.
  if (weaponButtonBGs.empty()) return 0;
  return weaponButtonBGs[static_cast<size_t>(
      runtime().random().RangeExclusive(0, static_cast<int32_t>(weaponButtonBGs.size())))];
}

void WeaponManager::SetLockState(size_t i) {
  if (!weapons || i >= weapons->size() || i >= buttons.size()) return;
  bk::GameObject* entry = buttons[i].Get();
  if (!entry) return;
  const WeaponInfo& w = (*weapons)[i];
  const bool owned = IsOwned(w);
  bk::GameObject* lock = entry->Find("lock");
  bk::GameObject* price = entry->Find("pricePanel");
  if (lock) lock->SetActive(!owned);
  if (price) {
    price->SetActive(!owned);
    if (!owned)
      if (bk::Text* t = TextOf(price->Find("Text"))) t->text = std::to_string(w.price);
  }
}

void WeaponManager::SetWeaponInfo() {
  const WeaponInfo* w = Current();
  if (!w) return;
  if (IsOwned(*w)) {
    // Putting an owned weapon on show is enough to make it the one taken into levels. A locked
    // weapon leaves the earlier choice in place.
    WriteInt(CommonInfo::CURRENT_WEAPON_INDEX, w->gameplayIndex);
    SetActive(buyButton, false);
    SetActive(watchAdButton, false);
    SetActive(selectButton, true);
    return;
  }
  SetActive(buyButton, true);
  AdManager* ads = AdManager::instance.Get();
  // Without an ad manager, or with no reward ready, the button stays hidden.
  SetActive(watchAdButton, ads && ads->IsRewardReady());
  if (bk::GameObject* b = watchAdButton.Get())
    if (bk::Text* t = TextOf(b->Find("Text"))) t->text = "watch ad ( " + std::to_string(AdsRemaining(*w)) + ")";
  SetActive(selectButton, false);
}

void WeaponManager::TintCategoryButton(const bk::Handle<bk::GameObject>& button, glm::vec4 colour) {
  bk::GameObject* b = button.Get();
  if (!b) return;
  if (bk::Image* icon = ImageOf(b->Find("icon"))) icon->color = colour;
  if (bk::Text* label = TextOf(b->Find("Text"))) label->color = colour;
}

int32_t WeaponManager::CategoryStart(WeaponCategory category) const {
  if (!weapons) return -1;
  for (size_t i = 0; i < weapons->size(); ++i)
    if ((*weapons)[i].category == category) return static_cast<int32_t>(i);
  return -1;
}

void WeaponManager::CategoryClick(WeaponCategory category, const bk::Handle<bk::GameObject>& own) {
  // The chosen button is recognised by address, so own has to be the member itself; a copy of the
  // handle would match none of them and leave all five white.
  for (const auto* b : {&pistolButton, &smgButton, &arButton, &hmgButton, &sniperButton})
    TintCategoryButton(*b, b == &own ? selectColor : kWhite);
  SetActive(coinsNeededPanel, false);
  // Has to run before the index moves, because HideWeapon acts on the current weapon; afterwards
  // the old model would stay visible.
  HideWeapon();
  // A category without weapons keeps the weapon on show.
  if (const int32_t start = CategoryStart(category); start >= 0) currentWeaponIndex = start;
  Refresh(category);
  // The action buttons follow the weapon now on show, so BUY never stands under an owned
  // weapon nor SELECT under a locked one.
  SetWeaponInfo();
  ShowWeapon();
}

void WeaponManager::PistolButtonClick() { CategoryClick(WeaponCategory::Pistol, pistolButton); }
void WeaponManager::SMGButtonClick() { CategoryClick(WeaponCategory::SMG, smgButton); }
void WeaponManager::ARButtonClick() { CategoryClick(WeaponCategory::AR, arButton); }
void WeaponManager::HMGButtonClick() { CategoryClick(WeaponCategory::HMG, hmgButton); }
void WeaponManager::SniperButtonClick() { CategoryClick(WeaponCategory::Sniper, sniperButton); }

void WeaponManager::Refresh(WeaponCategory category) {
  if (!weapons) return;
  for (size_t i = 0; i < weapons->size() && i < buttons.size(); ++i) {
    if (bk::GameObject* entry = buttons[i].Get()) entry->SetActive((*weapons)[i].category == category);
    SetLockState(i);
  }
}

void WeaponManager::WeaponButtonClick(bk::GameObject* btn) {
  SetActive(coinsNeededPanel, false);
  HideWeapon();
  // from_chars leaves the value untouched when the name is not a number, so such an entry selects
  // weapon 0.
  int32_t index = 0;
  const std::string& name = btn->name;
  std::from_chars(name.data(), name.data() + name.size(), index);
  currentWeaponIndex = index;
  SetWeaponInfo();
  ShowWeapon();
}

void WeaponManager::ShowWeapon() {
  // The index is remembered for locked weapons too, so the next visit opens on the last weapon
  // viewed.
  WriteInt(CommonInfo::CURRENT_SELECTED_WEAPONS, currentWeaponIndex);
  const WeaponInfo* w = Current();
  bk::GameObject* model = w ? w->model.Get() : nullptr;
  if (model) model->SetActive(true);
  // With no model the zone receives null, and a drag then turns nothing.
  if (WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get()) zone->currentWeapon = model;
}

void WeaponManager::HideWeapon() {
  if (const WeaponInfo* w = Current())
    if (bk::GameObject* model = w->model.Get()) model->SetActive(false);
}

void WeaponManager::ShowWeapon(float waitTime) {
  // The call without an argument picks the immediate overload, so this does not reschedule itself.
  Invoke(waitTime, [this] { ShowWeapon(); });
}

void WeaponManager::HideWeapon(float waitTime) {
  Invoke(waitTime, [this] { HideWeapon(); });
}

std::string WeaponManager::CoinsNeededText(int32_t missing) {
  return "You need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
}

void WeaponManager::BuyButtonClick() {
  SetActive(coinsNeededPanel, false);
  const WeaponInfo* w = Current();
  if (!w) return;
  // A weapon already owned is never paid for twice.
  if (IsOwned(*w)) {
    RefreshWeapons();
    return;
  }
  const int32_t coins = runtime().store()->GetCount(CommonInfo::COINS, ProfileKeys::COINS_DEFAULT);
  // A balance equal to the price is enough and leaves 0. With 300 coins and a price of 450 the
  // panel reads "You need 150 more coins" and nothing is written.
  if (coins < w->price) {
    if (bk::GameObject* panel = coinsNeededPanel.Get()) {
      if (bk::Text* t = TextOf(panel->Find("Text"))) t->text = CoinsNeededText(w->price - coins);
      panel->SetActive(true);
    }
    return;
  }
  WriteInt(CommonInfo::COINS, coins - w->price);
  WriteInt(ProfileKeys::WeaponOwned(w->weaponName), 1);
  if (MenuManager* menu = MenuManager::instacne.Get()) menu->UpdateCashAndGems();
  // Runs after the owned flag is written, since the locks and action buttons are redrawn from the
  // profile.
  RefreshWeapons();
}

void WeaponManager::RefreshWeapons() {
  for (size_t i = 0; i < buttons.size(); ++i) SetLockState(i);
  SetWeaponInfo();
}

void WeaponManager::WatchAdButton() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads || !ads->IsRewardReady()) return;
  // Set before the ad starts, so the reward's purpose is already recorded when the video
  // completes.
  CommonInfo::rewardCategory = RewardCategory::WeaponUnlock;
  ads->ShowRewardedAD();
}

void WeaponManager::GiveRewardForWeapon() {
  const WeaponInfo* w = Current();
  if (!w) return;
  // For a weapon that needs 3 videos and has no stored counter, successive calls store 2, 1 and 0;
  // the call that reaches 0 also sets the owned flag.
  const int32_t remaining = AdsRemaining(*w) - 1;
  WriteInt(ProfileKeys::WeaponWatchAd(w->weaponName), remaining);
  if (remaining <= 0) {
    WriteInt(ProfileKeys::WeaponOwned(w->weaponName), 1);
    RefreshWeapons();
  }
  // Also needed while videos remain, to bring the count on the ad button up to date.
  SetWeaponInfo();
}

void WeaponManager::RotateWeapons(bool isOn) {
  for (auto& panel : weaponPanels) SetActive(panel, isOn);
}

void WeaponManager::UnlockAllWeapons() {
  if (weapons)
    for (const WeaponInfo& w : *weapons) WriteInt(ProfileKeys::WeaponOwned(w.weaponName), 1);
  RefreshWeapons();
}

void WeaponManager::UpgradeButton() {
  const int32_t gems = runtime().store()->GetCount(CommonInfo::GEMS, ProfileKeys::GEMS_DEFAULT);
  // Exactly 500 gems are enough and leave 0; below that nothing is written.
  if (gems >= kUpgradeGems) WriteInt(CommonInfo::GEMS, gems - kUpgradeGems);
}
