// Sound synthesis: filtered noise bursts for shots and blasts, decaying sines for bells and
// chimes, pitch sweeps for voices.
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"

namespace bk {
namespace {

// Builds the standard sounds from formulas. The recipes write oscillators and filtered noise into
// a zeroed float buffer, and Normalised brings the finished mix to a set peak. Synthesize runs the
// recipes, rounds the results to 16 bits and names the clips, and SynthesizeStandardClips
// registers them. Noise seeds are constants or derived from the variant number, so the number and
// order of noise draws are part of how a sound turns out.
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;

// Fixed-seed noise so every run synthesises the same samples.
class Noise {
 public:
  // Zero must be avoided: shifting and xoring it gives zero for ever, so the noise would be
  // constant.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state onto 0..2, and subtracting 1 centres it. A state of
    // 2^31 gives 0.
    return static_cast<float>(state_) / 2147483648.f - 1.f;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
 public:
  // The coefficient is the share of the gap to the input closed per sample: 3500 Hz gives about
  // 0.39 and 180 Hz about 0.025, so a lower cutoff smooths more.
  explicit LowPass(float cutoff) : a_(1.f - std::exp(-kTwoPi * cutoff / kRate)) {}
  // The output carries over to the next call, so samples must be fed in order and each signal
  // needs a filter of its own.
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0;
};

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.f); }
float T(size_t i) { return static_cast<float>(i) / kRate; }

// Scales to a common peak so the mix levels are set by source volumes, not by synthesis.
std::vector<float> Normalised(std::vector<float> s, float peak = 0.9f) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  // A silent buffer has no peak to scale by and is left as it is, avoiding a division by zero.
  if (m > 0)
    for (float& v : s) v *= peak / m;
  // Short fades at both ends: no clicks where the clip starts or is cut.
  const size_t fade = std::min<size_t>(s.size() / 4, 64);
  // At most 64 samples, about 1.5 ms, and never more than a quarter of the clip, so the two fades
  // cannot overlap. The gain starts at 0, which makes the first and last samples exactly zero.
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  return s;
}

// Filled by position in Synthesize, so the field order matters. A decay of 22 means the level
// falls to about 37% in 1/22 s, or 45 ms.
struct ShotShape {
  float seconds;
  float decay;       // 1/s of the noise crack
  float cutoff;      // Hz of the crack's low-pass
  float thumpFrom;   // Hz, the body's pitch sweep
  float thumpTo;
  float thumpDecay;  // 1/s
  float thumpLevel;
  uint32_t seed;
};

std::vector<float> Shot(const ShotShape& s) {
  std::vector<float> out = Buffer(s.seconds);
  Noise noise(s.seed);
  // The tail is filtered at a quarter of the crack's cutoff, so a 3500 Hz crack has an 875 Hz tail
  // beneath it.
  LowPass crack(s.cutoff), tail(s.cutoff * 0.25f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i);
    const float n = noise.Next();
    const float sharp = crack(n) * std::exp(-s.decay * t);
    // The body fades at 35% of the crack's rate, so it is still heard once the sharp start has
    // gone.
    const float body = tail(n) * std::exp(-s.decay * 0.35f * t) * 0.6f;
    const float f = s.thumpTo + (s.thumpFrom - s.thumpTo) * std::exp(-t * 25.f);
    // Phase is summed sample by sample because the frequency keeps changing; sin(2 * pi * f * t)
    // with a moving f would not give the intended pitch.
    phase += kTwoPi * f / kRate;
    const float thump = std::sin(phase) * std::exp(-s.thumpDecay * t) * s.thumpLevel;
    out[i] = sharp + body + thump;
  }
  return Normalised(out);
}

std::vector<float> Blast() {
  std::vector<float> out = Buffer(1.6f);
  Noise noise(0xB1A57u);
  LowPass rumble(180.f), crack(2500.f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i);
    const float n = noise.Next();
    // The pitch falls from 85 Hz at the start towards 45 Hz.
    phase += kTwoPi * (45.f + 40.f * std::exp(-t * 6.f)) / kRate;
    // The 180 Hz filter removes much of the noise's level, so the rumble is boosted by 3 to stand
    // beside the brief crack and the sine.
    out[i] = rumble(n) * 3.f * std::exp(-2.2f * t) + crack(n) * std::exp(-14.f * t) +
             std::sin(phase) * 0.8f * std::exp(-3.f * t);
  }
  return Normalised(out);
}

// Decaying partials: bells, dings, chimes. Each entry: start (s), Hz, level, decay (1/s).
struct Partial {
  float start, hz, level, decay;
};
std::vector<float> Bell(float seconds, const std::vector<Partial>& partials) {
  std::vector<float> out = Buffer(seconds);
  for (const Partial& p : partials) {
    const size_t first = static_cast<size_t>(p.start * kRate);
    for (size_t i = first; i < out.size(); ++i) {
      // Time counts from the partial's own start, so a late note gets a full attack and decay. One
      // starting past the end of the buffer adds nothing.
      const float t = T(i - first);
      // Rises to full level over 2.5 ms.
      const float attack = std::min(1.f, t * 400.f);
      out[i] += std::sin(kTwoPi * p.hz * t) * p.level * attack * std::exp(-p.decay * t);
    }
  }
  return Normalised(out);
}

