// The recorder: what the speaker would play, step by step beside the game, its loudness and
// each clip's onsets against the rest of the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSynth.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestSupport.h"

namespace bk {
namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, float hz, float amplitude, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / AudioClip::kSampleRate);
  return synth::MakeClip(name, s);
}

struct Recording {
  Recording() { rt.log().SetEcho(false); }
  Audio& audio() { return rt.Service<Audio>(); }
  // Frames run, each followed by the recorder's step as the playscript driver joins it.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      rt.Step();
      mix.AddStep(audio(), Time::kStep);
    }
  }
  Runtime rt;
  AudioMix mix;
};

// A probe started over a low hum: judged in the band where it is strongest, a tone the hum's
// own pitch 30 dB down is masked, a high tone 10 dB down is heard; alone it has nothing to be
// heard over.
TEST(AudioMixTest, AClipsOnsetIsJudgedAgainstTheRestInItsStrongestBand) {
  struct Case {
    const char* what;
    float hz, amplitude;
    double lo, hi;  // expected dB over the rest
  };
  const Case cases[] = {
      {"low, 30 dB under", 100.f, 0.4f / 31.62f, -31, -29},
      {"high, 10 dB under", 3000.f, 0.4f / 3.162f, 20, 80},
      {"low, as loud", 100.f, 0.4f, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording r;
    r.audio().PlayOneShot(Tone("hum", 100.f, 0.4f, 2.f));
    for (int i = 0; i < 5; ++i) r.rt.Step();  // before the recording
    r.Run(1);
    r.audio().PlayOneShot(Tone("probe", c.hz, c.amplitude, 0.3f));
    r.Run(30);
    const AudioClipReport p = r.mix.Clip("probe");
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.contested, 1);
    EXPECT_GE(p.medianOver, c.lo);
    EXPECT_LE(p.medianOver, c.hi);
    EXPECT_EQ(p.medianOver, p.lowestOver);
    EXPECT_NEAR(p.rms, c.amplitude / std::sqrt(2.0), 0.02 * c.amplitude + 1e-4);
    EXPECT_EQ(r.mix.Clip("hum").starts, 0) << "it began before the recording";
  }
  Recording alone;
  alone.Run(1);
  alone.audio().PlayOneShot(Tone("probe", 3000.f, 0.1f, 0.3f));
  alone.Run(30);
  EXPECT_EQ(alone.mix.Clip("probe").starts, 1);
  EXPECT_EQ(alone.mix.Clip("probe").contested, 0);
}

// Starts of several clips read together under a pattern, the voices summed past full scale
// come out limited, and the WAV file holds what came out.
TEST(AudioMixTest, PatternsGatherClipsAndTheLoudSumIsRecordedAsHeard) {
  Recording r;
  r.Run(1);
  for (const char* name : {"step0", "step1", "step2"}) r.audio().PlayOneShot(Tone(name, 200.f, 0.6f, 0.2f));
  r.Run(2);
  r.audio().PlayOneShot(Tone("stepper", 200.f, 0.6f, 0.2f));
  r.Run(20);
  EXPECT_EQ(r.mix.Clip("step*").starts, 4);
  EXPECT_EQ(r.mix.Clip("step1").starts, 1);
  EXPECT_EQ(r.mix.Clip("step").starts, 0);
  ASSERT_EQ(r.mix.Clips().size(), 4u);
  EXPECT_EQ(r.mix.Clips().front().clip, "step0");

  const AudioMixStats s = r.mix.Stats();
  EXPECT_NEAR(s.inputPeak, 1.8, 0.05);  // three in step
  EXPECT_LE(s.peak, AudioLimiter::kCeiling);
  EXPECT_GT(s.peak, 0.9);
  EXPECT_EQ(s.clipped, 0);
  EXPECT_NEAR(s.minGain, AudioLimiter::kCeiling / 1.8, 0.02);
  EXPECT_EQ(r.mix.Samples().size(), 23u * 735u);

  test::TempDir dir("bk-mix");
  ASSERT_TRUE(r.mix.WriteWav(dir.File("mix.wav")));
  EXPECT_EQ(std::filesystem::file_size(dir.File("mix.wav")), 44u + 2u * r.mix.Samples().size());
  EXPECT_FALSE(r.mix.WriteWav(dir.File("no/such/folder.wav")));
}

}  // namespace
}  // namespace bk
