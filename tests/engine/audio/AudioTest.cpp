// The headless mixer: synthesised clips, sources and voices in real time, records of what
// played, the listener volume.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestSupport.h"

namespace bk {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { rt.log().SetEcho(false); }
  Audio& audio() { return rt.Service<Audio>(); }
  AudioSource* Source(const char* clip) {
    auto* s = rt.CreateObject("Speaker")->AddComponent<AudioSource>();
    EXPECT_TRUE(s->SetClip(clip));
    return s;
  }
  // Steps until `seconds` of real time have passed.
  void Run(double seconds) { bk::test::RunSeconds(rt, seconds); }
  Runtime rt;
};

TEST_F(AudioTest, StandardClipsExistAndAreAudible) {
  AudioClips& clips = rt.Service<AudioClips>();
  const std::vector<std::string> expected = {
      clips::kShotPistol, clips::kShotSmg,  clips::kShotRifle, clips::kShotHeavy, clips::kShotSniper,
      clips::kShotShotgun, clips::kGrenadeBlast, clips::kHeadshot, clips::kBombTick, clips::kDoneChime,
      FootstepClipName(0), FootstepClipName(3), clips::kDeath, clips::kDeathDrown};
  for (const std::string& name : expected) {
    auto clip = clips.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.03) << name;
    EXPECT_LT(clip->length(), 2.0) << name;
    int peak = 0;
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 10000) << name << " is nearly silent";
  }
  EXPECT_NE(clips.Find(clips::kDeath)->samples, clips.Find(clips::kDeathDrown)->samples);
  struct Case {
    const char* weaponClass;
    const char* clip;
  };
  for (const Case& c : {Case{"Pistol", clips::kShotPistol}, Case{"SMG", clips::kShotSmg}, Case{"heavy", clips::kShotHeavy},
                        Case{"sniper", clips::kShotSniper}, Case{"shotgun", clips::kShotShotgun},
                        Case{"laser", clips::kShotRifle}})
    EXPECT_EQ(ShotClipName(c.weaponClass), c.clip) << c.weaponClass;
  EXPECT_EQ(FootstepClipName(-1), "footstep3");
}

TEST_F(AudioTest, PlayRecordsAndLastsTheClipInRealTime) {
  AudioSource* src = Source(clips::kHeadshot);  // 0.5 s
  src->volume = 0.8f;
  rt.Step();
  src->Play();
  ASSERT_EQ(audio().Played().size(), 1u);
  const AudioPlayRecord& rec = audio().Played().back();
  EXPECT_EQ(rec.clip, clips::kHeadshot);
  EXPECT_FLOAT_EQ(rec.volume, 0.8f);
  EXPECT_EQ(rec.frame, 1);
  EXPECT_EQ(rec.object, "Speaker");
  EXPECT_FALSE(rec.oneShot);
  rt.SetTimeScale(0);  // game time stops, sound does not
  Run(0.45);
  EXPECT_TRUE(src->isPlaying());
  Run(0.1);
  EXPECT_FALSE(src->isPlaying());

  src->loop = true;
  src->Play();
  Run(3);
  EXPECT_TRUE(src->isPlaying());
  src->PlayOneShot(clips::kBombTick, 0.5f);
  EXPECT_FLOAT_EQ(audio().Played().back().volume, 0.4f);
  EXPECT_TRUE(audio().Played().back().oneShot);
  EXPECT_EQ(audio().Voices().size(), 2u);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio().Voices().empty()) << "Stop ends the one-shots too";
  EXPECT_EQ(audio().CountPlayed(clips::kHeadshot), 2);
}

TEST_F(AudioTest, OnlyLiveSourcesSound) {
  AudioSource* src = Source(clips::kDoneChime);
  src->loop = true;
  src->Play();
  src->gameObject().SetActive(false);
  EXPECT_TRUE(audio().Voices().empty()) << "deactivating stops it";
  src->Play();
  EXPECT_TRUE(audio().Voices().empty());
  EXPECT_TRUE(rt.log().Contains("disabled or inactive"));
  src->gameObject().SetActive(true);
  src->Play();
  src->PlayOneShot(clips::kCoin);
  rt.Destroy(&src->gameObject());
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
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{2, 1}, Case{std::nanf(""), 1}, Case{0.25f, 0.25f}}) {
    audio().SetVolume(c.set);
    EXPECT_EQ(audio().volume(), c.want) << c.set;
  }
  AudioSource* src = Source(clips::kDeath);
  src->volume = 0.8f;
  src->Play();
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().front()), 0.2f);
  EXPECT_FLOAT_EQ(audio().Played().back().gain, 0.2f);
  src->volume = 7;  // clamped when used
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().front()), 0.25f);
  src->mute = true;
  EXPECT_EQ(audio().Gain(audio().Voices().front()), 0.f);
}

TEST_F(AudioTest, DistanceFromTheCameraAttenuatesSpatialSounds) {
  GameObject* cam = rt.CreateObject("Cam");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  AudioSource* src = Source(clips::kGrenadeBlast);
  src->transform().localPosition = {0, 0, 10};
  src->Play();
  const AudioVoice& v = audio().Voices().front();
  EXPECT_FLOAT_EQ(audio().Gain(v), 1.f) << "2D by default";
  src->spatialBlend = 1;
  EXPECT_FLOAT_EQ(audio().Gain(v), 0.1f);
  src->spatialBlend = 0.5f;
  EXPECT_FLOAT_EQ(audio().Gain(v), 0.55f);
  audio().PlayClipAtPoint(rt.Service<AudioClips>().Find(clips::kCoin), {0, 0, 4});
  EXPECT_FLOAT_EQ(audio().Gain(audio().Voices().back()), 0.25f);
}

TEST_F(AudioTest, PauseHoldsVoicesAndRecordsStayBounded) {
  audio().PlayOneShot(clips::kBombTick);
  audio().SetPaused(true);
  Run(1);
  EXPECT_EQ(audio().Voices().size(), 1u);
  audio().SetPaused(false);
  Run(0.1);
  EXPECT_TRUE(audio().Voices().empty());
  for (size_t i = 0; i < Audio::kMaxRecords + 10; ++i) audio().PlayOneShot(clips::kUiClick);
  EXPECT_EQ(audio().Played().size(), Audio::kMaxRecords);
  EXPECT_EQ(audio().Played().front().clip, clips::kUiClick) << "the oldest went first";
  EXPECT_EQ(audio().PlayOneShot(std::shared_ptr<const AudioClip>()), 0u);
}

TEST(AudioClipsTest, RefusesEmptyClipsAndClipsFloatSamples) {
  Runtime rt;
  rt.log().SetEcho(false);
  AudioClips& clips = rt.Service<AudioClips>();
  EXPECT_EQ(clips.Add("", {1, 2}), nullptr);
  EXPECT_EQ(clips.Add("empty", {}), nullptr);
  auto loud = clips.AddFloat("loud", {2.f, -3.f, std::nanf(""), 0.5f});
  ASSERT_NE(loud, nullptr);
  EXPECT_EQ(loud->samples, (std::vector<int16_t>{32767, -32767, 0, 16384}));
  EXPECT_TRUE(clips.Has("loud"));
}

}  // namespace
}  // namespace bk
