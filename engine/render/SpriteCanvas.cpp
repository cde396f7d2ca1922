// Signed-distance shape drawing for generated sprites.
#include "engine/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bk {
namespace {

constexpr float kPi = 3.14159265358979f;

// Distance in pixels from `p` to the box's edge, negative inside. Symmetry folds `p` into one
// quadrant; the length term measures points outside and the min term those inside. With half size
// (10, 10) and radius 0, the centre gives -10 and a point 3 to the right of the edge gives 3. The
// radius is limited to half the shorter side.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping `t` measures beyond the ends from the end points, which gives lines round caps. When
  // `a` equals `b`, `t` is 0 and the segment is a single point, so the line becomes a dot.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

// Clamps first so that no colour channel can exceed alpha. Half-transparent red (1, 0, 0, 0.5)
// becomes (0.5, 0, 0, 0.5).
glm::vec4 Premultiply(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0.f), glm::vec4(1.f));
  return {glm::vec3(c) * c.a, c.a};
}

}  // namespace

// The size is at least 1x1, and every pixel starts fully transparent. The buffer is sized from the
// clamped members, so they must be initialised before it.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(static_cast<size_t>(width_) * height_) {}

// There is no bounds check: callers must keep x and y inside the canvas.
void SpriteCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
  if (coverage <= 0) return;
  glm::vec4& dst = pixels_[static_cast<size_t>(y) * width_ + x];
  if (mode == PaintMode::Erase) {
    // Pixels are stored premultiplied, so scaling all four channels lowers the opacity without
    // changing the hue.
    dst *= 1.f - std::min(coverage, 1.f);
    return;
  }
  const glm::vec4 src = Premultiply(color) * std::min(coverage, 1.f);
  // Source over destination, both premultiplied. White at coverage 0.5 on an empty pixel gives
  // alpha 0.5; the same again gives 0.5 + 0.5 * 0.5 = 0.75.
  dst = src + dst * (1.f - src.a);
}

// `distance` must return pixels, negative inside the shape, and min and max must enclose it, since
// anything outside that box is cut off. The box is clipped to the canvas, so shapes may hang over
// its edges.
template <class Distance>
void SpriteCanvas::Shape(glm::vec2 min, glm::vec2 max, glm::vec4 color, Distance distance) {
  // Only the shape's box (plus the anti-aliasing pixel) is visited.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(max.x)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(max.y)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float d = distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // Coverage falls from 1 to 0 over one pixel across the edge: a pixel centre half a pixel
      // inside gets 1, one on the edge 0.5, and one half a pixel outside 0.
      Blend(x, y, color, std::clamp(0.5f - d, 0.f, 1.f));
    }
}

void SpriteCanvas::Fill(glm::vec4 color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Blend(x, y, color, 1.f);
}

void SpriteCanvas::FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float cornerRadius) {
  // The two corners may be given in any order.
  const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
  const glm::vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  Shape(lo, hi, color, [&](glm::vec2 p) { return RoundedBoxDistance(p, c, half, cornerRadius); });
}

void SpriteCanvas::StrokeRect(glm::vec2 min, glm::vec2 max, float thickness, glm::vec4 color, float cornerRadius) {
  const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
  const glm::vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const float t = thickness * 0.5f;
  // Taking the absolute distance and subtracting `t` turns the outline into a band, half the
  // thickness on each side of the edge. The box grows by `t` to hold the outer half.
  Shape(lo - t, hi + t, color, [&](glm::vec2 p) { return std::abs(RoundedBoxDistance(p, c, half, cornerRadius)) - t; });
}

