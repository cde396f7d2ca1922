// A small anti-aliased rasteriser for generated UI art: shapes are drawn by their signed
// distance, so edges are smooth at any size and nothing depends on image files. Pixels are
// addressed with the origin at the top-left, y down; pixel centres sit at +0.5.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace bk {

enum class PaintMode {
  Over,   // paint the colour over what is there
  Erase,  // cut the shape out (alpha goes towards 0); the colour is ignored
};

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  PaintMode mode = PaintMode::Over;

  void Fill(glm::vec4 color);
  void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float cornerRadius = 0);
  void StrokeRect(glm::vec2 min, glm::vec2 max, float thickness, glm::vec4 color, float cornerRadius = 0);
  void FillCircle(glm::vec2 centre, float radius, glm::vec4 color);
  void StrokeCircle(glm::vec2 centre, float radius, float thickness, glm::vec4 color);
  // An arc of a circle with round ends, from startDegrees to endDegrees (0 = right,
  // 90 = down, clockwise on screen).
  void Arc(glm::vec2 centre, float radius, float thickness, float startDegrees, float endDegrees, glm::vec4 color);
  // A segment with round caps.
  void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
  // A simple polygon (either winding; even-odd for self-crossing outlines).
  void FillPolygon(const std::vector<glm::vec2>& points, glm::vec4 color);

  // Whole-canvas fills blended over the content.
  void VerticalGradient(glm::vec4 top, glm::vec4 bottom);
  void HorizontalGradient(glm::vec4 left, glm::vec4 right);
  void RadialGradient(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer);

  // 8-bit RGBA, straight alpha, rows top to bottom. Fully transparent pixels take the colour
  // of their painted neighbours so filtered edges never darken.
  std::vector<uint8_t> Rgba() const;

 private:
  template <class Distance>
  void Shape(glm::vec2 min, glm::vec2 max, glm::vec4 color, Distance distance);
  void Blend(int x, int y, glm::vec4 color, float coverage);

  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied, 0..1
};

}  // namespace bk
