// The "a reward is waiting" mark on whatever opens the calendar: shown while the calendar has
// a day that may be claimed, so the player knows without opening it.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "services/daily_rewards/DailyRewards.h"

namespace services {

class DailyRewardBadge : public bk::Behaviour {
 public:
  bk::Handle<DailyRewards> calendar;
  bk::Handle<bk::GameObject> badge;

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace services
