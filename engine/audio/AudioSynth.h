// The sound synthesiser: deterministic building blocks (fixed noise seeds, no randomness from
// the game's stream) from which a game makes its clips when it starts — filtered noise bursts
// for shots and blasts, decaying partials for bells and chimes, falling voices, sweeps and
// clicks. The engine itself ships no clips; the game's recipes live with its content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace bk::synth {

inline constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

// Fixed-seed white noise, -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();

 private:
  uint32_t state_;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
 public:
  explicit LowPass(float cutoff);
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0;
};

// Silence of that length, and the time of sample i (seconds).
std::vector<float> Buffer(float seconds);
inline float TimeAt(size_t i) { return static_cast<float>(i) / kRate; }
// Scaled to a common peak (so the mix is set by source volumes, not synthesis), with short
// fades at both ends so nothing clicks where a clip starts or is cut.
std::vector<float> Normalised(std::vector<float> samples, float peak = 0.9f);
// `b` mixed into `a` from `offsetSeconds` on (cut at a's end).
void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds);

// A gunshot: a noise crack with a low thump sweeping down under it.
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
std::vector<float> Shot(const ShotShape& shape);
// A long rumble with a crack on top.
std::vector<float> Blast(float seconds, uint32_t seed);
// Decaying partials: bells, dings, chimes.
struct Partial {
  float start;  // seconds
  float hz;
  float level;
  float decay;  // 1/s
};
std::vector<float> Bell(float seconds, const std::vector<Partial>& partials);
// A short tone-and-noise tick.
std::vector<float> Click(float seconds, float hz, uint32_t seed, float noiseLevel);
// A dull low-passed thud (steps, knocks); `cutoff` sets how dull.
std::vector<float> Thud(float seconds, float cutoff, uint32_t seed);
// A falling voice: a buzzy tone sweeping from `fromHz` to `toHz` with a little vibrato (not
// normalised, so it can be mixed).
std::vector<float> Groan(float seconds, float fromHz, float toHz, uint32_t seed);
// Short rising chirps at seeded moments over `seconds`, as bubbles.
std::vector<float> Bubbles(float seconds, int count, uint32_t seed);
// A decaying tone sweep; `square` 0..1 blends a sine into a square wave.
std::vector<float> Sweep(float seconds, float fromHz, float toHz, float square);
// Two tones one after the other (a pickup blip), the second ringing out.
std::vector<float> TwoTone(float seconds, float firstHz, float secondHz, float switchAt);

// A clip of these samples (clamped to -1..1), to share between runtimes.
std::shared_ptr<const AudioClip> MakeClip(std::string name, const std::vector<float>& samples);

}  // namespace bk::synth
