// The calendar's clock.
#include "services/daily_rewards/DailyRewardClock.h"

namespace services {

DailyRewardClock::DailyRewardClock(bk::Runtime&) {}

CalendarTime DailyRewardClock::Now() const { return set_ ? fixed_ : std::chrono::system_clock::now(); }

void DailyRewardClock::Set(CalendarTime t) {
  set_ = true;
  fixed_ = t;
}

void DailyRewardClock::Advance(std::chrono::system_clock::duration by) { Set(Now() + by); }

int64_t DailyRewardClock::ShiftSeconds() const {
  if (!set_) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(fixed_ - std::chrono::system_clock::now()).count();
}

}  // namespace services
