// Line breaking of UI text, and its measure without a window.
#include "engine/sdl/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/sdl/UiFonts.h"
#include "engine/ui/Text.h"

namespace bk::sdl {

// Breaks text into lines and measures them, for drawing and for TextMetrics alike. Lines are
// pointers into the caller's string, which must outlive the block and stay unchanged. TextMetrics
// loads UiFonts into an ImGui context of its own, and Measure then runs the same line breaking on
// those fonts.
TextBlock LayOutText(const ImFont& font, float pixelSize, const std::string& text, float rectWidth) {
  TextBlock block;
  const float fontScale = pixelSize / font.FontSize;
  const float wrap = std::max(rectWidth, pixelSize);
  const char* s = text.c_str();
  const char* e = s + text.size();
  // The test is <= so that empty text, or the end after a last '\n', still makes a line: "a\n"
  // gives two.
  while (s <= e) {
    const char* nl = std::find(s, e, '\n');
    const char* p = s;
    do {
      const char* cut = font.CalcWordWrapPositionA(fontScale, p, nl, wrap);
      if (cut == p && p < nl) ++cut;  // always progress
      const char* end = cut;
      while (end > p && end[-1] == ' ') --end;
      const float width = font.CalcTextSizeA(pixelSize, FLT_MAX, 0.f, p, end).x;
      block.lines.push_back({p, cut, width});
      block.size.x = std::max(block.size.x, width);
      p = cut;
      while (p < nl && *p == ' ') ++p;
    } while (p < nl);
    if (nl == e) break;
    s = nl + 1;
  }
  block.size.y = pixelSize * static_cast<float>(block.lines.size());
  return block;
}

TextMetrics::TextMetrics(Log& log) : fonts_(std::make_unique<UiFonts>()) {
  // The caller's context is put back at the end, so building the metrics does not disturb a
  // running UI.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  fonts_->Load(log);
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Build();  // the glyph metrics; the pixels and the font files are not needed after
  atlas->ClearTexData();
  atlas->ClearInputData();
  fonts_->ReleaseFiles();
  ImGui::SetCurrentContext(previous);
}

TextMetrics::~TextMetrics() {
  fonts_.reset();
  ImGui::DestroyContext(context_);
}

glm::vec2 TextMetrics::Measure(const Text& text, float pixelsPerUnit, float rectWidth) const {
  const float size = static_cast<float>(text.fontSize) * pixelsPerUnit;
  const ImFont* font = fonts_->For(size, text.bold);
  // Written as !(size >= 1) so that NaN is refused too.
  if (text.text.empty() || !font || !(size >= 1.f) || !std::isfinite(size)) return glm::vec2(0.f);
  return LayOutText(*font, size, text.text, rectWidth).size;
}

bool TextMetrics::usesDejaVu() const { return !fonts_->regularPath().empty(); }

}  // namespace bk::sdl
