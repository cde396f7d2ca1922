// The calendar's clock.
#include "services/daily_rewards/DailyRewardClock.h"

namespace services {

DailyRewardClock::DailyRewardClock(bk::Runtime&) {}

CalendarTime DailyRewardClock::Now() const { return set_ ? fixed_ : std::chrono::system_clock::now(); }

void DailyRewardClock::Set(CalendarTime t) {
  set_ = true;
  fixed_ = t;
}

bool DailyRewardClock::Advance(std::chrono::seconds by) {
  // Decided in whole seconds, where nothing overflows; only a move that stays inside the
  // calendar's years is made, and that one fits the nanosecond clock.
  const int64_t from = std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
  const int64_t span = int64_t{kCalendarLastYear - kCalendarFirstYear + 1} * 366 * 86400;
  if (by.count() > span || by.count() < -span || !InCalendarRange(from + by.count())) return false;
  Set(Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(by));
  return true;
}

int64_t DailyRewardClock::ShiftSeconds() const {
  if (!set_) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(fixed_ - std::chrono::system_clock::now()).count();
}

}  // namespace services
