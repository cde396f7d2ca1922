// The calendar's rules by table, and the claim time's ISO 8601 text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "services/daily_rewards/DailyCalendar.h"
#include "services/daily_rewards/DailyRewardClock.h"
#include "engine/scene/Runtime.h"

namespace {

using services::CalendarState;
using services::CalendarTime;
using services::DayState;
using Reason = CalendarState::Reason;

// Local time (the calendar's days are local days).
CalendarTime Local(int y, int mo, int d, int h, int mi = 0) {
  // std::tm counts years from 1900 and months from 0, so March 2027 goes in as 127 and 2.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  // -1 lets mktime work out whether daylight saving applies on that date; the 0 left by the zeroed
  // struct would claim standard time and could shift summer dates by an hour.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The rules go by local date, not by hours elapsed: with a claim at 21:30, both 00:01 (about two
// and a half hours on) and 23:59 (over 26 hours on) the next day continue the row.
TEST(DailyCalendarTest, WhichDayMayBeClaimed) {
  const CalendarTime claim = Local(2027, 3, 10, 21, 30);
  const std::optional<CalendarTime> never;
  struct Case {
    const char* what;
    int lastDay;
    std::optional<CalendarTime> last;
    CalendarTime now;
    // In order: the day that may be claimed now (0 for none), how many days show as claimed, and
    // the reason.
    CalendarState want;
  };
  const Case cases[] = {
      {"never claimed", 0, never, claim, {1, 0, Reason::FirstClaim}},
      {"same day, later", 3, claim, Local(2027, 3, 10, 23, 59), {0, 3, Reason::ClaimedToday}},
      {"the next day, just after midnight", 3, claim, Local(2027, 3, 11, 0, 1), {4, 3, Reason::NextInRow}},
      {"the next day, late", 3, claim, Local(2027, 3, 11, 23, 59), {4, 3, Reason::NextInRow}},
      {"after the last day the row wraps", 7, claim, Local(2027, 3, 11, 9), {1, 0, Reason::NextInRow}},
      {"a day missed", 3, claim, Local(2027, 3, 12, 9), {1, 0, Reason::Restarted}},
      {"a month missed", 5, claim, Local(2027, 4, 12, 9), {1, 0, Reason::Restarted}},
      {"clock a minute behind the claim", 3, claim, Local(2027, 3, 10, 21, 29), {0, 3, Reason::ClockBehind}},
      {"clock a day behind the claim", 3, claim, Local(2027, 3, 9, 22), {0, 3, Reason::ClockBehind}},
      {"a stored day out of range starts again", 9, claim, Local(2027, 3, 11, 9), {1, 0, Reason::Restarted}},
      {"a stored day out of range, same day", -2, claim, Local(2027, 3, 10, 22), {0, 0, Reason::ClaimedToday}},
      {"across the year's end", 2, Local(2027, 12, 31, 23, 50), Local(2028, 1, 1, 0, 30), {3, 2, Reason::NextInRow}},
  };
  // 7 is the length of the row, which is why a last day of 7 wraps to day 1 while 9 counts as out
  // of range.
  for (const Case& c : cases) EXPECT_EQ(services::EvaluateCalendar(7, c.lastDay, c.last, c.now), c.want) << c.what;
}

// A day's state follows from the first two numbers alone: with {4, 3}, days up to 3 are claimed, 4
// is claimable and 5 is locked.
TEST(DailyCalendarTest, DaysShowClaimedClaimableOrLocked) {
  const CalendarState next{4, 3, Reason::NextInRow};
  EXPECT_EQ(next.StateOf(1), DayState::Claimed);
  EXPECT_EQ(next.StateOf(3), DayState::Claimed);
  EXPECT_EQ(next.StateOf(4), DayState::Claimable);
  EXPECT_EQ(next.StateOf(5), DayState::Locked);
  const CalendarState today{0, 7, Reason::ClaimedToday};
  EXPECT_EQ(today.StateOf(7), DayState::Claimed);
}

TEST(DailyCalendarTest, ClaimTimesSurviveTheirTextAtFullPrecision) {
  // Nine different digits, so a format or parse that stopped at milliseconds or microseconds would
  // fail the round trip.
  const CalendarTime t = Local(2027, 3, 10, 21, 30) + std::chrono::nanoseconds(123456789);
  const std::string text = services::FormatIsoTime(t);
  // 29 characters cover date, T, time, dot and nine decimals; whatever follows is checked only by
  // parsing it back.
  EXPECT_EQ(text.substr(0, 29), "2027-03-10T21:30:00.123456789");
  const auto back = services::ParseIsoTime(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  // Zoned forms name one instant.
  EXPECT_EQ(services::ParseIsoTime("2027-03-10T20:30:00Z"), services::ParseIsoTime("2027-03-10T22:30:00+02:00"));
  // An offset is subtracted to reach UTC, so 20:30 at -01:30 is 22:00Z.
  EXPECT_EQ(services::ParseIsoTime("2027-03-10T20:30:00-01:30"), services::ParseIsoTime("2027-03-10T22:00:00Z"));
  // A space may stand in for the T, and a time without a zone is read as local.
  EXPECT_EQ(services::ParseIsoTime("2027-03-10 21:30:00"), Local(2027, 3, 10, 21, 30));
}

TEST(DailyCalendarTest, UnreadableTimesAreRefused) {
  for (const char* bad : {"", "yesterday", "2027-03-10", "2027-13-01T00:00:00", "2027-02-29T10:00:00",
                          "2027-03-10T24:00:00", "2027-03-10T21:30:00.", "2027-03-10T21:30:00+5", "2027-03-10T21:30:00Zx",
                          "２０２７-03-10T21:30:00"})
    EXPECT_FALSE(services::ParseIsoTime(bad)) << bad;
  // Shows that 29 February was refused above because of its year, not as a date in itself.
  EXPECT_TRUE(services::ParseIsoTime("2028-02-29T10:00:00")) << "a leap day";
}

// The clock counts nanoseconds (years 1678-2262 only): times beyond the calendar's years read as
// none rather than overflowing, and the clock refuses to be moved out of them.
TEST(DailyCalendarTest, TimesOutsideTheCalendarsYearsReadAsNone) {
  for (const char* far : {"0000-01-01T00:00:00", "1677-09-21T00:00:00Z", "1969-12-31T12:00:00Z", "2201-01-01T00:00:00Z",
                          "2300-01-01T10:00:00.000000000+00:00", "9999-12-31T23:59:59+14:00"})
    EXPECT_FALSE(services::ParseIsoTime(far)) << far;
  // The first and last instants accepted; one nanosecond after the second is 2201-01-01T00:00:00Z,
  // refused above.
  for (const char* edge : {"1970-01-01T00:00:00Z", "2200-12-31T23:59:59.999999999Z"})
    EXPECT_TRUE(services::ParseIsoTime(edge)) << edge;

  bk::Runtime rt;
  services::DailyRewardClock clock(rt);
  clock.Set(*services::ParseIsoTime("2027-03-01T10:00:00Z"));
  const CalendarTime set = clock.Now();
  using std::chrono::hours;
  // From March 2027 these land in about 2227, in 1967, and some 2,700 years ahead. The last is too
  // long for a 64-bit nanosecond count, so the range has to be checked before the step is
  // converted.
  for (const auto by : {hours(24 * 365 * 200), -hours(24 * 365 * 60), hours(24LL * 1000000)}) {
    EXPECT_FALSE(clock.Advance(by)) << by.count();
    EXPECT_EQ(clock.Now(), set);
  }
  // Still counted from March 2027, since the refused steps moved nothing: it lands in about 2177,
  // inside the range.
  EXPECT_TRUE(clock.Advance(hours(24 * 365 * 150)));
}

}  // namespace
