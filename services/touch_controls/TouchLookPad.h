// The look pad: an invisible area (the right half of the screen in a level) where dragging a
// finger turns the view, like a mouse. Only the first finger down on it looks.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "services/touch_controls/TouchControls.h"

namespace kit {
class PlayerInput;
}

namespace touch {

class TouchLookPad : public bk::Behaviour,
                     public TouchFeeder,
                     public bk::IPointerDownHandler,
                     public bk::IPointerUpHandler,
                     public bk::IInitializePotentialDragHandler,
                     public bk::IDragHandler {
 public:
  bk::Handle<kit::PlayerInput> input;  // where the look goes; empty: nowhere
  // Look-axis units per canvas unit dragged (the mouse gives 0.1 per pixel; a canvas unit is
  // a pixel of the 1920x1080 reference screen).
  float sensitivity = 0.1f;

  bool held() const { return pointer_ >= 0; }
  // Look gathered since the last feed (x right, y up), look-axis units.
  glm::vec2 pending() const { return pending_; }

  void FeedInput() override;
  void OnPointerDown(bk::PointerEventData& data) override;
  void OnPointerUp(bk::PointerEventData& data) override;
  void OnInitializePotentialDrag(bk::PointerEventData& data) override;
  void OnDrag(bk::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int pointer_ = -1;
  glm::vec2 pending_{0.f};
};

}  // namespace touch
