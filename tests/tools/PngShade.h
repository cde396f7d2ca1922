// What the screenshot tools share about light: sRGB to linear, relative luminance, and telling a
// cast shadow (the same surface, evenly dimmed) from something drawn in front of it.
#pragma once

#include <algorithm>
#include <cmath>

namespace pngshade {

inline double Linear(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline double Luminance(const unsigned char* p) {
  return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

// `with` is `without` under a sun shadow: every channel dimmed by one factor, and by no more
// than a shadow dims (the sky's light stays).
inline bool Shadowed(const unsigned char* with, const unsigned char* without) {
  double k[3];
  for (int c = 0; c < 3; ++c) {
    if (without[c] < 24) return false;
    k[c] = Linear(with[c]) / Linear(without[c]);
  }
  const double lo = std::min({k[0], k[1], k[2]}), hi = std::max({k[0], k[1], k[2]});
  return lo > 0.4 && hi < 0.97 && hi - lo < 0.06;
}

}  // namespace pngshade
