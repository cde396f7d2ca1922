// xoshiro256** seeded through splitmix64: fast, well distributed and identical on every
// platform (std distributions are not specified bit-for-bit across standard libraries).
#include "engine/core/Random.h"

namespace bk {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// SplitMix advances the local seed copy by reference, so the four words come from different
// inputs. Its mixing is one-to-one, so at most one word is zero and the state never becomes all
// zero, which would make NextU64 return 0 forever.
void Random::Seed(uint64_t seed) {
  for (auto& s : state_) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

uint64_t Random::BoundedBelow(uint64_t bound) {
  // Rejection sampling keeps the draw exactly uniform.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  // For bound 6, UINT64_MAX % 6 is 3, so the top four values are redrawn and each remainder keeps
  // equally many sources.
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return r % bound;
}

int32_t Random::RangeExclusive(int32_t min, int32_t max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(BoundedBelow(span)));
}

int32_t Random::RangeInclusive(int32_t min, int32_t max) {
  if (max < min) return min;
  // Adding 1 makes max reachable. When min equals max a draw is still consumed, unlike in
  // RangeExclusive, which matters for replays.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int32_t>(min + static_cast<int64_t>(BoundedBelow(span)));
}

// The top 24 bits give 0 to 16777215, so dividing by 16777215 reaches exactly 1.
float Random::Value() { return static_cast<float>((NextU64() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace bk
