// Seeded uniform random numbers for all game randomness (one stream per runtime, so a seed
// replays a match). Integer draws come in two flavours because callers differ: a reward roll
// from min to max includes max, an index pick excludes it.
#pragma once

#include <cstdint>

namespace bk {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  // Uniform in [min, max); returns min when max <= min.
  int32_t RangeExclusive(int32_t min, int32_t max);
  // Uniform in [min, max]; returns min when max < min.
  int32_t RangeInclusive(int32_t min, int32_t max);
  // Uniform in [min, max] (float).
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value();
  // A digest of the generator's state (replays compare it; equal states give equal draws).
  uint64_t Fingerprint() const { return state_[0] ^ (state_[1] * 3) ^ (state_[2] * 5) ^ (state_[3] * 7); }

 private:
  uint64_t BoundedBelow(uint64_t bound);  // uniform in [0, bound), bound > 0
  uint64_t state_[4]{};
};

}  // namespace bk