std::vector<float> Click(float seconds, float hz, uint32_t seed, float noiseLevel) {
  std::vector<float> out = Buffer(seconds);
  Noise noise(seed);
  LowPass lp(4000.f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i);
    out[i] = (std::sin(kTwoPi * hz * t) + lp(noise.Next()) * noiseLevel) * std::exp(-60.f * t);
  }
  return Normalised(out, 0.7f);
}

std::vector<float> Footstep(int variant) {
  std::vector<float> out = Buffer(0.14f);
  // Each variant has its own noise and a slightly brighter filter: variant 2 is cut at 680 Hz,
  // variant 0 at 500 Hz.
  Noise noise(0xF007u + static_cast<uint32_t>(variant) * 7919u);
  LowPass lp(500.f + 90.f * static_cast<float>(variant));
  LowPass grit(2200.f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i);
    const float n = noise.Next();
    out[i] = lp(n) * 2.f * std::exp(-30.f * t) + grit(n) * 0.25f * std::exp(-55.f * t);
  }
  return Normalised(out, 0.6f);
}

// A falling voice: a buzzy tone sweeping from `fromHz` to `toHz` with a little vibrato.
std::vector<float> Groan(float seconds, float fromHz, float toHz, uint32_t seed) {
  std::vector<float> out = Buffer(seconds);
  Noise noise(seed);
  LowPass lp(900.f), breath(1500.f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i), u = t / seconds;
    const float hz = fromHz + (toHz - fromHz) * u + 6.f * std::sin(kTwoPi * 5.5f * t);
    // Phase counts cycles here, not radians, so its fractional part gives the sawtooth directly.
    phase += hz / kRate;
    const float saw = 2.f * (phase - std::floor(phase)) - 1.f;
    // A rise of about 33 ms, then a squared fall that reaches zero at the end of the clip.
    const float env = std::min(1.f, t * 30.f) * (1.f - u) * (1.f - u);
    out[i] = lp(saw) * env + breath(noise.Next()) * 0.15f * env;
  }
  // Returned without levelling, so that callers can mix more into it and normalise once.
  return out;
}

std::vector<float> Death() { return Normalised(Groan(0.9f, 230.f, 85.f, 0xDEAD1u)); }

std::vector<float> DeathDrown() {
  std::vector<float> out = Groan(1.5f, 180.f, 70.f, 0xDEAD2u);
  for (float& v : out) v *= 0.5f;
  // Bubbles: short rising sine chirps at fixed pseudo-random moments.
  Noise pick(0xB0BB1Eu);
  LowPass murk(400.f);
  Noise water(0x3A7E5u);
  for (int b = 0; b < 18; ++b) {
    // The noise is remapped to 0..1, placing starts between 0.05 and 1.35 s and base pitches
    // between 350 and 650 Hz.
    const float start = 0.05f + 1.3f * (pick.Next() * 0.5f + 0.5f);
    const float base = 350.f + 300.f * (pick.Next() * 0.5f + 0.5f);
    const size_t first = static_cast<size_t>(start * kRate), len = static_cast<size_t>(0.04f * kRate);
    float phase = 0;
    for (size_t i = 0; i < len && first + i < out.size(); ++i) {
      const float t = T(i);
      // The factor grows from 1 to 2 over the 40 ms bubble, so its pitch rises by an octave.
      phase += kTwoPi * base * (1.f + t * 25.f) / kRate;
      out[first + i] += std::sin(phase) * std::exp(-60.f * t) * 0.6f;
    }
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] += murk(water.Next()) * 0.6f * std::exp(-1.2f * T(i));
  return Normalised(out);
}

std::vector<float> Sweep(float seconds, float fromHz, float toHz, float square) {
  std::vector<float> out = Buffer(seconds);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i), u = t / seconds;
    phase += kTwoPi * (fromHz + (toHz - fromHz) * u) / kRate;
    const float s = std::sin(phase);
    // A square of 0 keeps the pure sine and 1 gives a full square wave; values between blend the
    // two.
    out[i] = (s * (1.f - square) + (s > 0 ? square : -square)) * std::exp(-4.f * t);
  }
  return Normalised(out, 0.6f);
}

std::vector<float> Coin() {
  std::vector<float> out = Buffer(0.35f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = T(i);
    const float hz = t < 0.08f ? 988.f : 1319.f;
    const float s = std::sin(kTwoPi * hz * t);
    // The first note holds its level for 0.08 s; the decay begins with the second.
    out[i] = (s * 0.6f + (s > 0 ? 0.25f : -0.25f)) * std::exp(-7.f * std::max(0.f, t - 0.08f));
  }
  return Normalised(out, 0.6f);
}

