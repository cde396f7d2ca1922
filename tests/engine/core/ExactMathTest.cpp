// The engine's own inverse trigonometry and tangent: within a float's rounding of the exact
// value over their whole range, and the C library's answers at the edges (signed zeros,
// infinities, NaN, arguments past +-1).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ExactMath.h"

namespace bk {
namespace {

// Distance in floats between two values (both finite).
int Ulps(float a, float b) {
  if (a == b) return 0;
  const float lo = std::min(a, b), hi = std::max(a, b);
  int n = 0;
  for (float v = lo; v < hi && n < 100; v = std::nextafter(v, hi)) ++n;
  return n;
}

TEST(ExactMath, MatchesTheExactValueToAFloatsRoundingAcrossTheRange) {
  int worst = 0;
  for (int i = -2000; i <= 2000; ++i) {
    const float a = static_cast<float>(i) * 0.00731f;  // about -14.6 to 14.6
    for (const float b : {1.f, -1.f, 0.37f, -25.f, 1e-4f}) {
      worst = std::max(worst, Ulps(ExactAtan2(a, b), static_cast<float>(std::atan2(double{a}, double{b}))));
      worst = std::max(worst, Ulps(ExactAtan2(b, a), static_cast<float>(std::atan2(double{b}, double{a}))));
    }
    const float u = static_cast<float>(i) / 2000.f;  // -1 to 1
    worst = std::max(worst, Ulps(ExactAsin(u), static_cast<float>(std::asin(double{u}))));
    worst = std::max(worst, Ulps(ExactAcos(u), static_cast<float>(std::acos(double{u}))));
    if (std::fabs(std::cos(double{a})) > 1e-3)
      worst = std::max(worst, Ulps(ExactTan(a), static_cast<float>(std::tan(double{a}))));
  }
  EXPECT_LE(worst, 1);
}

TEST(ExactMath, EdgesAnswerAsTheCLibraryDoes) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float atan2Cases[][2] = {{0.f, 0.f},   {-0.f, 0.f}, {0.f, -0.f}, {-0.f, -0.f}, {1.f, 0.f}, {-1.f, -0.f},
                                 {inf, 1.f},   {1.f, inf},  {1.f, -inf}, {inf, inf},   {-inf, -inf}};
  for (const auto& c : atan2Cases) {
    const float want = std::atan2(c[0], c[1]), got = ExactAtan2(c[0], c[1]);
    EXPECT_LE(Ulps(got, want), 1) << "atan2(" << c[0] << ", " << c[1] << ")";
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << c[0] << ", " << c[1] << ")";
  }
  EXPECT_TRUE(std::isnan(ExactAtan2(nan, 1.f)));
  EXPECT_TRUE(std::isnan(ExactAcos(nan)));
  EXPECT_TRUE(std::isnan(ExactTan(inf)));
  // Past +-1 (a dot product of unit vectors a rounding over) clamps instead of giving NaN.
  EXPECT_EQ(ExactAcos(1.0000001f), 0.f);
  EXPECT_FLOAT_EQ(ExactAcos(-1.0000001f), static_cast<float>(M_PI));
  EXPECT_FLOAT_EQ(ExactAsin(1.5f), static_cast<float>(M_PI / 2));
}

}  // namespace
}  // namespace bk
