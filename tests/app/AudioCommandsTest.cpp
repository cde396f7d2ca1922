// The listening commands: bad lines are refused before anything runs, and the checks fail
// with what they found — a clip that began before the recording, one masked by a louder hum,
// a ratio to a recording that was never made.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/AudioCommands.h"
#include "app/Driver.h"
#include "app/ViewCommands.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DriverFixture.h"

namespace {

// Fills a buffer with a sine wave that starts at phase zero. The length is seconds times the
// sample rate, cut down to a whole number of samples. At 100 Hz, one second holds 100 full cycles,
// so the looped hum joins its own start without a step, which would add a click to the recording.
std::vector<float> Tone(float hz, float amplitude, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * bk::AudioClip::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / bk::AudioClip::kSampleRate);
  return s;
}

// A hum that plays from the start and a tone 30 dB under it at the hum's pitch, switched on
// by the script.
struct AudioCommandsTest : bk::test::DriverFixture {
  void SetUp() override {
    rt.Service<bk::AudioClips>().Add(bk::synth::MakeClip("hum", Tone(100.f, 0.5f, 1.f)));
    // Dividing by 31.6 gives an amplitude of about 0.0158, and 20 * log10(1/31.6) is about -30 dB.
    // That places the tone between the two limits used below: it passes "over -32" and fails "over
    // -6".
    rt.Service<bk::AudioClips>().Add(bk::synth::MakeClip("quiet", Tone(100.f, 0.5f / 31.6f, 0.3f)));
    LoadTestScene([](bk::Runtime& r, bk::Scene&) {
      auto* hum = r.CreateObject("Hum")->AddComponent<bk::AudioSource>();
      hum->SetClip("hum");
      // The hum starts with the scene, before a script can begin recording, and looping keeps it
      // sounding through the whole recording.
      hum->loop = hum->playOnAwake = true;
      bk::GameObject* quiet = r.CreateObject("Quiet");
      auto* q = quiet->AddComponent<bk::AudioSource>();
      q->SetClip("quiet");
      q->playOnAwake = true;
      // Inactive from the start, so playOnAwake has no effect until the script's set-active; the
      // tone then begins inside the recording.
      quiet->SetActive(false);
    });
    bk::RegisterAudioCommands(driver);
    bk::RegisterViewCommands(driver);
  }
  bk::test::TempDir dir{"bk-audio-commands"};
};

TEST_F(AudioCommandsTest, BadLinesAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"expect-audio loud < 1\n", "'loud' is not peak, rms, clipped, rms-ratio or heard"},
      {"expect-audio peak = 1\n", "'=' is not < or >"},
      {"expect-audio rms > x\n", "'x' is not a number"},
      {"expect-audio clipped < 1 2\n", "takes < or > and a number"},
      {"expect-audio rms-ratio a.wav 0.3 0.2\n", "the range 0.3..0.2 is empty"},
      {"expect-audio rms-ratio a.wav 0.3\n", "takes an earlier recording's FILE, LOW and HIGH"},
      {"expect-audio heard hum under 3\n", "takes CLIP, then optionally over DB"},
      {"expect-audio heard hum over loud\n", "'loud' is not a number"},
      {"expect-audio heard\n", "wrong number of arguments"},
      {"audio-record-stop\n", "wrong number of arguments"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    // Exit code 2 stands for a refused script, as opposed to 1 for a check that ran and failed.
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(out.str().find(message), std::string::npos) << out.str();
  }
}

TEST_F(AudioCommandsTest, ChecksSayWhatTheyHeard) {
  // These two runs must come before the recording below. What the driver knows about recordings
  // lasts from one Run to the next, so afterwards neither message would appear.
  EXPECT_EQ(Run("expect-audio rms > 0\n"), 1);
  EXPECT_NE(out.str().find("no audio recording has been stopped yet"), std::string::npos) << out.str();
  EXPECT_EQ(Run("audio-record-stop " + dir.File("x.wav") + "\n"), 1);
  EXPECT_NE(out.str().find("no audio-record-start before this"), std::string::npos) << out.str();

  // Two frames pass with the hum alone, then the tone is switched on. The 30 frames after that are
  // half a second at 60 frames a second, enough for the whole 0.3 s clip.
  const std::string record = "audio-record-start\nframes 2\nset-active //Quiet true\nframes 30\naudio-record-stop " +
                             dir.File("a.wav") + "\n";
  // The ratio check names the file this same script has just written, so the recording is compared
  // with itself and the ratio has to be 1, inside 0.999..1.001.
  ASSERT_EQ(Run(record + "expect-audio heard quiet over -32\nexpect-audio rms-ratio " + dir.File("a.wav") +
                " 0.999 1.001\nexpect-audio clipped < 1\n"),
            0)
      << out.str();
  EXPECT_NE(out.str().find("quiet: 1 started"), std::string::npos) << out.str();
  EXPECT_EQ(Run("expect-audio heard quiet over -6\n"), 1);
  // The message is matched up to the minus sign only, so the test does not depend on the exact
  // level measured.
  EXPECT_NE(out.str().find("quiet stands -"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("expected at least -6 dB"), std::string::npos) << out.str();
  // The hum is audible all through the recording, yet the check fails because it asks for a start
  // within the recording.
  EXPECT_EQ(Run("expect-audio heard hum\n"), 1);
  EXPECT_NE(out.str().find("hum did not start during the last recording"), std::string::npos) << out.str();
  EXPECT_EQ(Run("expect-audio rms-ratio never.wav 0 1\n"), 1);
  EXPECT_NE(out.str().find("no recording was written to never.wav"), std::string::npos) << out.str();
  // Hum and tone together reach at most 0.5 + 0.0158, well under 0.6. The expected text ends at
  // "0.5", so a printed peak with further digits matches too.
  EXPECT_EQ(Run("expect-audio peak > 0.6\n"), 1);
  EXPECT_NE(out.str().find("the last recording's peak is 0.5"), std::string::npos) << out.str();
}

}  // namespace
