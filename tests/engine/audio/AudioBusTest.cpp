// The mix bus and its limiter: what comes out of the speaker for a given picture of voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioSynth.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

constexpr int D = AudioLimiter::kDelay;
constexpr float kTwoPi = 6.2831853f;

std::shared_ptr<const AudioClip> Tone(const char* name, float hz, float amplitude, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(kTwoPi * hz * static_cast<float>(i) / AudioClip::kSampleRate);
  return synth::MakeClip(name, s);
}

std::shared_ptr<const AudioClip> Constant(const char* name, int16_t value, size_t samples) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(samples, value);
  return c;
}

// Sample i is i * step: where a voice stands shows in what comes out.
std::shared_ptr<const AudioClip> Ramp(int samples, int step) {
  auto c = std::make_shared<AudioClip>();
  c->name = "ramp";
  for (int i = 0; i < samples; ++i) c->samples.push_back(static_cast<int16_t>(i * step));
  return c;
}

AudioBusState::Voice V(uint64_t id, std::shared_ptr<const AudioClip> clip, float gain = 1, bool loop = false) {
  AudioBusState::Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.gain = gain;
  v.loop = loop;
  return v;
}

std::vector<float> Render(AudioBus& bus, int count) {
  std::vector<float> out(static_cast<size_t>(count));
  bus.Render(out.data(), count);
  return out;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(AudioLimiterTest, QuietPassesUntouchedAndLoudIsHeldUnderTheCeilingWithoutJumps) {
  AudioLimiter lim;
  std::vector<float> quiet(4000), out;
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.9f * std::sin(0.05f * static_cast<float>(i));
  out = quiet;
  lim.Process(out.data(), static_cast<int>(out.size()));
  for (size_t i = D; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i - D]) << i;

  // Three times too loud for half a second, then quiet again (and a broken sample in it).
  const int loudEnd = AudioClip::kSampleRate / 2, total = 2 * AudioClip::kSampleRate;
  std::vector<float> in(static_cast<size_t>(total)), gains(in.size());
  for (int i = 0; i < total; ++i) in[static_cast<size_t>(i)] = (i < loudEnd ? 3.f : 0.3f) * std::sin(0.05f * static_cast<float>(i));
  in[1000] = std::nanf("");
  out = in;
  AudioLimiter loud;
  loud.Process(out.data(), total, gains.data());
  EXPECT_LE(Peak(out), AudioLimiter::kCeiling);
  EXPECT_GT(Peak(out, 0, static_cast<size_t>(loudEnd)), 0.95f * AudioLimiter::kCeiling) << "limited, not squashed";
  float jump = 0;
  for (size_t i = 1; i < gains.size(); ++i) jump = std::max(jump, std::fabs(gains[i] - gains[i - 1]));
  EXPECT_LE(jump, 1.f / AudioLimiter::kLookahead + 1e-5f) << "the gain ramps, it never steps";
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x); }));
  EXPECT_GT(gains.back(), 0.99f) << "recovered after the loud part";
  EXPECT_LT(gains[static_cast<size_t>(loudEnd) + 2000], 0.9f) << "and slowly: no pumping";
}

// A voice is its clip at its gain, AudioLimiter::kDelay samples late; summed voices too loud
// for the speaker are limited; the volume then scales what comes out, exactly.
TEST(AudioBusTest, VoicesComeOutAtTheirGainAndTheVolumeScalesTheLimitedSum) {
  auto ramp = Ramp(3000, 10);
  AudioBus bus;
  AudioBusState state;
  state.voices = {V(1, ramp, 0.5f)};
  bus.Follow(state);
  const std::vector<float> out = Render(bus, 4000);
  for (int i = 0; i < D; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0.f);
  for (size_t i = 0; i < ramp->samples.size(); ++i)
    ASSERT_FLOAT_EQ(out[i + D], 0.5f * static_cast<float>(ramp->samples[i]) / 32768.f) << i;
  EXPECT_EQ(bus.playing(), 0) << "played out";

  auto tone = Tone("tone", 220.f, 0.8f, 1.f);
  AudioBus full, quarter;
  AudioBusState loud;
  for (uint64_t id = 1; id <= 4; ++id) loud.voices.push_back(V(id, tone));  // summed: 3.2
  full.Follow(loud);
  loud.volume = 0.25f;
  quarter.Follow(loud);
  const std::vector<float> a = Render(full, 30000), b = Render(quarter, 30000);
  EXPECT_LE(Peak(a), AudioLimiter::kCeiling);
  EXPECT_LT(full.limiterGain(), 0.4f);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(b[i], 0.25f * a[i], 1e-6f) << i;

  // A volume moved while playing slides there instead of stepping.
  loud.volume = 1.f;
  quarter.Follow(loud);
  const std::vector<float> c = Render(quarter, AudioBus::kRamp + 1000);
  for (int i = 0; i < AudioBus::kRamp; ++i)
    ASSERT_LE(std::fabs(c[static_cast<size_t>(i)]), (0.25f + 0.75f * static_cast<float>(i + 1) / AudioBus::kRamp) * AudioLimiter::kCeiling + 1e-6f) << i;
  EXPECT_GT(Peak(c, AudioBus::kRamp), 0.9f);
}

