// measure-load and measure-frames.
#include "app/MeasureCommands.h"

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

#include "app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

using Clock = std::chrono::steady_clock;
using Args = std::vector<std::string>;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::string Ms(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The last record-audio's loudness, for expect-audio.
AudioMixStats lastMix;
bool haveMix = false;
std::shared_ptr<AudioMix> recording;  // while audio-record-start is in force
bool joined = false;

}  // namespace

void RegisterMeasureCommands(Driver& driver) {
  // The listener's mix from now until audio-record-stop, across whatever commands run between.
  driver.Register({"audio-record-start", "audio-record-start", 0, 0, nullptr, [](Driver& d, const Args&) {
                     Runtime& rt = d.runtime();
                     recording = std::make_shared<AudioMix>();
                     if (!joined) {
                       // Joined once: after the audio model's own end-of-frame advance, so each
                       // voice stands where the step just heard ends.
                       rt.Service<Audio>();
                       rt.JoinPhase(FramePhase::EndOfFrame, [&rt] {
                         if (recording) recording->AddStep(rt.Service<Audio>(), Time::kStep);
                       });
                       joined = true;
                     }
                     return Driver::Result::Pass();
                   }});
  driver.Register({"audio-record-stop", "audio-record-stop FILE", 1, 1, nullptr, [](Driver& d, const Args& a) {
                     if (!recording) return Driver::Result::Fail("no audio-record-start before this");
                     const std::shared_ptr<AudioMix> mix = std::move(recording);
                     recording.reset();
                     lastMix = mix->Stats();
                     haveMix = true;
                     if (!mix->WriteWav(a[1])) return Driver::Result::Fail("cannot write " + a[1]);
                     d.out() << "audio: " << a[1] << ", "
                             << Ms(static_cast<double>(mix->Samples().size()) * 1000.0 / AudioClip::kSampleRate)
                             << " ms, peak " << Ms(lastMix.peak) << ", rms " << Ms(lastMix.rms * 1000.0) << "/1000, "
                             << lastMix.clipped << " samples past full scale\n";
                     return Driver::Result::Pass();
                   }});
  driver.Register({"expect-audio", "expect-audio peak|rms|clipped <|> V", 3, 3,
                   [](const Args& a) -> std::string {
                     if (a[1] != "peak" && a[1] != "rms" && a[1] != "clipped") return "'" + a[1] + "' is not peak, rms or clipped";
                     if (a[2] != "<" && a[2] != ">") return "'" + a[2] + "' is not < or >";
                     return Driver::IsNumber(a[3]) ? std::string() : "'" + a[3] + "' is not a number";
                   },
                   [](Driver&, const Args& a) {
                     if (!haveMix) return Driver::Result::Fail("no record-audio has run");
                     double want = 0;
                     Driver::IsNumber(a[3], &want);
                     const double got = a[1] == "peak" ? lastMix.peak : a[1] == "rms" ? lastMix.rms
                                                                                     : static_cast<double>(lastMix.clipped);
                     const bool ok = a[2] == "<" ? got < want : got > want;
                     if (ok) return Driver::Result::Pass();
                     return Driver::Result::Fail("the last recording's " + a[1] + " is " + std::to_string(got) +
                                                 ", expected " + a[2] + " " + a[3]);
                   },
                   true});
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
                     d.out() << "measure: " << a[1] << " on screen " << Ms(ms) << " ms after its load was asked for\n";
                     return Driver::Result::Pass();
                   }});
  driver.Register({"measure-frames", "measure-frames N", 1, 1,
                   [](const Args& a) {
                     long long n = 0;
                     return Driver::IsInt(a[1], &n) && n > 0 && n <= 1000000 ? std::string()
                                                                            : "'" + a[1] + "' is not a frame count";
                   },
                   [](Driver& d, const Args& a) {
                     long long n = 0;
                     Driver::IsInt(a[1], &n);
                     std::vector<double> ms;
                     ms.reserve(static_cast<size_t>(n));
                     for (long long i = 0; i < n; ++i) {
                       const Clock::time_point t0 = Clock::now();
                       d.host().Frame();
                       ms.push_back(MsSince(t0));
                     }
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
}

}  // namespace bk
