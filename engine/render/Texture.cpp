// Texture pixels.
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace bk {
namespace {
// Keeps a pattern as RGBA8 bytes and reads or writes it through wrapping coordinates. The
// constructor brings both sizes to powers of two, and Set and Get rely on that to wrap with a bit
// mask.
std::atomic<uint64_t> gNextTextureId{1};

// A size of 100 gives 64, 5000 gives 1024, and zero or less gives 1.
int PowerOfTwo(int n) {
  int p = 1;
  while (p * 2 <= std::clamp(n, 1, 1024)) p *= 2;
  return p;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Texture::Texture(std::string name, int width, int height, glm::vec4 fill)
    : name(std::move(name)), width_(PowerOfTwo(width)), height_(PowerOfTwo(height)), id_(gNextTextureId++) {
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Set(x, y, fill);
}

void Texture::Set(int x, int y, glm::vec4 c) {
  // At width 64 the mask is 63, so x = 64 becomes 0 and x = -1 becomes 63.
  x &= width_ - 1;
  y &= height_ - 1;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
  p[0] = Byte(c.r);
  p[1] = Byte(c.g);
  p[2] = Byte(c.b);
  p[3] = Byte(c.a);
}

glm::vec4 Texture::Get(int x, int y) const {
  x &= width_ - 1;
  y &= height_ - 1;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

}  // namespace bk
