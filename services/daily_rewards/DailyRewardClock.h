// The calendar's clock, one per runtime (rt.Service<DailyRewardClock>()): the system clock,
// unless a test or a script has set it. A set clock stands still until it is set or advanced
// again, so a scripted week of claims replays exactly.
#pragma once

#include <chrono>
#include <cstdint>

#include "services/daily_rewards/DailyCalendar.h"

namespace bk {
class Runtime;
}

namespace services {

class DailyRewardClock {
 public:
  explicit DailyRewardClock(bk::Runtime& runtime);

  CalendarTime Now() const;
  // Stops the clock at `t`.
  void Set(CalendarTime t);
  // Moves the clock by `by` (negative goes back); a running system clock becomes a set one.
  // False, and the clock unchanged, when that would leave the calendar's years.
  bool Advance(std::chrono::seconds by);
  // Back to the system clock.
  void UseSystemClock() { set_ = false; }
  bool isSet() const { return set_; }
  // How far the clock is from the system clock, in whole seconds (0 on the system clock).
  int64_t ShiftSeconds() const;

 private:
  bool set_ = false;
  CalendarTime fixed_{};
};

}  // namespace services
