// Fast "is this component a ..." for the UI's hot walks. A failed dynamic_cast costs a name
// comparison per base class, and the hit test asks several questions of every component under
// a canvas on every press; the answers never change for a component, so they are cached by
// its handle slot (checked against the slot's generation).
#pragma once

#include <cstdint>

namespace bk {

class Component;
class GameObject;

namespace uikind {
enum : uint32_t {
  kRectTransform = 1u << 0,
  kCanvasGroup = 1u << 1,
  kGraphic = 1u << 2,
  kCanvas = 1u << 3,
  kPointerDown = 1u << 4,
  kPointerUp = 1u << 5,
  kPointerClick = 1u << 6,
  kInitializePotentialDrag = 1u << 7,
  kBeginDrag = 1u << 8,
  kDrag = 1u << 9,
  kEndDrag = 1u << 10,
  kToggle = 1u << 11,
};
}  // namespace uikind

uint32_t UiKindsOf(const Component& c);

// The first component of the object with any of `kinds`, or null. For the component kinds
// (RectTransform, CanvasGroup, Graphic, Canvas, Toggle) the result may be static_cast.
Component* FindUiComponent(const GameObject& o, uint32_t kinds);

}  // namespace bk
