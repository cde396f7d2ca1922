// A surface pattern made in code: RGBA8 pixels the renderer uploads once (with mipmaps) and
// repeats across a surface. Shared between renderers as std::shared_ptr<const Texture>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bk {

class Texture {
 public:
  // Width and height are powers of two from 1 to 1024 (others are clamped to the next power
  // below), filled with `fill`.
  Texture(std::string name, int width, int height, glm::vec4 fill = glm::vec4(1.f));

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major from the top-left, four bytes a pixel.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Coordinates wrap, so a pattern drawn across an edge continues on the other side.
  void Set(int x, int y, glm::vec4 rgba);
  glm::vec4 Get(int x, int y) const;

  // Unique per Texture for the renderer's caches.
  uint64_t id() const { return id_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
};

}  // namespace bk
