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
  const float us[4] = {0.f, uvBorder.x, 1.f - uvBorder.x, 1.f};
  const float vs[4] = {0.f, uvBorder.y, 1.f - uvBorder.y, 1.f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SliceQuad& q = out[static_cast<size_t>(row * 3 + col)];
      q.rect = {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
      q.uv0 = {us[col], vs[row]};
      q.uv1 = {us[col + 1], vs[row + 1]};
    }
  return out;
}

}  // namespace bk
