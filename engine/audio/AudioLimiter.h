// The mix bus's peak limiter: a look-ahead gain rider that keeps the sum of the voices under a
// ceiling just below full scale, so loud moments get quieter instead of being cut off.
//
// The gain a sample needs (ceiling / |x|, or 1) is held as a minimum over the look-ahead window,
// recovers towards 1 with the release time, and is averaged over the window again; the audio is
// delayed by the window, so the gain has ramped down smoothly (the attack) before the peak
// arrives, and the ceiling holds for every sample. Below the ceiling it does nothing: a single
// loud sound passes untouched, only delayed. Runs in the audio callback: no allocation.
#pragma once

#include <array>
#include <cstdint>

namespace bk {

class AudioLimiter {
 public:
  static constexpr int kLookahead = 128;     // samples at 44.1 kHz: 2.9 ms of attack
  static constexpr int kDelay = kLookahead - 1;  // samples the output lags the input
  static constexpr float kCeiling = 0.944f;  // -0.5 dB of full scale: room for a device's resampling
  static constexpr float kReleaseSeconds = 0.15f;

  AudioLimiter();

  // In place: samples[i] becomes the input of kDelay samples earlier times its gain, which
  // goes to gains[i] when given (1 = untouched).
  void Process(float* samples, int count, float* gains = nullptr);
  void Reset();
  float gain() const { return gain_; }  // the last gain applied

 private:
  float releaseCoef_;
  std::array<float, kLookahead> delay_{};  // the last inputs, oldest at (write + 1)
  // The needed gains of the last kLookahead inputs as a queue whose front is their minimum.
  std::array<float, kLookahead> minValue_{};
  std::array<int64_t, kLookahead> minAt_{};
  int minFront_ = 0;
  int minCount_ = 0;
  std::array<float, kLookahead> recent_{};  // the released gains being averaged
  double recentSum_ = 0;
  float released_ = 1.f;
  float gain_ = 1.f;
  int64_t at_ = 0;  // input samples taken
};

}  // namespace bk