void SpriteCanvas::FillCircle(glm::vec2 centre, float radius, glm::vec4 color) {
  Shape(centre - radius, centre + radius, color, [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void SpriteCanvas::StrokeCircle(glm::vec2 centre, float radius, float thickness, glm::vec4 color) {
  const float t = thickness * 0.5f;
  Shape(centre - radius - t, centre + radius + t, color,
        [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - t; });
}

void SpriteCanvas::Arc(glm::vec2 centre, float radius, float thickness, float startDegrees, float endDegrees,
                       glm::vec4 color) {
  float a0 = glm::radians(startDegrees), a1 = glm::radians(endDegrees);
  // Reversed angles give the same arc, not the rest of the circle. To pass through 0 degrees,
  // start from a negative angle, as in -50 to 50.
  if (a1 < a0) std::swap(a0, a1);
  const float sweep = std::min(a1 - a0, 2 * kPi);
  const glm::vec2 e0 = centre + radius * glm::vec2(std::cos(a0), std::sin(a0));
  const glm::vec2 e1 = centre + radius * glm::vec2(std::cos(a0 + sweep), std::sin(a0 + sweep));
  const float t = thickness * 0.5f;
  Shape(centre - radius - t, centre + radius + t, color, [&](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    float a = std::atan2(d.y, d.x) - a0;
    // Wraps the angle from the arc's start into one full turn. For an arc from -50 to 50 degrees,
    // a point at 40 gives 90, within the sweep of 100; one at -60 gives -10, wrapped to 350, and
    // is outside it.
    a -= 2 * kPi * std::floor(a / (2 * kPi));
    if (a <= sweep) return std::abs(glm::length(d) - radius) - t;
    // Beyond the sweep the nearer end point decides, which rounds both ends.
    return std::min(glm::length(p - e0), glm::length(p - e1)) - t;
  });
}

void SpriteCanvas::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
  const float t = thickness * 0.5f;
  Shape(glm::min(a, b) - t, glm::max(a, b) + t, color, [&](glm::vec2 p) { return SegmentDistance(p, a, b) - t; });
}

void SpriteCanvas::FillPolygon(const std::vector<glm::vec2>& points, glm::vec4 color) {
  if (points.size() < 3) return;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const size_t n = points.size();
  Shape(lo, hi, color, [&](glm::vec2 p) {
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the outline closes itself.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const glm::vec2 a = points[i], b = points[j];
      best = std::min(best, SegmentDistance(p, a, b));
      // Even-odd rule: each edge crossed to the right of `p` flips `inside`, so winding doesn't
      // matter and doubly covered areas are holes. The first test also rules out a.y equal to b.y,
      // so the division is never by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
  });
}

void SpriteCanvas::VerticalGradient(glm::vec4 top, glm::vec4 bottom) {
  for (int y = 0; y < height_; ++y) {
    // The last row gets exactly `bottom`; a canvas one pixel high gets `top`.
    const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.f;
    const glm::vec4 c = glm::mix(top, bottom, t);
    for (int x = 0; x < width_; ++x) Blend(x, y, c, 1.f);
  }
}

void SpriteCanvas::HorizontalGradient(glm::vec4 left, glm::vec4 right) {
  for (int x = 0; x < width_; ++x) {
    const float t = width_ > 1 ? static_cast<float>(x) / static_cast<float>(width_ - 1) : 0.f;
    const glm::vec4 c = glm::mix(left, right, t);
    for (int y = 0; y < height_; ++y) Blend(x, y, c, 1.f);
  }
}

// Paints the whole canvas, not just the circle: pixels beyond the radius get `outer`. A radius of
// zero or less counts as 1.
void SpriteCanvas::RadialGradient(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer) {
  const float r = radius > 0 ? radius : 1.f;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = std::clamp(glm::length(p - centre) / r, 0.f, 1.f);
      Blend(x, y, glm::mix(inner, outer, t), 1.f);
    }
}

std::vector<uint8_t> SpriteCanvas::Rgba() const {
  const size_t count = pixels_.size();
  std::vector<glm::vec3> rgb(count);
  std::vector<float> alpha(count);
  std::vector<uint8_t> known(count);
  for (size_t i = 0; i < count; ++i) {
    alpha[i] = std::clamp(pixels_[i].a, 0.f, 1.f);
    known[i] = alpha[i] > 0;
    // Divides the alpha back out, as the result is straight, not premultiplied. Fully transparent
    // pixels have no colour to recover, so they start white and are marked unknown.
    rgb[i] = known[i] ? glm::vec3(pixels_[i]) / alpha[i] : glm::vec3(1.f);
  }
  // Two dilation passes give transparent pixels next to the art its colour, so bilinear
  // filtering at the edges blends towards the art's colour instead of black.
  for (int pass = 0; pass < 2; ++pass) {
    // New pixels are marked in a copy, so each pass reads only colours known before it and spreads
    // the art by exactly one pixel. Alpha stays 0.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (known[i]) continue;
        glm::vec3 sum(0.f);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = static_cast<size_t>(ny) * width_ + nx;
            if (known[j]) {
              sum += rgb[j];
              ++n;
            }
          }
        if (n) {
          rgb[i] = sum / static_cast<float>(n);
          next[i] = 1;
        }
      }
    known.swap(next);
  }
  std::vector<uint8_t> out(count * 4);
  // Values are clamped to 0..1 first, so adding a half and truncating rounds as lround would,
  // without a libm call per channel (the menu paints a few hundred thousand pixels).
  auto byte = [](float v) { return static_cast<uint8_t>(v * 255.f + 0.5f); };
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 c = glm::clamp(rgb[i], glm::vec3(0.f), glm::vec3(1.f));
    out[i * 4 + 0] = byte(c.r);
    out[i * 4 + 1] = byte(c.g);
    out[i * 4 + 2] = byte(c.b);
    out[i * 4 + 3] = byte(alpha[i]);
  }
  return out;
}

}  // namespace bk
