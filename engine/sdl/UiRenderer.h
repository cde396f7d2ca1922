// Draws the widget tree over the 3D view through a Dear ImGui draw list: canvases in sorting
// order, each depth-first, images (colour or sprite, tinted, filled) and text (DejaVu, sized,
// aligned, wrapped), the caret of the focused input field — all faded by canvas groups and
// scaled from the reference resolution by the canvas. Coordinates are screen pixels with the
// origin top-left, exactly as RectTransform::ScreenRect gives them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/GlApi.h"
#include "engine/sdl/UiFonts.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTree.h"

struct ImDrawList;

namespace bk {
class Runtime;
class Image;
class Text;
class Graphic;
class Canvas;
}  // namespace bk

namespace bk::sdl {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Fonts go into the current ImGui atlas; call before the ImGui backend builds its textures.
  void LoadFonts(Log& log) { fonts_.Load(log); }
  const UiFonts& fonts() const { return fonts_; }
  UiFonts& fonts() { return fonts_; }
  // Frees the sprite textures (the GL context must be current).
  void Shutdown();

  // Takes in what the UI draws this frame, before the 3D pass: a plain fill of at least
  // kCoverAlpha over the whole width x height frame (a full-screen ad's shade) hides the 3D view
  // and every canvas under it, which then need not be drawn (they would show through at most
  // a twentieth, under a dark shade). Draw without Prepare draws every canvas.
  void Prepare(Runtime& runtime, int width, int height);
  bool hidesWorld() const { return covered_; }
  static constexpr float kCoverAlpha = 0.95f;

  void Draw(Runtime& runtime, ImDrawList& list);

  struct Stats {
    int images = 0;
    int texts = 0;
    int textures = 0;
    int hiddenCanvases = 0;  // under a cover
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Texture {
    GLuint id = 0;
    int revision = -1;
  };
  GLuint SpriteTexture(SpriteLibrary* library, SpriteId id, float* aspect);
  void DrawImage(ImDrawList& list, const Image& image, Rect rect, glm::vec4 color, SpriteLibrary* library);
  void DrawText(ImDrawList& list, const Text& text, Rect rect, float scale, glm::vec4 color, bool caret);

  UiFonts fonts_;
  std::unordered_map<SpriteId, Texture> textures_;
  std::vector<UiNode> nodes_;
  struct Prepared {
    Canvas* canvas;
    std::vector<UiNode> nodes;
  };
  std::vector<Prepared> prepared_;  // this frame's canvases in draw order, from Prepare
  bool isPrepared_ = false;
  size_t firstCanvas_ = 0;  // the canvas holding the topmost cover (0 without one)
  bool covered_ = false;
  std::unordered_map<const Graphic*, glm::vec4> tints_;
  std::unordered_map<const Text*, bool> caretTexts_;
  double time_ = 0;
  Stats stats_;
  float canvasScale_ = 1.f;  // the canvas being drawn: canvas units to pixels
};

}  // namespace bk::sdl
