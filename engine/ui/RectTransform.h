// Where a UI object sits inside its parent's rect: anchors (fractions of the parent rect),
// a pivot (fraction of its own rect), the pivot's offset from the anchors and the size beyond
// the anchors' stretch. The object's Transform localScale (x, y) scales the rect about its
// pivot, children included; localPosition and rotation play no part in UI layout.
//
// A UI object without a RectTransform is a grouping node: it takes its parent's rect whole.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace bk {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};  // canvas units, pivot relative to the anchor reference point
  glm::vec2 sizeDelta{100.f, 100.f};  // canvas units added to the anchors' stretch

  // Width and height in canvas units before this object's (and its parents') scale.
  glm::vec2 Size() const;
  // The rect relative to the pivot, in this object's own units (min = -pivot * Size()).
  Rect LocalRect() const;
  // Canvas units, origin bottom-left, y up, every scale applied.
  Rect CanvasRect() const;
  // Screen pixels, origin top-left, y down.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // The nearest canvas at or above this object, or null outside any canvas (such a rect is
  // laid out against the whole screen at one canvas unit per pixel).
  Canvas* GetCanvas() const;

  // Anchor both corners to the parent's corners with these margins (canvas units; left,
  // bottom, right, top) — the "stretch" preset.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

// Where an object's rect lies: canvas = origin + scale * local. Layout passes this down the
// tree so one walk places every rect (the renderer and the hit test both use it).
struct UiFrame {
  Rect local;              // the rect in the object's own units
  glm::vec2 origin{0.f};   // canvas position of the object's pivot
  glm::vec2 scale{1.f};    // canvas units per own unit
  // Canvas units by which the object's own graphic reaches past its rect on each side: from the
  // safe area on to the screen's edge, for a rect stretched flush over the safe area along that
  // axis (a background, a full-width bar). Its children still lay out inside the rect.
  glm::vec2 bleedMin{0.f};
  glm::vec2 bleedMax{0.f};
  Rect CanvasRect() const { return Rect{origin + scale * local.min, origin + scale * local.max}.Normalized(); }
  Rect DrawnRect() const {
    const Rect r = CanvasRect();
    return Rect{r.min - bleedMin, r.max + bleedMax};
  }
};

// The root frame of a canvas: its safe area, bleeding on to the whole screen.
UiFrame CanvasFrame(const Canvas& canvas);
// A child's frame from its parent's; the parent's frame itself for a grouping node.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// The same with the child's RectTransform (or null) already in hand.
UiFrame ChildFrame(const UiFrame& parent, const RectTransform* rect, const GameObject& child);
// The frame of any object, walked down from its root canvas.
UiFrame FrameOf(const GameObject& object);

}  // namespace bk
