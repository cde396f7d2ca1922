// How the UI lays a label's text out in its rect: the lines it breaks into (at each '\n', and
// at word boundaries to fit the rect's width, mid-word where a word alone is wider) and the
// block they make, in pixels. The renderer draws exactly these lines, and TextMetrics measures
// them without a window, so a test can tell whether a label fits its rect.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct ImFont;
struct ImGuiContext;

namespace bk {
class Log;
class Text;
}  // namespace bk

namespace bk::sdl {

class UiFonts;

struct TextLine {
  const char* begin;
  const char* end;
  float width;  // pixels, trailing spaces left out (they do not shift alignment)
};

struct TextBlock {
  std::vector<TextLine> lines;
  glm::vec2 size{0.f};  // widest line by the lines' total height (one font size a line)
};

// `pixelSize` is the font size on screen; `rectWidth` the rect's width in pixels (a rect
// narrower than one glyph still gets one glyph a line). The lines point into `text`.
TextBlock LayOutText(const ImFont& font, float pixelSize, const std::string& text, float rectWidth);

// The renderer's fonts and line breaking, headless: its own Dear ImGui context and atlas,
// built on the CPU (no GL).
class TextMetrics {
 public:
  explicit TextMetrics(Log& log);
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // The block `text` takes when drawn at `pixelsPerUnit` (the canvas scale) into a rect
  // `rectWidth` pixels wide; zero for an empty label.
  glm::vec2 Measure(const Text& text, float pixelsPerUnit, float rectWidth) const;
  // True when the DejaVu fonts were found (otherwise ImGui's built-in font measures, as it draws).
  bool usesDejaVu() const;

 private:
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<UiFonts> fonts_;
};

}  // namespace bk::sdl
