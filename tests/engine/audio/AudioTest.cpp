// The headless mixer: the synthesiser, clips, sources and voices in real time, records of what
// played, the listener volume.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "tests/support/TestSupport.h"

namespace bk {
namespace {

// Clips made for these tests with the synthesiser (the engine ships none); lengths matter.
namespace testclip {
inline constexpr char kHeadshot[] = "ding";   // 0.5 s
inline constexpr char kBombTick[] = "tick";   // 0.06 s
inline constexpr char kDoneChime[] = "chime";
inline constexpr char kCoin[] = "blip";
inline constexpr char kDeath[] = "groan";
inline constexpr char kGrenadeBlast[] = "boom";
inline constexpr char kUiClick[] = "click";
}  // namespace testclip

// Registers the clips under their names, because sources and the point-sound tests look them up by
// name. The durations are part of the tests: the timing checks rely on the bell lasting 0.5 s and
// the tick 0.06 s.
void AddTestClips(AudioClips& clips) {
  clips.Add(synth::MakeClip(testclip::kHeadshot, synth::Bell(0.5f, {{0, 1760.f, 1.f, 9.f}})));
  clips.Add(synth::MakeClip(testclip::kBombTick, synth::Click(0.06f, 2000.f, 1u, 0.4f)));
  clips.Add(synth::MakeClip(testclip::kDoneChime, synth::Bell(1.1f, {{0, 1047.f, 1.f, 4.f}})));
  clips.Add(synth::MakeClip(testclip::kCoin, synth::TwoTone(0.35f, 988.f, 1319.f, 0.08f)));
  clips.Add(synth::MakeClip(testclip::kDeath, synth::Normalised(synth::Groan(0.9f, 230.f, 85.f, 2u))));
  clips.Add(synth::MakeClip(testclip::kGrenadeBlast, synth::Blast(1.6f, 3u)));
  clips.Add(synth::MakeClip(testclip::kUiClick, synth::Click(0.04f, 1500.f, 4u, 0.6f)));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.log().SetEcho(false);
    AddTestClips(rt.Service<AudioClips>());
  }
  Audio& audio() { return rt.Service<Audio>(); }
  // Puts a new source on its own "Speaker" object, the name the play record is checked against.
  // The clip check is an EXPECT because gtest's fatal ASSERT macros only work in functions
  // returning void.
  AudioSource* Source(const char* clip) {
    auto* s = rt.CreateObject("Speaker")->AddComponent<AudioSource>();
    EXPECT_TRUE(s->SetClip(clip));
    return s;
  }
  // Steps until `seconds` of real time have passed.
  void Run(double seconds) { bk::test::RunSeconds(rt, seconds); }
  Runtime rt;
};

// The synthesiser's blocks: the asked length, a common peak, the same samples every time.
TEST(AudioSynthTest, BlocksAreAudibleOfTheirLengthAndDeterministic) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    float seconds;
  };
  const Case cases[] = {
      {"shot", synth::Shot({0.4f, 16.f, 5000.f, 220.f, 80.f, 12.f, 0.8f, 7u}), 0.4f},
      {"blast", synth::Blast(1.6f, 7u), 1.6f},
      {"bell", synth::Bell(0.5f, {{0, 1760.f, 1.f, 9.f}}), 0.5f},
      {"click", synth::Click(0.06f, 2000.f, 7u, 0.4f), 0.06f},
      {"thud", synth::Thud(0.14f, 500.f, 7u), 0.14f},
      {"groan", synth::Normalised(synth::Groan(0.9f, 230.f, 85.f, 7u)), 0.9f},
      {"sweep", synth::Sweep(0.22f, 600.f, 1300.f, 0.f), 0.22f},
      {"two tones", synth::TwoTone(0.35f, 988.f, 1319.f, 0.08f), 0.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = synth::MakeClip(c.what, c.samples);
    // A millisecond of slack allows for the length being rounded to whole samples.
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
    int peak = 0;
    // Takes the absolute value so that a negative swing counts as much as a positive one. The
    // threshold below is a little under a third of the 16-bit full scale.
    for (int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 10000) << "nearly silent";
    EXPECT_EQ(clip->samples.front(), 0) << "faded in";
  }
  // The last argument decides the samples: equal values give identical blocks, and changing only
  // that value gives a different one.
  EXPECT_EQ(synth::Blast(1.f, 3u), synth::Blast(1.f, 3u));
  EXPECT_NE(synth::Blast(1.f, 3u), synth::Blast(1.f, 4u));
  // Uses a fresh Runtime that AddTestClips has never touched, so any name found here would come
  // from the engine itself.
  EXPECT_TRUE(Runtime().Service<AudioClips>().Names().empty()) << "the engine ships no clips";
}

