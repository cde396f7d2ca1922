// The game's part of a daily-reward claim: the day's amount goes into the profile integer
// named by its unit, and the open menu's balances are refreshed.
#pragma once

#include "services/daily_rewards/DailyRewards.h"

namespace bk {
class Runtime;
}

void PayDailyReward(bk::Runtime& rt, const services::DailyReward& reward);
