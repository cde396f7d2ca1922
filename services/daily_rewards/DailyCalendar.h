// The daily-reward calendar's rules, free of widgets and storage: which day of the row may be
// claimed now, given the day last claimed and when. One claim per local calendar day; claims
// on consecutive days walk the row and wrap after the last day; a missed day starts the row
// again; a clock earlier than the last claim grants nothing until it has caught up.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

using CalendarTime = std::chrono::system_clock::time_point;

enum class DayState { Claimed, Claimable, Locked };

struct CalendarState {
  enum class Reason {
    FirstClaim,    // nothing claimed yet
    NextInRow,     // the last claim was yesterday
    Restarted,     // a day or more was missed: back to day 1
    ClaimedToday,  // come back tomorrow
    ClockBehind,   // the clock reads earlier than the last claim
  };
  int claimableDay = 0;  // 1-based; 0 = nothing may be claimed now
  int claimedDays = 0;   // days 1..claimedDays show as claimed (the current run)
  Reason reason = Reason::FirstClaim;

  DayState StateOf(int day) const;  // day is 1-based
  bool operator==(const CalendarState&) const = default;
};

// `lastDay` is the day last claimed (1-based; anything outside 1..dayCount counts as no run),
// `lastClaim` when (none: never claimed, or the stored time was unreadable).
CalendarState EvaluateCalendar(int dayCount, int lastDay, std::optional<CalendarTime> lastClaim, CalendarTime now);

// Days since 1970-01-01 of the local calendar date at `t` (the machine's time zone).
int64_t LocalDayNumber(CalendarTime t);

// ISO 8601 date-time in local time with its UTC offset, at the clock's full precision
// ("2027-01-05T10:00:00.000000000+01:00").
std::string FormatIsoTime(CalendarTime t);
// The years the calendar's times may fall in. The clock counts nanoseconds, which hold only
// about 1678–2262; a stored time outside this range reads as no time at all.
inline constexpr int kCalendarFirstYear = 1970;
inline constexpr int kCalendarLastYear = 2200;
bool InCalendarRange(CalendarTime t);
bool InCalendarRange(int64_t unixSeconds);

// Reads "YYYY-MM-DDTHH:MM:SS[.fraction][Z|+HH:MM|-HH:MM]" (a space may stand for the T);
// without a zone the time is local. None for anything else, an impossible date, or a time
// outside the calendar's years.
std::optional<CalendarTime> ParseIsoTime(std::string_view text);

}  // namespace services