TEST_F(AudioTest, PlayRecordsAndLastsTheClipInRealTime) {
  AudioSource* src = Source(testclip::kHeadshot);  // 0.5 s
  src->volume = 0.8f;
  // One step before playing makes the record's frame number 1, which is checked below.
  rt.Step();
  src->Play();
  ASSERT_EQ(audio().Played().size(), 1u);
  // Refers into the record list, so it is read before the later Play calls add to that list.
  const AudioPlayRecord& rec = audio().Played().back();
  EXPECT_EQ(rec.clip, testclip::kHeadshot);
  EXPECT_FLOAT_EQ(rec.volume, 0.8f);
  EXPECT_EQ(rec.frame, 1);
  EXPECT_EQ(rec.object, "Speaker");
  EXPECT_FALSE(rec.oneShot);
  rt.Service<bk::TimeScaleOwner>().Request("test", 0);  // game time stops, sound does not
  // The two runs bracket the clip's 0.5 s: still playing at 0.45 s, finished by 0.55 s. The zero
  // time scale stays requested for the rest of the test.
  Run(0.45);
  EXPECT_TRUE(src->isPlaying());
  Run(0.1);
  EXPECT_FALSE(src->isPlaying());

  src->loop = true;
  src->Play();
  // Six times the clip's length, so only looping can keep the source playing.
  Run(3);
  EXPECT_TRUE(src->isPlaying());
  src->PlayOneShot(testclip::kBombTick, 0.5f);
  // The one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(audio().Played().back().volume, 0.4f);
  EXPECT_TRUE(audio().Played().back().oneShot);
  // The one-shot sounds beside the looping voice instead of replacing it. No time has passed since
  // it began, so even the 0.06 s tick is still there.
  EXPECT_EQ(audio().Voices().size(), 2u);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio().Voices().empty()) << "Stop ends the one-shots too";
  // Counts the two Play calls. The loop's repeats add no records, and the one-shot used another
  // clip.
  EXPECT_EQ(audio().CountPlayed(testclip::kHeadshot), 2);
}

TEST_F(AudioTest, OnlyLiveSourcesSound) {
  AudioSource* src = Source(testclip::kDoneChime);
  src->loop = true;
  src->Play();
  src->gameObject().SetActive(false);
  EXPECT_TRUE(audio().Voices().empty()) << "deactivating stops it";
  // Playing on an inactive object adds no voice and logs the reason.
  src->Play();
  EXPECT_TRUE(audio().Voices().empty());
  EXPECT_TRUE(rt.log().Contains("disabled or inactive"));
  src->gameObject().SetActive(true);
  src->Play();
  // Leaves a looping voice and a one-shot sounding, so the destruction below has to end both
  // kinds.
  src->PlayOneShot(testclip::kCoin);
  rt.Destroy(&src->gameObject());
  // The voices are checked after a step, so the test does not require them to end inside Destroy
  // itself.
  rt.Step();
  EXPECT_TRUE(audio().Voices().empty()) << "destroying stops it";

  auto* silent = rt.CreateObject("NoClip")->AddComponent<AudioSource>();
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
  EXPECT_FALSE(silent->SetClip("no_such_clip"));
  EXPECT_TRUE(rt.log().Contains("no_such_clip"));
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndScalesEveryGain) {
  struct Case {
    float set, want;
  };
  // The cases share one Audio and run in order, so NaN arrives while the volume is 1 and leaves it
  // reading 1. The last case sets the 0.25 that scales the gains below.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{2, 1}, Case{std::nanf(""), 1}, Case{0.25f, 0.25f}}) {
    audio().SetVolume(c.set);
    EXPECT_EQ(audio().volume(), c.want) << c.set;
  }
  AudioSource* src = Source(testclip::kDeath);
  src->volume = 0.8f;
  src->Play();
  // Source volume times listener volume: 0.8 * 0.25 = 0.2. The record keeps this product as its
  // gain.
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().front()), 0.2f);
  EXPECT_FLOAT_EQ(audio().Played().back().gain, 0.2f);
  src->volume = 7;  // clamped when used
  // The voice started at 0.8 but follows the source's present volume: 7 counts as 1, and 1 * 0.25
  // = 0.25.
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().front()), 0.25f);
  src->mute = true;
  // Muting silences the voice without removing it, so front() still has an element to return.
  EXPECT_EQ(audio().Gain(audio().Voices().front()), 0.f);
}

