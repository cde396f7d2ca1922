// Share sheet, links, volume and calendar clock commands.
#include "app/MenuCommands.h"

#include <cmath>
#include <sstream>

#include "app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/daily_rewards/DailyRewardClock.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

// The cast gives null when the runtime's platform is some other kind. Each command that uses it
// tests for null first and fails with kNoRecorder, so a script run on such a platform gets a plain
// message.
RecordingPlatform* Recorder(Driver& d) { return dynamic_cast<RecordingPlatform*>(&d.runtime().platform()); }

// Script text can hold no line break; "\n" written as \\n in the script stands for one.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Looks one character ahead, so a backslash that ends the text is kept as it is, and so is one
    // followed by anything but n. The four characters a, \, n, b come out as three: a, a line
    // break, b.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      // Steps over the n as well; without this it would be copied out after the line break.
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The way back, for failure messages: a recorded text with line breaks prints on one line, in the
// notation a script uses. Backslashes are left alone, so a real backslash before an n prints the
// same as a line break. Use the result for reading, not for comparing.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// "3d", "-2d", "36h", "90m", "45s".
bool ParseDuration(const std::string& s, std::chrono::seconds* out) {
  // One character cannot hold both a count and a unit, and on an empty string size() - 1 would
  // wrap around and back() would be undefined.
  if (s.size() < 2) return false;
  long long n = 0;
  if (!Driver::IsInt(s.substr(0, s.size() - 1), &n)) return false;
  long long unit = 0;
  // "-36h" arrives here with n = -36 and gets unit 3600, which makes -129600 seconds; a minus sign
  // moves a clock back. A last character that is no unit returns at once, so the division below
  // never sees the 0 that unit starts with.
  switch (s.back()) {
    case 'd': unit = 86400; break;
    case 'h': unit = 3600; break;
    case 'm': unit = 60; break;
    case 's': unit = 1; break;
    default: return false;
  }
  // The limit is a million days whichever unit is used: 1000000 for d, 24000000 for h, 1440000000
  // for m. It is the limit that is divided, because multiplying an n not yet bounded could
  // overflow before it was compared.
  if (std::llabs(n) > 1000000LL * 86400 / unit) return false;
  *out = std::chrono::seconds(n * unit);
  return true;
}

const char* kNoRecorder = "this platform does not record its requests";

}  // namespace

