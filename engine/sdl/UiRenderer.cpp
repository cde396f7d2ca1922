// The UI pass.
#include "engine/sdl/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace bk::sdl {
namespace {

// Draws the UI's canvases into an ImGui draw list in two steps. Prepare gathers the canvases back
// to front with their nodes and notes the last one holding a cover over the whole frame; Draw
// starts from that canvas, since what lies beneath cannot be seen. For each canvas Draw first
// collects widget tints and carets, then sends its graphics to DrawImage or DrawText. Sprite
// textures are uploaded on first use, kept in textures_ and freed by Shutdown. A Prepare serves
// one Draw; without it Draw prepares by itself and hides nothing.
constexpr float kPi = 3.14159265358979f;

// Tinted colours can leave the 0 to 1 range, so they are clamped before being packed into 8 bits a
// channel.
ImU32 Color(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0.f), glm::vec4(1.f));
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 V(glm::vec2 p) { return {p.x, p.y}; }

// A point on the edge of the square [-1,1]^2 in direction `angle` (radians, screen
// orientation: 0 = right, pi/2 = down).
glm::vec2 SquareEdge(float angle) {
  // Dividing by the larger component stretches the unit vector to the square: 45 degrees gives
  // (0.707, 0.707), then (1, 1). The divisor is at least about 0.707, so never zero.
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

ImTextureID TextureId(GLuint id) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)); }

}  // namespace

UiRenderer::~UiRenderer() = default;

// Needs the GL context that made the textures to be current. The destructor does not delete them,
// so this has to run first.
void UiRenderer::Shutdown() {
  for (auto& [id, t] : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
  textures_.clear();
}

// Returns 0 when there is nothing to draw from, and the caller then paints plain colour. The
// aspect is written only for a sprite with a real size, so the caller sets its own default.
GLuint UiRenderer::SpriteTexture(SpriteLibrary* library, SpriteId id, float* aspect) {
  const Sprite* sprite = library ? library->Get(id) : nullptr;
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) return 0;
  *aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  // The lookup creates an entry with no texture on first use; id 0 means not uploaded yet.
  Texture& t = textures_[id];
  if (t.id && t.revision == sprite->revision) return t.id;
  // First use, or the art was redrawn under the same name; painted art is drawn now.
  const std::vector<uint8_t>& pixels = library->Pixels(id);
  // Four bytes a pixel: a 64 by 32 sprite must bring 8192. Any other size uploads nothing.
  if (pixels.size() != static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4) return 0;
  if (!t.id) glGenTextures(1, &t.id);
  // Icons are drawn well below their size; mipmaps keep them from shimmering.
  UploadMipmappedRgba(t.id, sprite->width, sprite->height, pixels.data(), GL_CLAMP_TO_EDGE);
  // Recorded only after the upload, so a sprite turned away above is tried again at its next draw.
  t.revision = sprite->revision;
  // The GPU holds it now; the CPU copy would only sit there (megabytes of icons and pictures).
  library->ReleasePixels(id);
  return t.id;
}

