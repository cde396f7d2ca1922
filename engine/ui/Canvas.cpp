// Canvas scaling and canvas ordering.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/ui/UiKinds.h"

namespace bk {
namespace {

// The runtime's active, enabled canvases, so a hit test need not scan every scene object.
class CanvasList {
 public:
  explicit CanvasList(Runtime&) {}
  // Non-owning pointers in the order the canvases were enabled; a canvas that is switched off and
  // on again moves to the end.
  std::vector<Canvas*> live;
};

// Serials start at 1 and are never reused, so two canvases cannot compare equal when their
// sortingOrder matches. The counter is a plain static without locking.
uint64_t NextCanvasSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

}  // namespace

Canvas::Canvas() : creationSerial_(NextCanvasSerial()) {}

void Canvas::OnEnable() { runtime().Service<CanvasList>().live.push_back(this); }

// Must run before the canvas dies, or the list would keep a dangling pointer that InDrawOrder
// dereferences.
void Canvas::OnDisable() {
  auto& live = runtime().Service<CanvasList>().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

glm::vec2 ScreenSizeOf(Runtime& runtime) {
  if (runtime.screenWidth <= 0 || runtime.screenHeight <= 0) return {1920.f, 1080.f};
  return {static_cast<float>(runtime.screenWidth), static_cast<float>(runtime.screenHeight)};
}

bool SafePixelsOf(Runtime& runtime, Rect* safe) {
  const glm::vec2 screen = ScreenSizeOf(runtime);
  const Runtime::ScreenInsets& in = runtime.safeAreaInsets;
  *safe = Rect{{0.f, 0.f}, screen};
  if (in.left < 0 || in.top < 0 || in.right < 0 || in.bottom < 0) return false;
  const glm::vec2 lo{static_cast<float>(in.left), static_cast<float>(in.top)};
  // Right and bottom insets are distances from the far edges, hence the subtraction from the
  // screen below. On 1920x1080 with 100 left and right, the result spans (100, 0) to (1820, 1080).
  const glm::vec2 hi{static_cast<float>(in.right), static_cast<float>(in.bottom)};
  // A cut-out never takes half the screen: such insets are a mistake, not a phone.
  if (lo.x + hi.x > screen.x * 0.5f || lo.y + hi.y > screen.y * 0.5f) return false;
  *safe = Rect{lo, screen - hi};
  return true;
}

Rect Canvas::SafePixels() const {
  const Canvas& root = RootCanvas();
  // Nested canvases defer to the root, so its flag limits the whole tree to one warning.
  if (&root != this) return root.SafePixels();
  Rect safe;
  if (!SafePixelsOf(runtime(), &safe) && !warnedInsets_) {
    warnedInsets_ = true;
    const Runtime::ScreenInsets& in = runtime().safeAreaInsets;
    runtime().log().Warning("canvas '" + gameObject().name + "': safe-area insets " + std::to_string(in.left) + "," +
                            std::to_string(in.top) + "," + std::to_string(in.right) + "," +
                            std::to_string(in.bottom) + " do not fit the screen; using the whole screen");
  }
  return safe;
}

Rect Canvas::SafeRect() const {
  const Rect px = SafePixels();
  // Screen y runs down, canvas y up.
  return Rect{ScreenToCanvas({px.min.x, px.max.y}), ScreenToCanvas({px.max.x, px.min.y})}.Normalized();
}

glm::vec2 Canvas::ScreenSize() const {
  Runtime& rt = runtime();
  if ((rt.screenWidth <= 0 || rt.screenHeight <= 0) && !warnedSize_) {
    warnedSize_ = true;
    rt.log().Warning("canvas '" + gameObject().name + "': screen size " + std::to_string(rt.screenWidth) + "x" +
                     std::to_string(rt.screenHeight) + " is not usable; laying out for 1920x1080");
  }
  return ScreenSizeOf(rt);
}

const Canvas& Canvas::RootCanvas() const {
  // The climb goes on past the first match, each canvas found higher up replacing the last, so the
  // top-most wins.
  const Canvas* root = this;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (Component* c = FindUiComponent(*o, uikind::kCanvas)) root = static_cast<const Canvas*>(c);
  return *root;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  if (&root != this) return root.ScaleFactor();
  // Unusable insets give the whole screen and accepted ones leave at least half of each axis, so
  // both sizes are positive and the logarithms below stay finite.
  const glm::vec2 screen = SafePixels().size();
  const glm::vec2 ref = referenceResolution;
  // Written as a negated "all good" test so that a NaN, which fails every comparison, is rejected
  // too.
  if (!(ref.x > 0 && ref.y > 0 && std::isfinite(ref.x) && std::isfinite(ref.y))) {
    if (!warnedSize_) {
      warnedSize_ = true;
      runtime().log().Warning("canvas '" + gameObject().name + "' has no usable reference resolution; scale 1");
    }
    return 1.f;
  }
  const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.f, 1.f) : 0.5f;
  // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
  const float logWidth = std::log2(screen.x / ref.x);
  const float logHeight = std::log2(screen.y / ref.y);
  // A 3840x1080 screen against 1920x1080 gives logarithms 1 and 0; at match 0.5 the scale is
  // 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  const float s = ScaleFactor();
  // The flip uses the full screen height, not the safe area's. On 3840x2160 at scale 2, pixel
  // (200, 160) becomes (100, 1000).
  return {screen.x / s, (ScreenSize().y - screen.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
  const float s = ScaleFactor();
  return {canvas.x * s, ScreenSize().y - canvas.y * s};
}

Rect Canvas::CanvasToScreen(const Rect& canvas) const {
  // y flips, so the canvas rect's top edge becomes the screen rect's min.
  const glm::vec2 a = CanvasToScreen(canvas.min);
  const glm::vec2 b = CanvasToScreen(canvas.max);
  return Rect{a, b}.Normalized();
}

std::vector<Canvas*> Canvas::InDrawOrder(Runtime& runtime) {
  std::vector<Canvas*> out;
  for (Canvas* c : runtime.Service<CanvasList>().live)
    if (!c->gameObject().pendingDestroy() && c->IsRoot()) out.push_back(c);
  // std::sort is not stable and the list follows enabling order, so the serial has to settle ties
  // explicitly.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationSerial_ < b->creationSerial_;
  });
  return out;
}

}  // namespace bk
