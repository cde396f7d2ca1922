// The rewarded-ad reward dispatch: pays what the requesting screen stored in
// CommonInfo::rewardCategory and calls into that screen while it is open.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"

// The main menu and the weapon shop join in as soon as they are part of the build.
#if __has_include("game/frontend/MenuManager.h")
#include "game/frontend/MenuManager.h"
#define BK_REWARD_MENU 1
#endif
#if __has_include("game/frontend/WeaponManager.h")
#include "game/frontend/WeaponManager.h"
#define BK_REWARD_SHOP 1
#endif

namespace {

// Stored value + amount. A balance at the top of the range stays there rather than wrapping
// to a negative one.
void AddToKey(bk::ProfileStore* store, const char* key, int32_t absent, int32_t amount) {
  if (!store) return;
  const int64_t sum = int64_t{store->GetCount(key, absent)} + amount;
  store->SetInt(key, static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
}

void RefreshMenuBalances() {
#ifdef BK_REWARD_MENU
  if (MenuManager* menu = MenuManager::instacne.Get()) menu->UpdateCashAndGems();
#endif
}

}  // namespace

void AdManager::GiveReward() {
  bk::ProfileStore* store = runtime().store();
  switch (CommonInfo::rewardCategory) {
    case RewardCategory::Coins:
      AddToKey(store, CommonInfo::COINS, ProfileKeys::COINS_DEFAULT, 1000);
      RefreshMenuBalances();
      break;
    case RewardCategory::Gems:
      AddToKey(store, CommonInfo::GEMS, ProfileKeys::GEMS_DEFAULT, 150);
      RefreshMenuBalances();
      break;
    case RewardCategory::Medkits:
      // 0 for a key never written, not the 3 the HUD shows for it.
      AddToKey(store, CommonInfo::MEDKITS_COUNT, ProfileKeys::MEDKITS_GRANT_DEFAULT, 5);
      break;
    case RewardCategory::Grenades:
      AddToKey(store, CommonInfo::GRENADE_COUNT, ProfileKeys::GRENADE_GRANT_DEFAULT, 5);
      break;
    case RewardCategory::Revive:
      if (UiManager* hud = UiManager::instance.Get()) hud->RewardHealPlayer();
      break;
    case RewardCategory::NameChange:
#ifdef BK_REWARD_MENU
      if (MenuManager* menu = MenuManager::instacne.Get()) menu->ChangeNameGiveReward();
#endif
      break;
    case RewardCategory::WeaponUnlock:
#ifdef BK_REWARD_SHOP
      if (WeaponManager* shop = WeaponManager::instance.Get()) shop->GiveRewardForWeapon();
#endif
      break;
    case RewardCategory::Nothing:
    case RewardCategory::SkipLevel:
    case RewardCategory::Claim:
    case RewardCategory::SkipForDailyReward:
      break;
  }
  CommonInfo::rewardCategory = RewardCategory::Nothing;
}
