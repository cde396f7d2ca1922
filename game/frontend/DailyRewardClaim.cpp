// Daily-reward payout.
#include "game/frontend/DailyRewardClaim.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/frontend/MenuManager.h"

void PayDailyReward(bk::Runtime& rt, const services::DailyReward& reward) {
  bk::ProfileStore* store = rt.store();
  // Summed wide and held at the integer's ends, so a huge stock never wraps round.
  const int64_t sum = static_cast<int64_t>(store->GetCount(reward.unit, 0)) + reward.amount;
  store->SetInt(reward.unit, static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                      std::numeric_limits<int32_t>::max())));
  if (MenuManager* menu = MenuManager::instacne.Get()) menu->UpdateCashAndGems();
}
