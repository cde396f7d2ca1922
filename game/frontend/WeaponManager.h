// The weapon shop of the main menu: the catalogue as a list of buttons filtered by category,
// the 3D model of the weapon on show, buying with coins and unlocking with rewarded videos.
// It also decides which owned weapon the player takes into levels (its gameplay slot under
// the profile key "currentWeaponIndex") and publishes the catalogue into CommonInfo for the
// level code (loot boxes, pickups, drops) when it is created.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "game/state/Enums.h"
#include "game/state/Records.h"

class WeaponManager : public bk::Behaviour {
 public:
  // --- scene data and state, in declared order ---
  std::vector<bk::Handle<bk::GameObject>> weaponPanels;  // hidden while the preview is dragged
  // List-entry template: an image + button with children "Text", "icon", "lock" and
  // "pricePanel" (which holds its own "Text").
  bk::Prefab weaponButton;
  bk::Handle<bk::Transform> contentParent;
  // The catalogue, shared: CommonInfo::weapons refers to this very list once the list is built.
  std::shared_ptr<std::vector<WeaponInfo>> weapons = std::make_shared<std::vector<WeaponInfo>>();
  std::vector<bk::SpriteId> weaponButtonBGs;
  glm::vec4 selectColor{1.f, 0.62f, 0.2f, 1.f};  // tint of the chosen category's icon and label
  bk::Handle<bk::GameObject> pistolButton;
  bk::Handle<bk::GameObject> smgButton;
  bk::Handle<bk::GameObject> arButton;
  bk::Handle<bk::GameObject> hmgButton;
  bk::Handle<bk::GameObject> sniperButton;
  bk::Handle<bk::GameObject> buyButton;
  bk::Handle<bk::GameObject> selectButton;
  bk::Handle<bk::GameObject> watchAdButton;
  int32_t currentWeaponIndex = 0;  // catalogue index of the weapon on show (not a gameplay slot)
  std::vector<bk::Handle<bk::GameObject>> buttons;  // the i-th entry belongs to the i-th weapon
  static inline bk::Handle<WeaponManager> instance;

  // Shown when BUY is pressed without enough coins: its "Text" says how many are missing; the
  // scene gives it a way to the rewards. Optional.
  bk::Handle<bk::GameObject> coinsNeededPanel;

  // --- bound to buttons ---
  void PistolButtonClick();
  void SMGButtonClick();
  void ARButtonClick();
  void HMGButtonClick();
  void SniperButtonClick();
  void WatchAdButton();

  // --- called by the menu's panel controls, the preview and the reward dispatch ---
  void ShowWeapon();
  void HideWeapon();
  // The same, `waitTime` seconds of scaled game time later, for the index current then.
  void ShowWeapon(float waitTime);
  void HideWeapon(float waitTime);
  void RefreshWeapons();
  // One completed rewarded video for the weapon on show.
  void GiveRewardForWeapon();
  void RotateWeapons(bool isOn);
  void UnlockAllWeapons();

  // The catalogue index of the first weapon of a category (the one its button puts on show),
  // or -1 when the catalogue has none.
  int32_t CategoryStart(WeaponCategory category) const;
  // The message of a BUY without enough coins.
  static std::string CoinsNeededText(int32_t missing);

  // Owned flag and watch-ad counter of a catalogue weapon, as the profile holds them.
  bool IsOwned(const WeaponInfo& weapon) const;
  int32_t AdsRemaining(const WeaponInfo& weapon) const;

 protected:
  void Awake() override;

 private:
  void ProcessWeapons();
  bk::SpriteId GetImage();
  void SetWeaponInfo();
  void Refresh(WeaponCategory category);
  void WeaponButtonClick(bk::GameObject* btn);
  void BuyButtonClick();
  // Spends 500 gems when the balance allows and does nothing else: weapons have no upgrade
  // levels, so no control offers it.
  void UpgradeButton();

  void SetLockState(size_t index);
  void CategoryClick(WeaponCategory category, const bk::Handle<bk::GameObject>& own);
  void TintCategoryButton(const bk::Handle<bk::GameObject>& button, glm::vec4 colour);
  const WeaponInfo* Current() const;
  int32_t ReadInt(const std::string& key, int32_t absent) const;
  void WriteInt(const std::string& key, int32_t value);
};