void UiRenderer::DrawImage(ImDrawList& list, const Image& image, Rect r, glm::vec4 color,
                           SpriteLibrary* library) {
  float aspect = 1.f;
  const GLuint tex = image.sprite ? SpriteTexture(library, image.sprite, &aspect) : 0;
  if (tex && image.preserveAspect && r.height() > 0) {
    // Fit the sprite inside the rect, centred.
    const glm::vec2 c = r.center();
    glm::vec2 size = r.size();
    // A 200 by 100 rect with a square sprite: 2 > 1, so the width shrinks to 100 and the height
    // stays.
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    r = {c - size * 0.5f, c + size * 0.5f};
  }
  const ImU32 col = Color(color);
  glm::vec2 uv0(0.f), uv1(1.f);
  const float amount = image.type == ImageType::Filled ? image.FillAmount() : 1.f;
  // An empty fill draws nothing and is not counted.
  if (amount <= 0) return;
  ++stats_.images;

  if (image.type == ImageType::Filled && amount < 1.f && image.fillMethod == FillMethod::Radial360) {
    // A fan from the centre over the swept part of the rect, clockwise from the origin side.
    static constexpr float kStart[4] = {kPi / 2, 0.f, 3 * kPi / 2, kPi};  // bottom, right, top, left
    // Screen y points down, so pi/2 is the bottom and growing angles run clockwise.
    const float a0 = kStart[std::clamp(image.fillOrigin, 0, 3)];
    const float a1 = a0 + amount * 2 * kPi;
    std::vector<float> angles{a0};
    // Two turns of corners are tried, each lifted past a0, and those before a1 are kept. From the
    // top (270 degrees) at half fill, a1 is 450 and the fan gets 270, 315, 405, 450. 45 lifts to
    // 405 and meets the second turn's own 405, hence the unique below.
    for (int k = 0; k < 8; ++k) {  // square corners, at odd multiples of 45 degrees
      float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
      while (corner <= a0) corner += 2 * kPi;
      if (corner < a1) angles.push_back(corner);
    }
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    angles.push_back(a1);
    const glm::vec2 centre = r.center(), half = r.size() * 0.5f;
    // Without a sprite the vertices sample the font atlas's white pixel, so the colour comes out
    // flat.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uvOf = [&](glm::vec2 q) { return tex ? ImVec2((q.x + 1) * 0.5f, (q.y + 1) * 0.5f) : white; };
    if (tex) list.PushTextureID(TextureId(tex));
    const int n = static_cast<int>(angles.size());
    // A fan of n rim points has n - 1 triangles and n + 1 vertices with the centre. The writes
    // below must match these counts exactly.
    list.PrimReserve((n - 1) * 3, n + 1);
    // Read after PrimReserve, which can restart the vertex numbering when a large list outgrows
    // 16-bit indices.
    const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int i = 0; i + 1 < n; ++i) {
      list.PrimWriteIdx(base);
      list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
      list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    list.PrimWriteVtx(V(centre), uvOf(glm::vec2(0.f)), col);
    for (float a : angles) {
      const glm::vec2 q = SquareEdge(a);
      list.PrimWriteVtx(V(centre + q * half), uvOf(q), col);
    }
    if (tex) list.PopTextureID();
    return;
  }

  if (image.type == ImageType::Filled && amount < 1.f) {
    const bool vertical = image.fillMethod == FillMethod::Vertical;
    const bool fromMax = image.fillOrigin == 1;
    if (!vertical) {
      // Rect and texture coordinates are cut by the same share, so the picture is uncovered rather
      // than squeezed. 200 pixels at 0.25 from the right keeps the last 50, with uv0.x at 0.75.
      const float w = r.width() * amount;
      if (fromMax) {
        r.min.x = r.max.x - w;
        uv0.x = 1.f - amount;
      } else {
        r.max.x = r.min.x + w;
        uv1.x = amount;
      }
    } else if (fromMax) {  // from the top: screen y grows downwards, texture rows too
      r.max.y = r.min.y + r.height() * amount;
      uv1.y = amount;
    } else {  // from the bottom
      r.min.y = r.max.y - r.height() * amount;
      uv0.y = 1.f - amount;
    }
  }
  // Slicing is for plain, unrotated images that fill their rect; the others stretch the sprite
  // whole. An 8 pixel border on a canvas at scale 2 is drawn 16 pixels wide, using the
  // canvasScale_ Draw set.
  if (tex && image.type == ImageType::Simple && !image.preserveAspect && image.rotation == 0.f)
    if (const Sprite* sprite = library->Get(image.sprite); sprite && sprite->border > 0) {
      // Nine slices: corners at the border's size on this canvas, edges and centre stretched.
      for (const SliceQuad& q : NineSlice(r, {sprite->width, sprite->height}, static_cast<float>(sprite->border),
                                          static_cast<float>(sprite->border) * canvasScale_))
        if (q.rect.width() > 0.f && q.rect.height() > 0.f)
          list.AddImage(TextureId(tex), V(q.rect.min), V(q.rect.max), V(q.uv0), V(q.uv1), col);
      return;
    }
  if (image.rotation != 0.f && std::isfinite(image.rotation)) {
    // Counter-clockwise as seen on screen, whose y grows downwards.
    const float a = image.rotation * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    const glm::vec2 centre = r.center(), half = r.size() * 0.5f;
    // At 90 degrees c is 0 and s is 1, so the point (1, 0) goes to (0, -1), which is up on screen.
    auto at = [&](float x, float y) { return V(centre + glm::vec2(x * c + y * s, -x * s + y * c)); };
    const ImVec2 p0 = at(-half.x, -half.y), p1 = at(half.x, -half.y), p2 = at(half.x, half.y), p3 = at(-half.x, half.y);
    if (tex)
      list.AddImageQuad(TextureId(tex), p0, p1, p2, p3, ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv0.y), ImVec2(uv1.x, uv1.y),
                        ImVec2(uv0.x, uv1.y), col);
    else
      list.AddQuadFilled(p0, p1, p2, p3, col);
    return;
  }
  if (tex)
    list.AddImage(TextureId(tex), V(r.min), V(r.max), V(uv0), V(uv1), col);
  else
    list.AddRectFilled(V(r.min), V(r.max), col);
}

