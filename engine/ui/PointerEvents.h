// What the EventSystem tells widgets about a pointer (mouse or one finger), and the handler
// interfaces a component implements to hear it. Positions are screen pixels, origin top-left.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace bk {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.f};       // where the pointer is now
  glm::vec2 pressPosition{0.f};  // where it went down
  glm::vec2 delta{0.f};          // movement since the previous event of this pointer
  bool dragging = false;         // begin-drag has been sent for this press
  // A drag handler may clear this in OnInitializePotentialDrag to follow the pointer from the
  // first move instead of after the drag threshold (sliders and sticks do).
  bool useDragThreshold = true;
  Handle<GameObject> pointerPress;  // object that took the press (receives pointer-up)
  Handle<GameObject> pointerDrag;   // object that receives the drag events
  Handle<GameObject> pointerHit;    // topmost raycast target under the pointer at press / release
};

// Each interface is found by bubbling from the hit object up through its ancestors to the
// first object with an active, enabled component implementing it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Released over the same click handler that was under the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent at press time to the object that would receive drags.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace bk