std::vector<float> Reload() {
  std::vector<float> out = Buffer(0.45f);
  const std::vector<float> a = Click(0.08f, 1300.f, 0x5E1u, 1.2f), b = Click(0.1f, 900.f, 0x5E2u, 1.5f);
  for (size_t i = 0; i < a.size(); ++i) out[i] += a[i];
  const size_t off = static_cast<size_t>(0.28f * kRate);
  // The second click starts at 0.28 s and lasts 0.1 s, so it ends inside the 0.45 s buffer.
  for (size_t i = 0; i < b.size() && off + i < out.size(); ++i) out[off + i] += b[i];
  return Normalised(out, 0.7f);
}

std::vector<float> Hurt() {
  std::vector<float> out = Groan(0.3f, 200.f, 150.f, 0x4C27u);
  return Normalised(out, 0.7f);
}

}  // namespace

std::string ShotClipName(std::string_view weaponClass) {
  std::string c(weaponClass);
  // Going through unsigned char matters because std::tolower is undefined for negative char
  // values.
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (c == "pistol") return clips::kShotPistol;
  if (c == "smg") return clips::kShotSmg;
  if (c == "heavy") return clips::kShotHeavy;
  if (c == "sniper") return clips::kShotSniper;
  if (c == "shotgun") return clips::kShotShotgun;
  return clips::kShotRifle;
}

std::string FootstepClipName(int variant) {
  // In C++ -1 % n is -1, so n is added and the remainder taken again: variant -1 becomes n - 1,
  // and any int names an existing footstep.
  const int v = ((variant % clips::kFootstepVariants) + clips::kFootstepVariants) % clips::kFootstepVariants;
  return std::string(clips::kFootstep) + std::to_string(v);
}

namespace {

std::vector<std::shared_ptr<const AudioClip>> Synthesize() {
  std::vector<std::shared_ptr<const AudioClip>> out;
  struct Adder {
    std::vector<std::shared_ptr<const AudioClip>>& out;
    void AddFloat(std::string name, const std::vector<float>& s) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = std::move(name);
      clip->samples.resize(s.size());
      for (size_t i = 0; i < s.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.f, 1.f) * 32767.f));
      out.push_back(std::move(clip));
    }
  } c{out};
  //                         seconds decay cutoff thumpFrom thumpTo thumpDecay level seed
  c.AddFloat(clips::kShotPistol, Shot({0.30f, 22.f, 3500.f, 260.f, 110.f, 18.f, 0.7f, 0x5101u}));
  c.AddFloat(clips::kShotSmg, Shot({0.18f, 34.f, 4500.f, 300.f, 140.f, 28.f, 0.5f, 0x5102u}));
  c.AddFloat(clips::kShotRifle, Shot({0.40f, 16.f, 5000.f, 220.f, 80.f, 12.f, 0.8f, 0x5103u}));
  c.AddFloat(clips::kShotHeavy, Shot({0.45f, 13.f, 2500.f, 160.f, 55.f, 9.f, 1.1f, 0x5104u}));
  c.AddFloat(clips::kShotSniper, Shot({0.90f, 9.f, 6500.f, 200.f, 60.f, 5.f, 1.0f, 0x5105u}));
  c.AddFloat(clips::kShotShotgun, Shot({0.55f, 10.f, 1800.f, 140.f, 50.f, 8.f, 1.2f, 0x5106u}));
  c.AddFloat(clips::kGrenadeBlast, Blast());
  c.AddFloat(clips::kHeadshot, Bell(0.5f, {{0, 1760.f, 1.f, 9.f}, {0, 2640.f, 0.5f, 12.f}, {0, 4400.f, 0.2f, 20.f}}));
  c.AddFloat(clips::kBombTick, Click(0.06f, 2000.f, 0x71C4u, 0.4f));
  // Three notes enter 0.12 s apart; the 3136 Hz partial starts with the last one, an octave above
  // it.
  c.AddFloat(clips::kDoneChime, Bell(1.1f, {{0.f, 1047.f, 1.f, 4.f}, {0.12f, 1319.f, 1.f, 4.f}, {0.24f, 1568.f, 1.f, 3.f},
                                            {0.24f, 3136.f, 0.2f, 6.f}}));
  // Uses the same naming function as callers do, so the registered names and the requested ones
  // agree.
  for (int v = 0; v < clips::kFootstepVariants; ++v) c.AddFloat(FootstepClipName(v), Footstep(v));
  c.AddFloat(clips::kDeath, Death());
  c.AddFloat(clips::kDeathDrown, DeathDrown());
  c.AddFloat(clips::kReload, Reload());
  c.AddFloat(clips::kDryFire, Click(0.05f, 700.f, 0xD27u, 1.5f));
  c.AddFloat(clips::kPickup, Sweep(0.22f, 600.f, 1300.f, 0.f));
  c.AddFloat(clips::kCoin, Coin());
  c.AddFloat(clips::kUiClick, Click(0.04f, 1500.f, 0xC11Cu, 0.6f));
  c.AddFloat(clips::kHurt, Hurt());
  return out;
}

}  // namespace

void SynthesizeStandardClips(AudioClips& clips) {
  // Synthesis runs once per process, on the first call. Later registries share the same clip
  // objects, which works because they are const.
  static const std::vector<std::shared_ptr<const AudioClip>> standard = Synthesize();
  for (const auto& clip : standard) clips.Add(clip);
}

}  // namespace bk
