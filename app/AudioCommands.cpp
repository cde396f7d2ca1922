// audio-record-start, audio-record-stop and expect-audio.
#include "app/AudioCommands.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;

// The output is bounded by the buffer: snprintf cuts a longer number short and still ends the
// string. Fixed(0.5) gives 0.50.
std::string Fixed(double v, int digits = 2) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

std::string Db(double v) { return Fixed(v, 1) + " dB"; }

// Shared by the three commands and the end-of-frame step through one shared pointer, so it lives
// as long as any of them. A recording moves from `running` to `last` when it is stopped.
struct Recordings {
  std::shared_ptr<AudioMix> running;  // while audio-record-start is in force
  std::shared_ptr<AudioMix> last;     // the last one stopped, for expect-audio
  std::map<std::string, AudioMixStats> byFile;  // every stopped one, by the file it went to
  // Set by the first start and not cleared by a stop. Joining again on a later start would add
  // each step to the mix twice.
  bool joined = false;
};

// Sizes here count the command word too, so `expect-audio peak < 0.9` has four entries. Sizes are
// checked before the later entries are read.
std::string CheckExpectAudio(const Args& a) {
  const std::string& what = a[1];
  auto number = [](const std::string& s) { return Driver::IsNumber(s) ? std::string() : "'" + s + "' is not a number"; };
  if (what == "peak" || what == "rms" || what == "clipped") {
    if (a.size() != 4) return "expect-audio " + what + " takes < or > and a number";
    if (a[2] != "<" && a[2] != ">") return "'" + a[2] + "' is not < or >";
    return number(a[3]);
  }
  if (what == "rms-ratio") {
    if (a.size() != 5) return "expect-audio rms-ratio takes an earlier recording's FILE, LOW and HIGH";
    double lo = 0, hi = 0;
    // A bound that fails goes back through `number` just for its message.
    if (!Driver::IsNumber(a[3], &lo)) return number(a[3]);
    if (!Driver::IsNumber(a[4], &hi)) return number(a[4]);
    // Equal bounds are allowed and ask for exactly that ratio. Whether FILE was recorded is left
    // to the run, when the recordings exist.
    return lo <= hi ? std::string() : "the range " + a[3] + ".." + a[4] + " is empty";
  }
  if (what == "heard") {
    // Two shapes are accepted: `heard CLIP` with three entries and `heard CLIP over 6` with five.
    // Four entries, as in `heard CLIP over`, get the usage message below.
    if (a.size() == 3) return a[2].empty() ? "no clip named" : std::string();
    if (a.size() != 5 || a[3] != "over") return "expect-audio heard takes CLIP, then optionally over DB";
    return number(a[4]);
  }
  return "'" + what + "' is not peak, rms, clipped, rms-ratio or heard";
}

}  // namespace

