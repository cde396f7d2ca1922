// RectTransform layout: anchors, pivot, stretch and scale, down from the root canvas.
#include "engine/ui/RectTransform.h"

#include "engine/ui/GridLayoutGroup.h"

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"

namespace bk {
namespace {

// The top-most canvas at or above the object, or null.
const Canvas* RootCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  // Keeps overwriting root on the way up, so nested canvases resolve to the outermost, unlike
  // GetCanvas, which gives the nearest.
  for (const GameObject* o = &object; o; o = o->parent())
    if (Component* c = FindUiComponent(*o, uikind::kCanvas)) root = static_cast<const Canvas*>(c);
  return root;
}

}  // namespace

UiFrame CanvasFrame(const Canvas& canvas) {
  UiFrame f;
  const Rect safe = canvas.SafeRect();
  f.local = Rect{glm::vec2(0.f), safe.size()};
  f.origin = safe.min;
  f.bleedMin = safe.min;
  f.bleedMax = canvas.CanvasSize() - safe.max;
  return f;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
  return ChildFrame(parent, static_cast<const RectTransform*>(FindUiComponent(child, uikind::kRectTransform)), child);
}

UiFrame ChildFrame(const UiFrame& parent, const RectTransform* rt, const GameObject& child) {
  if (!rt) return parent;
  if (const GameObject* p = child.parent())
    if (const auto* grid = p->GetComponent<GridLayoutGroup>()) {
      glm::vec2 centre, cell;
      if (grid->CellOf(child, parent.local, &centre, &cell)) {
        const glm::vec3& s = child.transform().localScale;
        UiFrame f;
        f.local = Rect{-rt->pivot * cell, (glm::vec2(1.f) - rt->pivot) * cell};
        f.origin = parent.origin + parent.scale * (centre + (rt->pivot - glm::vec2(0.5f)) * cell);
        f.scale = parent.scale * glm::vec2(s.x, s.y);
        return f;
      }
    }
  const glm::vec2 parentMin = parent.local.min;
  const glm::vec2 parentSize = parent.local.size();
  const glm::vec2 anchorLo = parentMin + rt->anchorMin * parentSize;
  const glm::vec2 anchorHi = parentMin + rt->anchorMax * parentSize;
  const glm::vec2 size = rt->sizeDelta + (anchorHi - anchorLo);
  // The anchored position is measured from the anchors' point blended by the pivot, so a
  // stretched rect with a zero position fills exactly its anchor span.
  const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
  const glm::vec3& s = child.transform().localScale;

  UiFrame f;
  f.local = Rect{-rt->pivot * size, (glm::vec2(1.f) - rt->pivot) * size};
  f.origin = parent.origin + parent.scale * pivotAt;
  f.scale = parent.scale * glm::vec2(s.x, s.y);
  // The bleed passes on along an axis the child stretches over, edge by edge where the child's
  // edge lies on its parent's.
  constexpr float kFlush = 0.01f;
  for (int axis = 0; axis < 2; ++axis) {
    if (rt->anchorMin[axis] != 0.f || rt->anchorMax[axis] != 1.f || s[axis] != 1.f) continue;
    const float lo = pivotAt[axis] + f.local.min[axis];
    const float hi = pivotAt[axis] + f.local.max[axis];
    if (std::abs(lo - parent.local.min[axis]) < kFlush) f.bleedMin[axis] = parent.bleedMin[axis];
    if (std::abs(hi - parent.local.max[axis]) < kFlush) f.bleedMax[axis] = parent.bleedMax[axis];
  }
  return f;
}

UiFrame FrameOf(const GameObject& object) {
  const Canvas* root = RootCanvasOf(object);
  std::vector<const GameObject*> chain;  // object up to (not including) the frame's owner
  const GameObject* top = root ? &root->gameObject() : nullptr;
  // The canvas's own object is left out because CanvasFrame supplies its rect. Without a canvas,
  // top is null and the walk takes in the topmost ancestor too.
  for (const GameObject* o = &object; o && o != top; o = o->parent()) chain.push_back(o);

  UiFrame f;
  if (root) {
    f = CanvasFrame(*root);
  } else {
    // Outside any canvas: the whole screen, one unit per pixel.
    f.local = Rect{glm::vec2(0.f), ScreenSizeOf(object.runtime())};
  }
  // chain was filled from the object upward, so it is read backwards: each step needs the parent's
  // finished frame.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
  return f;
}

glm::vec2 RectTransform::Size() const { return FrameOf(gameObject()).local.size(); }

Rect RectTransform::LocalRect() const { return FrameOf(gameObject()).local; }

Rect RectTransform::CanvasRect() const { return FrameOf(gameObject()).CanvasRect(); }

Rect RectTransform::ScreenRect() const {
  const Rect canvasRect = CanvasRect();
  const Canvas* root = RootCanvasOf(gameObject());
  if (root) return root->CanvasToScreen(canvasRect);
  const float h = ScreenSizeOf(gameObject().runtime()).y;
  // Flipping y swaps the roles of min and max: on a 1080-high screen, canvas y 100..300 becomes
  // 780..980.
  return Rect{{canvasRect.min.x, h - canvasRect.max.y}, {canvasRect.max.x, h - canvasRect.min.y}};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const { return ScreenRect().Contains(screen); }

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  pivot = glm::vec2(0.5f);
  sizeDelta = {-(left + right), -(bottom + top)};
  // With a centred pivot, uneven margins shift the middle by half their difference: left 30 and
  // right 10 narrow the rect by 40 and move it 10 to the right.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace bk
