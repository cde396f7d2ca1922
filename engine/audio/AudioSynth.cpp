// Sound synthesis building blocks.
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

namespace bk::synth {
namespace {
// Builds sounds as float samples and turns them into 16-bit clips. Each recipe takes a silent
// Buffer and fills it sample by sample from TimeAt, shaping sines or filtered Noise with decaying
// exponentials. Most then pass through Normalised, but Groan and Bubbles return raw levels, to be
// layered with MixInto first. MakeClip comes last, since it cuts off whatever exceeds full scale.
// Noise and filter states are local to a call, so equal arguments repeat the same sound.
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

// A 32-bit xorshift step. A zero state would stay zero for good, which is why the constructor
// replaces seed 0 with 1. Dividing by 2^31 and subtracting 1 maps the state to -1..1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.f - 1.f;
}

// The share of the gap to the input that is closed per sample: about 0.025 at 180 Hz, nearer 1 as
// the cutoff rises and more passes through.
LowPass::LowPass(float cutoff) : a_(1.f - std::exp(-kTwoPi * cutoff / kRate)) {}

std::vector<float> Buffer(float seconds) {
  return std::vector<float>(static_cast<size_t>(std::max(0.f, seconds) * kRate), 0.f);
}

std::vector<float> Normalised(std::vector<float> s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  // Silence is left as it is, since there is no peak to divide by.
  if (m > 0)
    for (float& v : s) v *= peak / m;
  // At most a quarter of the length, so the two fades never overlap: 100 samples fade over 25 at
  // each end, and fewer than 4 do not fade.
  const size_t fade = std::min<size_t>(s.size() / 4, 64);
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  return s;
}

// Never lengthens `a`; an offset past its end adds nothing. Sums are not limited here, so they may
// pass full scale until Normalised or MakeClip.
void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds) {
  const size_t off = static_cast<size_t>(std::max(0.f, offsetSeconds) * kRate);
  for (size_t i = 0; i < b.size() && off + i < a.size(); ++i) a[off + i] += b[i];
}

std::vector<float> Shot(const ShotShape& s) {
  std::vector<float> out = Buffer(s.seconds);
  Noise noise(s.seed);
  // The tail is filtered at a quarter of the crack's cutoff and decays at about a third of its
  // rate, so the sound grows duller as it fades.
  LowPass crack(s.cutoff), tail(s.cutoff * 0.25f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeAt(i);
    const float n = noise.Next();
    const float sharp = crack(n) * std::exp(-s.decay * t);
    const float body = tail(n) * std::exp(-s.decay * 0.35f * t) * 0.6f;
    const float f = s.thumpTo + (s.thumpFrom - s.thumpTo) * std::exp(-t * 25.f);
    // The pitch changes with time, so phase is summed step by step; multiplying the current pitch
    // by t would bend it wrongly. From 150 to 50 Hz, the pitch is near 87 Hz after 40 ms.
    phase += kTwoPi * f / kRate;
    const float thump = std::sin(phase) * std::exp(-s.thumpDecay * t) * s.thumpLevel;
    out[i] = sharp + body + thump;
  }
  return Normalised(out);
}

std::vector<float> Blast(float seconds, uint32_t seed) {
  std::vector<float> out = Buffer(seconds);
  Noise noise(seed);
  LowPass rumble(180.f), crack(2500.f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeAt(i);
    const float n = noise.Next();
    // The pitch falls from 85 Hz towards 45 Hz, to about 60 Hz after a sixth of a second.
    phase += kTwoPi * (45.f + 40.f * std::exp(-t * 6.f)) / kRate;
    out[i] = rumble(n) * 3.f * std::exp(-2.2f * t) + crack(n) * std::exp(-14.f * t) +
             std::sin(phase) * 0.8f * std::exp(-3.f * t);
  }
  return Normalised(out);
}

