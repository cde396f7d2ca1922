// Stored counts change with saturation at both ends of the 32-bit range (the HUD's win test
// shows it through the real store).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/state/StoredCount.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

TEST(StoredCount, AddsAndStopsAtTheEndsOfTheRange) {
  struct Case {
    int32_t value;
    int64_t amount;
    int32_t want;
  };
  for (const Case& c : {Case{10, 5, 15}, Case{10, -11, -1}, Case{2147483600, 134, kMax}, Case{kMax, 1, kMax},
                        Case{kMax, -1, kMax - 1}, Case{kMin, -1, kMin}, Case{0, kHuge, kMax}, Case{0, -kHuge - 1, kMin},
                        Case{kMin, kHuge, kMax}})
    EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.want) << c.value << " + " << c.amount;
}

}  // namespace