void UiRenderer::DrawText(ImDrawList& list, const Text& text, Rect r, float scale, glm::vec4 c, bool caret) {
  const float size = static_cast<float>(text.fontSize) * scale;
  ImFont* font = fonts_.For(size, text.bold);
  // The same limits as TextMetrics::Measure, so text that measures zero for its size is not drawn
  // either.
  if (!font || !(size >= 1.f) || !std::isfinite(size)) return;
  ++stats_.texts;
  const ImU32 col = Color(c);
  const TextBlock block = LayOutText(*font, size, text.text, r.width());

  const float lineHeight = size;
  // The alignment counts row by row in threes: 5 gives column 2 and row 1, middle right.
  const int anchor = static_cast<int>(text.alignment);
  const int column = anchor % 3;  // 0 left, 1 centre, 2 right
  const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
  float y = row == 0 ? r.min.y : row == 1 ? r.center().y - block.size.y * 0.5f : r.max.y - block.size.y;
  float endX = r.min.x, endY = y;
  for (const TextLine& line : block.lines) {
    const float x = column == 0 ? r.min.x : column == 1 ? r.center().x - line.width * 0.5f : r.max.x - line.width;
    // Whole pixels keep the glyphs sharp. An empty line draws nothing but still takes its height.
    if (line.end > line.begin) list.AddText(font, size, ImVec2(std::round(x), std::round(y)), col, line.begin, line.end);
    // After the loop these hold the end of the last line, where the caret goes. Empty text still
    // has one line of zero width, so its caret follows the alignment.
    endX = x + line.width;
    endY = y;
    y += lineHeight;
  }
  // The caret shows for the first half of each second, on unscaled time, so it does not follow the
  // game's time scale.
  if (caret && std::fmod(time_, 1.0) < 0.5) {
    const float w = std::max(1.f, size * 0.06f);
    list.AddRectFilled(ImVec2(endX + 1, endY + size * 0.05f), ImVec2(endX + 1 + w, endY + size * 0.95f), col);
  }
}

