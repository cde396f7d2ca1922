// An axis-aligned rectangle in canvas units or screen pixels; min is the corner with the
// smaller coordinates in both axes, whichever way the y axis points.
#pragma once

#include <glm/glm.hpp>

namespace bk {

struct Rect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Min edges inside, max edges outside, so two rects sharing an edge never both hold a point.
  // A rect with NaN corners holds nothing.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }

  // The same rectangle with min <= max per axis (a negative scale flips corners).
  Rect Normalized() const { return {glm::min(min, max), glm::max(min, max)}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace bk
