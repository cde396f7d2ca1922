// Inverse trigonometry by argument reduction and series, in double.
#include "engine/core/ExactMath.h"

#include <cmath>
#include <limits>

namespace bk {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kSixthPi = 0.52359877559829887308;
constexpr double kTanTwelfthPi = 0.26794919243112270647;  // tan(pi/12) = 2 - sqrt(3)
constexpr double kInvSqrt3 = 0.57735026918962576451;

// atan(t) for 0 <= t <= 1: folded below tan(pi/12) by atan(t) = pi/6 + atan((t - 1/sqrt3) /
// (1 + t/sqrt3)), then the odd series, whose terms past u^31 stay under 1e-19 there.
double AtanUnit(double t) {
  double base = 0;
  if (t > kTanTwelfthPi) {
    t = (t - kInvSqrt3) / (1.0 + t * kInvSqrt3);
    base = kSixthPi;
  }
  const double u2 = t * t;
  double sum = 0;
  for (int k = 31; k >= 3; k -= 2) sum = (1.0 / k - sum) * u2;
  return base + t * (1.0 - sum);
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x), ay = std::fabs(y);
  double r;
  if (ax == 0 && ay == 0) {
    r = 0;
  } else if (std::isinf(ax) && std::isinf(ay)) {
    r = kPi / 4;
  } else if (ay <= ax) {
    r = AtanUnit(ay / ax);
  } else {
    r = kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) r = kPi - r;
  return std::copysign(r, y);
}

double Clamp1(float x) { return x < -1.f ? -1.0 : x > 1.f ? 1.0 : static_cast<double>(x); }

}  // namespace

float ExactAtan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }

float ExactAsin(float x) {
  if (std::isnan(x)) return x;
  const double v = Clamp1(x);
  return static_cast<float>(Atan2D(v, std::sqrt((1.0 - v) * (1.0 + v))));
}

float ExactAcos(float x) {
  if (std::isnan(x)) return x;
  const double v = Clamp1(x);
  return static_cast<float>(Atan2D(std::sqrt((1.0 - v) * (1.0 + v)), v));
}

float ExactTan(float x) {
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  // x = n * pi/2 + r with |r| <= pi/4. pi/2 in two parts, the first short enough that n times
  // it is exact for any angle a game meets.
  constexpr double kP1 = 1.57079632673412561417e+00, kP1Tail = 6.07710050650619224932e-11;
  const double n = std::nearbyint(static_cast<double>(x) / kHalfPi);
  const double r = (static_cast<double>(x) - n * kP1) - n * kP1Tail;
  // sin and cos of r by their series (|r| <= pi/4: terms past r^21 are below 1e-19).
  const double r2 = r * r;
  double s = 0, c = 0;
  for (int k = 21; k >= 3; k -= 2) s = (1.0 - s) * r2 / (k * (k - 1));
  for (int k = 20; k >= 2; k -= 2) c = (1.0 - c) * r2 / (k * (k - 1));
  const double sinR = r * (1.0 - s), cosR = 1.0 - c;
  const bool odd = static_cast<long long>(n) % 2 != 0;
  return static_cast<float>(odd ? -cosR / sinR : sinR / cosR);
}

}  // namespace bk
