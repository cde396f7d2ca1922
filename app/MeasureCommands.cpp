// measure-load, measure-frames and measure-cpu.
#include "app/MeasureCommands.h"

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

#include <sys/resource.h>

#include "app/Autopilot.h"
#include "app/Driver.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

using Clock = std::chrono::steady_clock;
using Args = std::vector<std::string>;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time the process has used, every thread of it (the software renderer's too), in ms.
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// How long the last measure-load took until its scene was on screen; measure-usable goes on
// from there. Negative: no load measured yet.
double loadMs = -1;

std::string Ms(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

void RegisterMeasureCommands(Driver& driver) {
  driver.Register({"measure-load", "measure-load SCENE [TIMEOUT]", 1, 2,
                   [](const Args& a) { return a.size() > 2 ? Driver::CheckDuration(a[2]) : std::string(); },
                   [](Driver& d, const Args& a) {
                     Runtime& rt = d.runtime();
                     if (!rt.HasScene(a[1])) return Driver::Result::Fail("no scene named " + a[1]);
                     double timeout = 10;
                     if (a.size() > 2) Driver::IsDuration(a[2], &timeout);
                     const Clock::time_point t0 = Clock::now();
                     rt.LoadSceneAsync(a[1]);
                     // The frame that swaps the scene in also draws it: it is on screen after it.
                     const bool shown = d.RunUntil([&] { return rt.ActiveSceneName() == a[1]; }, timeout);
                     const double ms = MsSince(t0);
                     if (!shown) return Driver::Result::Fail(a[1] + " did not load");
                     loadMs = ms;
                     d.out() << "measure: " << a[1] << " on screen " << Ms(ms) << " ms after its load was asked for\n";
                     return Driver::Result::Pass();
                   }});
  // A menu is usable when its loading cover has lifted, not when its scene is first drawn.
  driver.Register({"measure-usable", "measure-usable PATH [TIMEOUT]", 1, 2,
                   [](const Args& a) {
                     std::string why = Driver::CheckPath(a[1]);
                     if (why.empty() && a.size() > 2) why = Driver::CheckDuration(a[2]);
                     return why;
                   },
                   [](Driver& d, const Args& a) {
                     if (loadMs < 0) return Driver::Result::Fail("no measure-load before it");
                     double timeout = 10;
                     if (a.size() > 2) Driver::IsDuration(a[2], &timeout);
                     auto lifted = [&] {
                       for (GameObject* o : d.Find(a[1]))
                         if (o->activeInHierarchy()) return false;
                       return true;
                     };
                     // A script runs frames as fast as it can, but a player sees them at 60 a
                     // second: each frame counts its own time or a display frame, whichever is
                     // longer, so fixed waits (the cover's second) count as they would on screen.
                     double paced = loadMs;
                     const Runtime& rt = d.runtime();
                     const double until = rt.time.unscaledTimeExact + timeout;
                     while (!lifted()) {
                       if (rt.time.unscaledTimeExact >= until) return Driver::Result::Fail(a[1] + " stayed up");
                       const Clock::time_point t0 = Clock::now();
                       d.host().Frame();
                       paced += std::max(MsSince(t0), Time::kStep * 1000.0);
                     }
                     d.out() << "measure: usable " << Ms(paced) << " ms after its load was asked for, once " << a[1]
                             << " lifted (frames paced at 60 a second)\n";
                     return Driver::Result::Pass();
                   }});
  driver.Register({"measure-frames", "measure-frames N [pilot]", 1, 2,
                   [](const Args& a) {
                     long long n = 0;
                     if (a.size() > 2 && a[2] != "pilot") return "'" + a[2] + "' is not 'pilot'";
                     return Driver::IsInt(a[1], &n) && n > 0 && n <= 1000000 ? std::string()
                                                                            : "'" + a[1] + "' is not a frame count";
                   },
                   [](Driver& d, const Args& a) {
                     long long n = 0;
                     Driver::IsInt(a[1], &n);
                     // With `pilot` the autopilot plays while the frames are timed, so the figure
                     // is that of a fight, not of a player standing still.
                     std::unique_ptr<Autopilot> pilot;
                     if (a.size() > 2) pilot = std::make_unique<Autopilot>(d.runtime());
                     // Every timed frame is drawn, whatever the run draws otherwise.
                     const bool drew = d.host().DrawsEveryFrame();
                     d.host().SetDrawEveryFrame(true);
                     std::vector<double> ms;
                     ms.reserve(static_cast<size_t>(n));
                     for (long long i = 0; i < n; ++i) {
                       if (pilot && !pilot->Steer()) pilot.reset();  // the player died: time what follows
                       const Clock::time_point t0 = Clock::now();
                       d.host().Frame();
                       ms.push_back(MsSince(t0));
                     }
                     d.host().SetDrawEveryFrame(drew);
                     double total = 0;
                     for (double v : ms) total += v;
                     std::sort(ms.begin(), ms.end());
                     const double median = ms[ms.size() / 2];
                     const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
                     d.out() << "measure: " << n << " frames in " << d.runtime().ActiveSceneName() << ": median "
                             << Ms(median) << " ms, p99 " << Ms(p99) << " ms, "
                             << Ms(static_cast<double>(n) * Time::kStep * 1000.0 / std::max(total, 1e-6))
                             << "x real time"
                             << (d.host().CanRender() ? "" : " (headless: simulation only)") << "\n";
                     return Driver::Result::Pass();
                   }});
  // The battery's share: the game loop as a player's device runs it (frames at the display's
  // rate, idle between them) for S seconds, and the CPU time it took per second of them.
  driver.Register({"measure-cpu", "measure-cpu SECONDS", 1, 1,
                   [](const Args& a) { return Driver::CheckDuration(a[1]); },
                   [](Driver& d, const Args& a) {
                     double seconds = 0;
                     Driver::IsDuration(a[1], &seconds);
                     const int64_t steps = d.runtime().time.frameCount;
                     const double cpu0 = CpuMs();
                     const Clock::time_point t0 = Clock::now();
                     const int64_t drawn = d.host().RunPaced(seconds);
                     if (drawn < 0) {
                       d.out() << "measure-cpu: skipped (a headless run has no paced frames)\n";
                       return Driver::Result::Pass();
                     }
                     const double wall = std::max(MsSince(t0), 1e-6);
                     const double perSecond = (CpuMs() - cpu0) / wall * 1000.0;
                     char line[200];
                     std::snprintf(line, sizeof line,
                                   "measure: cpu in %s: %.0f ms per second (%.1f%% of one core), %lld steps, %lld "
                                   "frames drawn in %.1f s\n",
                                   d.runtime().ActiveSceneName().c_str(), perSecond, perSecond / 10.0,
                                   static_cast<long long>(d.runtime().time.frameCount - steps),
                                   static_cast<long long>(drawn), wall / 1000.0);
                     d.out() << line;
                     return Driver::Result::Pass();
                   }});
}

}  // namespace bk