TEST(AudioBusTest, StoppedVoicesFadeVoicesAtTheirEndPlayOutAndNothingRestarts) {
  auto tone = Tone("tone", 440.f, 0.5f, 1.f);
  auto shortClip = Constant("short", 8192, 2000);
  AudioBus bus;
  AudioBusState state;
  state.voices = {V(1, tone), V(2, shortClip)};
  bus.Follow(state);
  Render(bus, 1500);
  EXPECT_EQ(bus.playing(), 2);
  state.voices.clear();  // the model let both go: the tone early, the short one near its end
  bus.Follow(state);
  const std::vector<float> out = Render(bus, 4000);
  EXPECT_EQ(bus.playing(), 0);
  // The short clip's last 500 samples come out in full (0.25 each), the tone slides away.
  for (size_t i = D + AudioBus::kRamp; i < D + 500; ++i) ASSERT_NEAR(out[i], 0.25f, 1e-6f) << i;
  EXPECT_EQ(Peak(out, D + 600), 0.f);
  float jump = 0;
  for (size_t i = 1; i < D + AudioBus::kRamp; ++i) jump = std::max(jump, std::fabs(out[i] - out[i - 1]));
  EXPECT_LT(jump, 0.1f) << "no click where the tone stops";

  // A voice the model still lists after its end is not started again, and a looping one wraps.
  auto tick = Constant("tick", 16384, 300);
  state.voices = {V(3, tick), V(4, tick, 1.f, true)};
  bus.Follow(state);
  Render(bus, 1000);
  bus.Follow(state);
  const std::vector<float> later = Render(bus, AudioClip::kSampleRate);
  EXPECT_EQ(bus.playing(), 1);
  for (float x : later) ASSERT_GT(x, 0.45f) << "the loop goes on without a gap";
  for (size_t i = later.size() - 1000; i < later.size(); ++i)
    ASSERT_NEAR(later[i], 0.5f, 1e-3f) << "alone once the limiter let go of the two together";
}

TEST(AudioBusTest, PauseHoldsEveryVoiceWhereItIsAndTheVoiceCountIsBounded) {
  auto ramp = Ramp(5000, 5);
  AudioBus bus;
  AudioBusState state;
  state.voices = {V(1, ramp)};
  bus.Follow(state);
  Render(bus, 1000);
  state.paused = true;
  bus.Follow(state);
  const std::vector<float> paused = Render(bus, 2000);
  EXPECT_EQ(Peak(paused, D), 0.f);
  state.paused = false;
  bus.Follow(state);
  const std::vector<float> resumed = Render(bus, 200);
  EXPECT_FLOAT_EQ(resumed[D], static_cast<float>(ramp->samples[1000]) / 32768.f) << "it goes on where it stopped";

  AudioBus crowded;
  AudioBusState many;
  for (uint64_t id = 1; id <= AudioBus::kMaxVoices + 6; ++id) many.voices.push_back(V(id, ramp, 0.01f));
  crowded.Follow(many);
  EXPECT_EQ(crowded.playing(), AudioBus::kMaxVoices);
}

// The picture of the model: gains before the listener volume, and where a voice new to the
// bus starts for a recorder (the step just run) and for a device (its beginning).
TEST(AudioBusTest, TheModelsVoicesArePicturedBeforeTheListenerVolume) {
  Runtime rt;
  rt.log().SetEcho(false);
  Audio& audio = rt.Service<Audio>();
  audio.SetVolume(0.5f);
  audio.PlayOneShot(Tone("tone", 440.f, 0.5f, 1.f), 0.8f);
  for (int i = 0; i < 3; ++i) rt.Step();
  AudioBusState state;
  const int64_t step = std::llround(Time::kStep * AudioClip::kSampleRate);
  CaptureBusState(audio, step, &state);
  ASSERT_EQ(state.voices.size(), 1u);
  EXPECT_FLOAT_EQ(state.voices[0].gain, 0.8f);
  EXPECT_FLOAT_EQ(state.volume, 0.5f);
  EXPECT_EQ(state.voices[0].startAt, 2 * step);
  CaptureBusState(audio, int64_t{1} << 40, &state);
  EXPECT_EQ(state.voices[0].startAt, 0);
}

}  // namespace
}  // namespace bk
