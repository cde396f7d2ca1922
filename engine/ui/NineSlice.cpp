// Nine-slice geometry.
#include "engine/ui/NineSlice.h"

#include <algorithm>

namespace bk {

std::array<SliceQuad, 9> NineSlice(Rect rect, glm::vec2 spritePixels, float border, float borderSize) {
  std::array<SliceQuad, 9> out{};
  const glm::vec2 size = rect.size();
  const glm::vec2 px = glm::max(spritePixels, glm::vec2(1.f));
  const glm::vec2 uvBorder = glm::min(glm::vec2(std::max(border, 0.f)) / px, glm::vec2(0.5f));
  glm::vec2 b(std::max(borderSize, 0.f));
  for (int k = 0; k < 2; ++k)
    if (2.f * b[k] > size[k]) b[k] = std::max(size[k], 0.f) * 0.5f;
  const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.x, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max.y - b.y, rect.max.y};
  // Texture spans per column and row: the corners' own, and the centre's. A centre drawn in
  // fewer pixels than it has texels would be minified along that axis alone, and the sampler's
  // smaller mip level then blurs the edge slices beside it into a visible band; a strip of the
  // centre as wide as it is drawn keeps one texel a pixel (the centre of a bordered sprite is
  // uniform along the stretched axis, so nothing else changes).
  glm::vec2 c0 = uvBorder, c1 = glm::vec2(1.f) - uvBorder;
  const glm::vec2 drawn(xs[2] - xs[1], ys[2] - ys[1]);
  for (int k = 0; k < 2; ++k) {
    const float texels = (c1[k] - c0[k]) * px[k];
    if (drawn[k] > 0.f && drawn[k] < texels) {
      const float half = 0.5f * drawn[k] / px[k];
      c0[k] = 0.5f - half;
      c1[k] = 0.5f + half;
    }
  }
  const float us0[3] = {0.f, c0.x, 1.f - uvBorder.x}, us1[3] = {uvBorder.x, c1.x, 1.f};
  const float vs0[3] = {0.f, c0.y, 1.f - uvBorder.y}, vs1[3] = {uvBorder.y, c1.y, 1.f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SliceQuad& q = out[static_cast<size_t>(row * 3 + col)];
      q.rect = {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
      q.uv0 = {us0[col], vs0[row]};
      q.uv1 = {us1[col], vs1[row]};
    }
  return out;
}

}  // namespace bk