void RegisterAudioCommands(Driver& driver) {
  auto rec = std::make_shared<Recordings>();

  // The listener's mix from now until audio-record-stop, across whatever commands run between.
  driver.Register({"audio-record-start", "audio-record-start", 0, 0, nullptr, [rec](Driver& d, const Args&) {
                     Runtime& rt = d.runtime();
                     // Starting again while a recording runs drops the unfinished one; it does not
                     // become the last recording and has no file.
                     rec->running = std::make_shared<AudioMix>();
                     if (!rec->joined) {
                       // Joined once: after the audio model's own end-of-frame advance, so each
                       // voice stands where the step just heard ends.
                       rt.Service<Audio>();
                       // The step stays joined for good and does nothing while `running` is null,
                       // so a stop needs no leaving of the phase.
                       rt.JoinPhase(FramePhase::EndOfFrame, [&rt, rec] {
                         if (rec->running) rec->running->AddStep(rt.Service<Audio>(), Time::kStep);
                       });
                       rec->joined = true;
                     }
                     return Driver::Result::Pass();
                   }});

  driver.Register({"audio-record-stop", "audio-record-stop FILE", 1, 1, nullptr, [rec](Driver& d, const Args& a) {
                     if (!rec->running) return Driver::Result::Fail("no audio-record-start before this");
                     // With `running` null the frame step adds nothing more, so the mix read below
                     // no longer grows.
                     rec->last = std::move(rec->running);
                     rec->running.reset();
                     const AudioMix& mix = *rec->last;
                     const AudioMixStats s = mix.Stats();
                     // Filed before the WAV is written, so the figures can be compared even if the
                     // write fails. A second recording to the same name replaces the first one's
                     // figures.
                     rec->byFile[a[1]] = s;
                     if (!mix.WriteWav(a[1])) return Driver::Result::Fail("cannot write " + a[1]);
                     d.out() << "audio: " << a[1] << ", "
                             << Fixed(static_cast<double>(mix.Samples().size()) * 1000.0 / AudioClip::kSampleRate)
                             << " ms, peak " << Fixed(s.peak, 3) << " (voices summed " << Fixed(s.inputPeak, 3)
                             << ", limiter down to " << Fixed(s.minGain, 3) << "), rms " << Fixed(s.rms * 1000.0)
                             << "/1000, " << s.clipped << " samples past full scale\n";
                     for (const AudioClipReport& c : mix.Clips()) {
                       d.out() << "  " << c.clip << ": " << c.starts << " started, onset peak " << Fixed(c.peak, 3)
                               << ", rms " << Fixed(c.rms, 3) << "; " << c.contested << " with other sounds";
                       // With no onset among other sounds there is nothing to stand over, so the
                       // decibel figures are left out.
                       if (c.contested > 0)
                         d.out() << ", over them " << Db(c.medianOver) << " (median), " << Db(c.lowestOver) << " (lowest)";
                       d.out() << "\n";
                     }
                     return Driver::Result::Pass();
                   }});

  driver.Register(
      {"expect-audio", "expect-audio peak|rms|clipped <|> V | rms-ratio FILE LOW HIGH | heard CLIP [over DB]", 2, 4,
       CheckExpectAudio,
       [rec](Driver&, const Args& a) {
         if (!rec->last) return Driver::Result::Fail("no audio recording has been stopped yet");
         const AudioMix& mix = *rec->last;
         const AudioMixStats s = mix.Stats();
         if (a[1] == "rms-ratio") {
           // Found by the exact text given to audio-record-stop; the WAV itself is not read back.
           auto earlier = rec->byFile.find(a[2]);
           if (earlier == rec->byFile.end()) return Driver::Result::Fail("no recording was written to " + a[2]);
           // Silence would make the ratio below a division by zero.
           if (earlier->second.rms <= 0) return Driver::Result::Fail(a[2] + " is silent");
           double lo = 0, hi = 0;
           Driver::IsNumber(a[3], &lo);
           Driver::IsNumber(a[4], &hi);
           // An rms of 0.05 after an earlier 0.10 gives 0.5, which passes for 0.45 to 0.55. Both
           // ends of the range count as inside.
           const double ratio = s.rms / earlier->second.rms;
           if (ratio >= lo && ratio <= hi) return Driver::Result::Pass();
           return Driver::Result::Fail("the last recording's rms over " + a[2] + "'s is " + Fixed(ratio, 4) +
                                       ", expected " + a[3] + " to " + a[4]);
         }
         if (a[1] == "heard") {
           const AudioClipReport c = mix.Clip(a[2]);
           if (c.starts == 0) return Driver::Result::Fail(a[2] + " did not start during the last recording");
           // Without `over` it is enough that the clip started.
           if (a.size() < 5) return Driver::Result::Pass();
           // A clip that played alone fails when a margin is asked for, since there was nothing to
           // measure it against.
           if (c.contested == 0)
             return Driver::Result::Fail(a[2] + " started " + std::to_string(c.starts) +
                                         " times, never with other sounds to be heard over");
           double want = 0;
           Driver::IsNumber(a[4], &want);
           // The median decides, so one buried onset does not fail the clip; the lowest is given
           // for information in the message.
           if (c.medianOver >= want) return Driver::Result::Pass();
           return Driver::Result::Fail(a[2] + " stands " + Db(c.medianOver) +
                                       " over the rest at its onsets (median of " + std::to_string(c.contested) +
                                       " with other sounds, lowest " + Db(c.lowestOver) + "), expected at least " + a[4] +
                                       " dB");
         }
         double want = 0;
         Driver::IsNumber(a[3], &want);
         // The validator leaves just three words for this point, so the last case is clipped. That
         // one is a count, and `clipped < 1` asks for none.
         const double got = a[1] == "peak" ? s.peak : a[1] == "rms" ? s.rms : static_cast<double>(s.clipped);
         // Both comparisons are strict: a peak of exactly 1 fails `peak < 1`.
         const bool ok = a[2] == "<" ? got < want : got > want;
         if (ok) return Driver::Result::Pass();
         return Driver::Result::Fail("the last recording's " + a[1] + " is " + Fixed(got, 4) + ", expected " + a[2] +
                                     " " + a[3]);
       },
       true});
}

}  // namespace bk