std::vector<float> Bell(float seconds, const std::vector<Partial>& partials) {
  std::vector<float> out = Buffer(seconds);
  for (const Partial& p : partials) {
    const size_t first = static_cast<size_t>(std::max(0.f, p.start) * kRate);
    for (size_t i = first; i < out.size(); ++i) {
      // Time runs from the partial's own start, so it begins at phase zero with its full decay
      // ahead.
      const float t = TimeAt(i - first);
      // Rises over 2.5 ms, so a partial entering in the middle of the sound does not click.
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
    const float t = TimeAt(i);
    out[i] = (std::sin(kTwoPi * hz * t) + lp(noise.Next()) * noiseLevel) * std::exp(-60.f * t);
  }
  return Normalised(out, 0.7f);
}

std::vector<float> Thud(float seconds, float cutoff, uint32_t seed) {
  std::vector<float> out = Buffer(seconds);
  Noise noise(seed);
  // Both filters hear the same noise; the brighter grit dies away almost twice as fast as the
  // thud.
  LowPass lp(cutoff), grit(2200.f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeAt(i);
    const float n = noise.Next();
    out[i] = lp(n) * 2.f * std::exp(-30.f * t) + grit(n) * 0.25f * std::exp(-55.f * t);
  }
  return Normalised(out, 0.6f);
}

std::vector<float> Groan(float seconds, float fromHz, float toHz, uint32_t seed) {
  std::vector<float> out = Buffer(seconds);
  Noise noise(seed);
  LowPass lp(900.f), breath(1500.f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeAt(i), u = t / seconds;
    const float hz = fromHz + (toHz - fromHz) * u + 6.f * std::sin(kTwoPi * 5.5f * t);
    // Phase counts whole cycles here, not radians, so its fraction gives the sawtooth: 2.75
    // becomes 0.5.
    phase += hz / kRate;
    const float saw = 2.f * (phase - std::floor(phase)) - 1.f;
    // Rises over 33 ms and falls to zero at the end, a quarter being left halfway, so the
    // unnormalised result still ends softly.
    const float env = std::min(1.f, t * 30.f) * (1.f - u) * (1.f - u);
    out[i] = lp(saw) * env + breath(noise.Next()) * 0.15f * env;
  }
  return out;
}

std::vector<float> Bubbles(float seconds, int count, uint32_t seed) {
  std::vector<float> out = Buffer(seconds);
  Noise pick(seed);
  for (int b = 0; b < count; ++b) {
    // Maps the noise to 0..1, so a one-second sound starts its bubbles between 0.05 and 0.85 s.
    // The order of the draws matters: swapping start and pitch would change the bubbles of a given
    // seed.
    const float start = 0.05f + (seconds - 0.2f) * (pick.Next() * 0.5f + 0.5f);
    const float base = 350.f + 300.f * (pick.Next() * 0.5f + 0.5f);
    const size_t first = static_cast<size_t>(std::max(0.f, start) * kRate), len = static_cast<size_t>(0.04f * kRate);
    float phase = 0;
    for (size_t i = 0; i < len && first + i < out.size(); ++i) {
      const float t = TimeAt(i);
      // The pitch doubles over the 40 ms of a bubble.
      phase += kTwoPi * base * (1.f + t * 25.f) / kRate;
      out[first + i] += std::sin(phase) * std::exp(-60.f * t) * 0.6f;
    }
  }
  return out;
}

std::vector<float> Sweep(float seconds, float fromHz, float toHz, float square) {
  std::vector<float> out = Buffer(seconds);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeAt(i), u = t / seconds;
    phase += kTwoPi * (fromHz + (toHz - fromHz) * u) / kRate;
    const float s = std::sin(phase);
    // At `square` 0.25 this is three quarters sine and one quarter square wave.
    out[i] = (s * (1.f - square) + (s > 0 ? square : -square)) * std::exp(-4.f * t);
  }
  return Normalised(out, 0.6f);
}

std::vector<float> TwoTone(float seconds, float firstHz, float secondHz, float switchAt) {
  std::vector<float> out = Buffer(seconds);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeAt(i);
    const float hz = t < switchAt ? firstHz : secondHz;
    const float s = std::sin(kTwoPi * hz * t);
    // The first tone holds its level; decay begins only at switchAt.
    out[i] = (s * 0.6f + (s > 0 ? 0.25f : -0.25f)) * std::exp(-7.f * std::max(0.f, t - switchAt));
  }
  return Normalised(out, 0.6f);
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, const std::vector<float>& samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Non-finite samples become silence before the clamp, which would let NaN through to the
    // rounding.
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
    clip->samples[i] = static_cast<int16_t>(std::lround(s * 32767.f));
  }
  return clip;
}

}  // namespace bk::synth
