// Calendar rules and the ISO 8601 text of claim times.
#include "services/daily_rewards/DailyCalendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace services {
namespace {

using std::chrono::duration_cast;
using std::chrono::nanoseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, which puts the leap day last; January and February count to the
  // year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, so the sum is
  // 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Integer division truncates toward zero; taking off 399 first rounds negative years down, so -1
  // falls in era -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool LeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `m` must be 1..12, as it indexes the table; ParseIsoTime tests the month first.
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

struct LocalParts {
  std::tm tm{};
  long offsetSeconds = 0;  // local minus UTC
};

LocalParts ToLocal(CalendarTime t) {
  // Rounds down, so half a second before 1970 belongs to second -1, not 0.
  const std::time_t secs = system_clock::to_time_t(std::chrono::floor<seconds>(t));
  LocalParts p;
  localtime_r(&secs, &p.tm);
  p.offsetSeconds = p.tm.tm_gmtoff;
  return p;
}

// Fixed-width digits at text[at..at+n).
bool Digits(std::string_view text, size_t at, size_t n, int* out) {
  if (at + n > text.size()) return false;
  // Checked by hand because from_chars would also accept a minus sign.
  for (size_t i = at; i < at + n; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return std::from_chars(text.data() + at, text.data() + at + n, *out).ec == std::errc();
}

}  // namespace

DayState CalendarState::StateOf(int day) const {
  if (day == claimableDay) return DayState::Claimable;
  if (day >= 1 && day <= claimedDays) return DayState::Claimed;
  return DayState::Locked;
}

CalendarState EvaluateCalendar(int dayCount, int lastDay, std::optional<CalendarTime> lastClaim, CalendarTime now) {
  using Reason = CalendarState::Reason;
  // An empty row has nothing to claim, and the reason given is ClaimedToday.
  if (dayCount < 1) return {0, 0, Reason::ClaimedToday};
  const bool runValid = lastDay >= 1 && lastDay <= dayCount;
  if (!lastClaim) return {1, 0, Reason::FirstClaim};
  const int run = runValid ? lastDay : 0;
  if (now < *lastClaim) return {0, run, Reason::ClockBehind};
  // Counts dates, not hours: a claim at 23:50 and a look at 00:10 are one day apart.
  const int64_t gap = LocalDayNumber(now) - LocalDayNumber(*lastClaim);
  // A negative gap with the clock ahead of the claim only comes from a change of time zone:
  // the local day has not moved on yet.
  if (gap <= 0) return {0, run, Reason::ClaimedToday};
  // With 7 days, a claim of day 3 yesterday opens day 4 and shows 3 claimed, and day 7 leads to
  // day 1 with none claimed. A `lastDay` of 9 is no run and restarts.
  if (gap == 1 && runValid) {
    if (lastDay == dayCount) return {1, 0, Reason::NextInRow};  // the row wraps: a new week
    return {lastDay + 1, lastDay, Reason::NextInRow};
  }
  return {1, 0, Reason::Restarted};
}

int64_t LocalDayNumber(CalendarTime t) {
  const LocalParts p = ToLocal(t);
  return DaysFromCivil(p.tm.tm_year + 1900, static_cast<unsigned>(p.tm.tm_mon + 1), static_cast<unsigned>(p.tm.tm_mday));
}

std::string FormatIsoTime(CalendarTime t) {
  const LocalParts p = ToLocal(t);
  // Rounding down keeps the nanoseconds non-negative before 1970 too and matches the second
  // ToLocal used.
  const auto whole = std::chrono::floor<seconds>(t);
  const long long nanos = duration_cast<nanoseconds>(t - whole).count();
  // The sign is printed separately, so the split works on the magnitude: -5400 s is 90 minutes,
  // written -01:30.
  const long offsetMinutes = (p.offsetSeconds >= 0 ? p.offsetSeconds : -p.offsetSeconds) / 60;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%09lld%c%02ld:%02ld", p.tm.tm_year + 1900,
                p.tm.tm_mon + 1, p.tm.tm_mday, p.tm.tm_hour, p.tm.tm_min, p.tm.tm_sec, nanos,
                p.offsetSeconds >= 0 ? '+' : '-', offsetMinutes / 60, offsetMinutes % 60);
  return buf;
}

std::optional<CalendarTime> ParseIsoTime(std::string_view s) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The order matters: the length test comes before any single character is indexed.
  if (!Digits(s, 0, 4, &year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, &month) || s[7] != '-' ||
      !Digits(s, 8, 2, &day) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, &hour) || s[13] != ':' ||
      !Digits(s, 14, 2, &minute) || s[16] != ':' || !Digits(s, 17, 2, &second))
    return std::nullopt;
  // Second 60 is accepted for leap seconds and runs over into the next minute.
  if (month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 60)
    return std::nullopt;
  size_t at = 19;
  long long nanos = 0;
  if (at < s.size() && s[at] == '.') {
    ++at;
    int digits = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
      // Digits past the ninth are read but dropped, and shorter fractions are padded below: ".25"
      // gives 25, then 250000000.
      if (digits < 9) {
        nanos = nanos * 10 + (s[at] - '0');
        ++digits;
      }
      ++at;
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 9; ++digits) nanos *= 10;
  }
  // Stays empty when the text ends without a zone, which selects the mktime branch below.
  std::optional<long> offset;  // seconds east of UTC
  if (at < s.size()) {
    if (s[at] == 'Z' && at + 1 == s.size()) {
      offset = 0;
    } else if ((s[at] == '+' || s[at] == '-') && at + 6 == s.size() && s[at + 3] == ':') {
      int oh = 0, om = 0;
      if (!Digits(s, at + 1, 2, &oh) || !Digits(s, at + 4, 2, &om) || oh > 23 || om > 59) return std::nullopt;
      offset = (s[at] == '-' ? -1L : 1L) * (oh * 3600L + om * 60L);
    } else {
      return std::nullopt;
    }
  }
  // Checked before any arithmetic: far years overflow the nanosecond clock.
  if (year < kCalendarFirstYear - 1 || year > kCalendarLastYear + 1) return std::nullopt;
  std::time_t secs = 0;
  if (offset) {
    // The offset is subtracted to reach UTC: 10:00+01:00 becomes 09:00.
    secs = static_cast<std::time_t>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                                        86400 +
                                    hour * 3600 + minute * 60 + second - *offset);
  } else {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone decide
    secs = std::mktime(&tm);
    // mktime reports failure as -1, which is also the real second before 1970, so that date is
    // exempt here.
    if (secs == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) return std::nullopt;
  }
  const CalendarTime t = system_clock::from_time_t(secs) + duration_cast<system_clock::duration>(nanoseconds(nanos));
  if (!InCalendarRange(t)) return std::nullopt;
  return t;
}

// Decides exactly, in UTC, what the year test in ParseIsoTime only narrows. That test allows one
// year more at each end because an offset can cross New Year: 1969-12-31T23:00:00-02:00 is 01:00
// UTC on 1970-01-01.
bool InCalendarRange(int64_t unixSeconds) {
  // UTC, from 1970-01-01 to the end of the last year.
  static const int64_t lastSecond = (DaysFromCivil(kCalendarLastYear + 1, 1, 1) * 86400) - 1;
  return unixSeconds >= 0 && unixSeconds <= lastSecond;
}

bool InCalendarRange(CalendarTime t) {
  return InCalendarRange(std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count());
}

}  // namespace services