// Each entry gives a name, a usage line, the least and greatest number of arguments, a check and
// the action. Arguments start at a[1]. The check sees only the text and returns an error or an
// empty string; nullptr means there is none. The action gets the Driver and parses the same text
// again, since the check hands nothing on. In this file the trailing `true` is on the expect-
// entries and on no others.
void RegisterMenuCommands(Driver& driver) {
  driver.Register({"share-close", "share-close", 0, 0, nullptr, [](Driver& d, const Args&) {
                     RecordingPlatform* p = Recorder(d);
                     if (!p) return Result::Fail(kNoRecorder);
                     // Closing with nothing open is a failure, so a script whose sheet never came
                     // up stops here instead of passing by.
                     if (!p->shareOpen) return Result::Fail("no share sheet is open");
                     p->CloseShare();
                     return Result::Pass();
                   }});

  driver.Register({"expect-shared", "expect-shared subject|text|type|title|action TEXT", 2, 2,
                   [](const Args& a) -> std::string {
                     // Keep this list in step with the chain of choices in the action below. The
                     // chain ends in the action field without testing for it, so a name added only
                     // here would be compared with the action.
                     for (const char* f : {"subject", "text", "type", "title", "action"})
                       if (a[1] == f) return {};
                     return "'" + a[1] + "' is not one of subject|text|type|title|action";
                   },
                   [](Driver& d, const Args& a) {
                     RecordingPlatform* p = Recorder(d);
                     if (!p) return Result::Fail(kNoRecorder);
                     // back() needs at least one entry. Only the latest share is looked at;
                     // earlier ones can be counted with expect-shares but not read.
                     if (p->shares.empty()) return Result::Fail("nothing has been shared");
                     const ShareIntent& s = p->shares.back();
                     const std::string& got = a[1] == "subject" ? s.subject
                                              : a[1] == "text"  ? s.text
                                              : a[1] == "type"  ? s.type
                                              : a[1] == "title" ? s.chooserTitle
                                                                : s.action;
                     // Only the script's side is unescaped, as the recorded text holds real line
                     // breaks. The failure message shows a[2] as written and the found text
                     // escaped, so both read in the same notation.
                     if (got == Unescape(a[2])) return Result::Pass();
                     return Result::Fail("expected share " + a[1] + " \"" + a[2] + "\", found \"" + Escape(got) + "\"");
                   },
                   true});

  driver.Register({"expect-shares", "expect-shares N", 1, 1,
                   [](const Args& a) -> std::string {
                     long long n = 0;
                     return Driver::IsInt(a[1], &n) && n >= 0 ? std::string() : "'" + a[1] + "' is not a count";
                   },
                   [](Driver& d, const Args& a) {
                     RecordingPlatform* p = Recorder(d);
                     if (!p) return Result::Fail(kNoRecorder);
                     long long want = 0;
                     Driver::IsInt(a[1], &want);
                     // A total of what the recorder holds now. Checking takes nothing away, so
                     // after two shares a later check must still count those two.
                     if (static_cast<long long>(p->shares.size()) == want) return Result::Pass();
                     return Result::Fail("expected " + a[1] + " share intents sent, found " +
                                         std::to_string(p->shares.size()));
                   },
                   true});

  driver.Register({"expect-opened-url", "expect-opened-url URL", 1, 1, nullptr,
                   [](Driver& d, const Args& a) {
                     RecordingPlatform* p = Recorder(d);
                     if (!p) return Result::Fail(kNoRecorder);
                     // Guards back() below, which looks at the last address only and wants it
                     // equal character for character.
                     if (p->openedUrls.empty()) return Result::Fail("no URL has been opened");
                     if (p->openedUrls.back() == a[1]) return Result::Pass();
                     return Result::Fail("expected the last URL opened to be " + a[1] + ", found " +
                                         p->openedUrls.back());
                   },
                   true});

  driver.Register({"expect-volume", "expect-volume V", 1, 1,
                   [](const Args& a) -> std::string {
                     return Driver::IsNumber(a[1]) ? std::string() : "'" + a[1] + "' is not a number";
                   },
                   [](Driver& d, const Args& a) {
                     double want = 0;
                     Driver::IsNumber(a[1], &want);
                     const float got = d.runtime().Service<Audio>().volume();
                     // The mixer holds a float, so 0.7 reads back as about 0.69999999 and an exact
                     // test would fail. The allowance is 0.00001 up to a volume of 1 and grows in
                     // proportion above it: 0.0005 at 50.
                     if (std::fabs(got - want) <= 1e-5 * std::max(1.0, std::fabs(want))) return Result::Pass();
                     std::ostringstream o;
                     o << "expected the mixer's volume " << a[1] << ", found " << got;
                     return Result::Fail(o.str());
                   },
                   true});

  driver.Register({"expect-sprite", "expect-sprite PATH NAME|none", 2, 2,
                   [](const Args& a) { return Driver::CheckPath(a[1]); },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     const auto* image = o->GetComponent<Image>();
                     if (!image) return Result::Fail("'" + o->name + "' has no image");
                     // A lookup that gives null counts as "none", so `expect-sprite PATH none`
                     // passes when the library returns no sprite for what the image holds.
                     const Sprite* sprite = d.runtime().Service<SpriteLibrary>().Get(image->sprite);
                     const std::string got = sprite ? sprite->name : "none";
                     if (got == a[2]) return Result::Pass();
                     return Result::Fail("expected '" + o->name + "' to show sprite " + a[2] + ", found " + got);
                   },
                   true});

  driver.Register({"clock-set", "clock-set YYYY-MM-DDTHH:MM:SS[zone] | clock-set system", 1, 1,
                   [](const Args& a) -> std::string {
                     // The action dereferences the parsed time without testing it, so it relies on
                     // this check having accepted the very same text.
                     if (a[1] == "system" || services::ParseIsoTime(a[1])) return {};
                     return "'" + a[1] + "' is not an ISO 8601 date-time in the years " +
                            std::to_string(services::kCalendarFirstYear) + "–" +
                            std::to_string(services::kCalendarLastYear) + " the calendar can hold";
                   },
                   [](Driver& d, const Args& a) {
                     auto& clock = d.runtime().Service<services::DailyRewardClock>();
                     if (a[1] == "system")
                       clock.UseSystemClock();
                     else
                       clock.Set(*services::ParseIsoTime(a[1]));
                     return Result::Pass();
                   }});

  driver.Register({"clock-advance", "clock-advance N(d|h|m|s)", 1, 1,
                   [](const Args& a) -> std::string {
                     std::chrono::seconds s{0};
                     return ParseDuration(a[1], &s) ? std::string() : "'" + a[1] + "' is not a duration like 1d or -36h";
                   },
                   [](Driver& d, const Args& a) {
                     std::chrono::seconds s{0};
                     ParseDuration(a[1], &s);
                     // The check could judge only the form of the duration. Whether the calendar
                     // can hold the new time depends on where its clock stands, so that is found
                     // out here and reported as a failure.
                     if (d.runtime().Service<services::DailyRewardClock>().Advance(s)) return Result::Pass();
                     return Result::Fail("clock-advance " + a[1] + " takes the calendar's clock outside the years " +
                                         std::to_string(services::kCalendarFirstYear) + "–" +
                                         std::to_string(services::kCalendarLastYear));
                   }});

  driver.Register({"expect-clock", "expect-clock YYYY-MM-DDTHH:MM:SS[zone]", 1, 1,
                   [](const Args& a) -> std::string {
                     return services::ParseIsoTime(a[1]) ? std::string() : "'" + a[1] + "' is not an ISO 8601 date-time";
                   },
                   [](Driver& d, const Args& a) {
                     const auto now = d.runtime().Service<services::DailyRewardClock>().Now();
                     // Compared exactly, with no allowance for time that has passed since the
                     // clock was set.
                     if (now == *services::ParseIsoTime(a[1])) return Result::Pass();
                     return Result::Fail("expected the calendar's clock at " + a[1] + ", found " +
                                         services::FormatIsoTime(now));
                   },
                   true});
}

}  // namespace bk
