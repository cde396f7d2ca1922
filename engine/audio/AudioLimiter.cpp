// The look-ahead limiter, sample by sample.
#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace bk {

AudioLimiter::AudioLimiter()
    : releaseCoef_(1.f - std::exp(-1.f / (kReleaseSeconds * static_cast<float>(AudioClip::kSampleRate)))) {
  Reset();
}

void AudioLimiter::Reset() {
  delay_.fill(0.f);
  recent_.fill(1.f);
  recentSum_ = kLookahead;
  minFront_ = minCount_ = 0;
  released_ = gain_ = 1.f;
  at_ = 0;
}

void AudioLimiter::Process(float* samples, int count, float* gains) {
  constexpr int L = kLookahead;
  for (int i = 0; i < count; ++i, ++at_) {
    const float x = samples[i];
    const float a = std::fabs(x);
    // NaN or infinity from a broken clip is silenced rather than passed to the device.
    const float need = !(a <= kCeiling) ? (std::isfinite(a) ? kCeiling / a : 0.f) : 1.f;

    // The window's minimum: drop what left the window, then what the new need undercuts.
    if (minCount_ > 0 && minAt_[static_cast<size_t>(minFront_)] <= at_ - L) {
      minFront_ = (minFront_ + 1) % L;
      --minCount_;
    }
    while (minCount_ > 0 && minValue_[static_cast<size_t>((minFront_ + minCount_ - 1) % L)] >= need) --minCount_;
    const auto back = static_cast<size_t>((minFront_ + minCount_) % L);
    minValue_[back] = need;
    minAt_[back] = at_;
    ++minCount_;
    const float held = minValue_[static_cast<size_t>(minFront_)];

    // Falls at once to what the window needs, recovers slowly; the average over the window
    // then turns the fall into a ramp that is complete when the peak leaves the delay.
    released_ = std::min(held, released_ + (1.f - released_) * releaseCoef_);
    const auto slot = static_cast<size_t>(at_ % L);
    recentSum_ += static_cast<double>(released_) - static_cast<double>(recent_[slot]);
    recent_[slot] = released_;
    gain_ = std::min(1.f, static_cast<float>(recentSum_ / L));

    delay_[slot] = std::isfinite(x) ? x : 0.f;
    const float delayed = delay_[static_cast<size_t>((at_ + 1) % L)];
    // The clamp only catches the rounding of the average (a few parts in ten million).
    samples[i] = std::clamp(delayed * gain_, -kCeiling, kCeiling);
    if (gains) gains[i] = gain_;
  }
}

}  // namespace bk