TEST_F(AudioTest, DistanceFromTheCameraAttenuatesSpatialSounds) {
  GameObject* cam = rt.CreateObject("Cam");
  // The tag marks the camera that distances are measured from. It is never moved, so the z
  // coordinates used below are the distances.
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  AudioSource* src = Source(testclip::kGrenadeBlast);
  src->transform().localPosition = {0, 0, 10};
  src->Play();
  const AudioVoice& v = audio().Voices().front();
  EXPECT_FLOAT_EQ(audio().Gain(v), 1.f) << "2D by default";
  src->spatialBlend = 1;
  // Fully spatial, the gain is one over the distance: 1 / 10.
  EXPECT_FLOAT_EQ(audio().Gain(v), 0.1f);
  src->spatialBlend = 0.5f;
  // Halfway between the flat gain and the spatial one: 0.5 * 1 + 0.5 * 0.1 = 0.55.
  EXPECT_FLOAT_EQ(audio().Gain(v), 0.55f);
  audio().PlayClipAtPoint(rt.Service<AudioClips>().Find(testclip::kCoin), {0, 0, 4});
  // A clip played at a point is spatial without setting a blend: 1 / 4 at distance 4.
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().back()), 0.25f);
  // A loud sound carries: full out to its own distance, then falling the same way.
  audio().PlayClipAtPoint(rt.Service<AudioClips>().Find(testclip::kGrenadeBlast), {0, 0, 8}, 1.f, 10.f);
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().back()), 1.f);
  audio().PlayClipAtPoint(rt.Service<AudioClips>().Find(testclip::kGrenadeBlast), {0, 0, 20}, 1.f, 10.f);
  // Beyond the full-volume distance the gain is that distance over the actual one: 10 / 20. The
  // previous sound, 8 away, was still within its 10.
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().back()), 0.5f);
}

TEST_F(AudioTest, PauseHoldsVoicesAndRecordsStayBounded) {
  audio().PlayOneShot(testclip::kBombTick);
  audio().SetPaused(true);
  // Far longer than the 0.06 s tick, so the voice survives only because pausing holds its
  // position. After resuming, 0.1 s is enough to finish it.
  Run(1);
  EXPECT_EQ(audio().Voices().size(), 1u);
  audio().SetPaused(false);
  Run(0.1);
  EXPECT_TRUE(audio().Voices().empty());
  // With the earlier tick this makes kMaxRecords + 11 plays, so the tick's record must be among
  // the 11 dropped, and a click is at the front.
  for (size_t i = 0; i < Audio::kMaxRecords + 10; ++i) audio().PlayOneShot(testclip::kUiClick);
  EXPECT_EQ(audio().Played().size(), Audio::kMaxRecords);
  EXPECT_EQ(audio().Played().front().clip, testclip::kUiClick) << "the oldest went first";
  // A null clip plays nothing and returns 0.
  EXPECT_EQ(audio().PlayOneShot(std::shared_ptr<const AudioClip>()), 0u);
}

TEST(AudioClipsTest, RefusesEmptyClipsAndClipsFloatSamples) {
  Runtime rt;
  rt.log().SetEcho(false);
  AudioClips& clips = rt.Service<AudioClips>();
  // An empty name and an empty sample list are each refused with a null result.
  EXPECT_EQ(clips.Add("", {1, 2}), nullptr);
  EXPECT_EQ(clips.Add("empty", {}), nullptr);
  auto loud = clips.AddFloat("loud", {2.f, -3.f, std::nanf(""), 0.5f});
  ASSERT_NE(loud, nullptr);
  // 2 and -3 clamp to full scale, which is symmetric, so the lowest value is -32767. NaN becomes
  // silence, and 0.5 * 32767 = 16383.5 rounds to 16384.
  EXPECT_EQ(loud->samples, (std::vector<int16_t>{32767, -32767, 0, 16384}));
  EXPECT_TRUE(clips.Has("loud"));
}

}  // namespace
}  // namespace bk