// Keeps plain pointers to canvases and their objects, so the scene must not lose any between this
// and Draw.
void UiRenderer::Prepare(Runtime& runtime, int width, int height) {
  prepared_.clear();
  firstCanvas_ = 0;
  covered_ = false;
  isPrepared_ = true;
  const Rect frame{{0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)}};
  for (Canvas* canvas : Canvas::InDrawOrder(runtime)) {
    Prepared p{canvas, {}};
    CollectUiNodes(*canvas, p.nodes);
    // A cover: an untinted plain fill, whole and nearly opaque, over the whole frame. A widget's
    // target graphic is left out, since its state tints it.
    bool covers = false;
    for (const UiNode& node : p.nodes) {
      if (node.alpha < kCoverAlpha || covers) continue;
      const Rect r = canvas->CanvasToScreen(node.drawnRect);
      // A frame without size can have no cover; that is how Draw's own call with 0, 0 keeps all
      // canvases.
      if (width <= 0 || height <= 0 || r.min.x > frame.min.x || r.min.y > frame.min.y || r.max.x < frame.max.x ||
          r.max.y < frame.max.y)
        continue;
      for (const auto& comp : node.object->components()) {
        const auto* image = dynamic_cast<const Image*>(comp.get());
        if (!image || !image->isActiveAndEnabled() || image->sprite || image->type != ImageType::Simple ||
            image->color.a * node.alpha < kCoverAlpha)
          continue;
        bool target = false;
        // All the canvas's nodes are searched, because a widget may target a graphic on another
        // object.
        for (const UiNode& other : p.nodes)
          for (const auto& c : other.object->components())
            if (auto* sel = dynamic_cast<const Selectable*>(c.get()); sel && sel->targetGraphic.Get() == image)
              target = true;
        if (!target) covers = true;
      }
    }
    if (covers) {
      // Taken before the push, so it is the index of the covering canvas itself, which is still
      // drawn. A later cover overwrites it, so the topmost wins.
      firstCanvas_ = prepared_.size();
      covered_ = true;
    }
    prepared_.push_back(std::move(p));
  }
}

void UiRenderer::Draw(Runtime& runtime, ImDrawList& list) {
  stats_ = Stats{};
  // Counted before drawing, so textures first uploaded in this pass show up in the next one's
  // figure.
  stats_.textures = static_cast<int>(textures_.size());
  time_ = runtime.time.unscaledTimeExact;
  SpriteLibrary* library = runtime.FindService<SpriteLibrary>();
  if (!isPrepared_) Prepare(runtime, 0, 0);
  isPrepared_ = false;
  stats_.hiddenCanvases = static_cast<int>(firstCanvas_);
  for (size_t c = firstCanvas_; c < prepared_.size(); ++c) {
    Canvas* canvas = prepared_[c].canvas;
    // Swapping takes the node list without copying it.
    nodes_.swap(prepared_[c].nodes);
    const float scale = canvas->ScaleFactor();
    canvasScale_ = scale;

    // Widgets tint their target graphic by state; focused fields show a caret on their text.
    tints_.clear();
    caretTexts_.clear();
    // A full pass of its own, since a widget can come after the graphic it tints or puts a caret
    // on.
    for (const UiNode& node : nodes_)
      for (const auto& comp : node.object->components()) {
        if (auto* sel = dynamic_cast<const Selectable*>(comp.get()); sel && sel->enabled())
          if (const Graphic* g = sel->targetGraphic.Get()) tints_[g] = sel->TintColor();
        if (auto* field = dynamic_cast<const InputField*>(comp.get()); field && field->isFocused)
          if (const Text* t = field->textComponent.Get()) caretTexts_[t] = true;
      }

    for (const UiNode& node : nodes_) {
      if (node.alpha <= 0.f) continue;
      const Rect screen = canvas->CanvasToScreen(node.canvasRect);
      for (const auto& comp : node.object->components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(comp.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        glm::vec4 color = graphic->color;
        // Tint and node alpha both multiply into the graphic's own colour, so any of them at zero
        // alpha hides it.
        if (auto it = tints_.find(graphic); it != tints_.end()) color *= it->second;
        color.a *= node.alpha;
        if (color.a <= 0.f) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
          // Images use the node's drawnRect, while text is laid out in its canvasRect.
          DrawImage(list, *image, canvas->CanvasToScreen(node.drawnRect), color, library);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
          const bool caret = caretTexts_.count(text) != 0;
          // Empty text is still passed on when its field is focused, so that the caret shows.
          if (!text->text.empty() || caret) DrawText(list, *text, screen, scale, color, caret);
        }
      }
    }
  }
}

}  // namespace bk::sdl
