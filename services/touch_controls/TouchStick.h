// The movement stick: a fixed base with a knob the thumb pushes around. Its value is the
// knob's offset as a fraction of the base's radius (x right, y forward, length 0..1); pushed
// all the way forward it also sprints, as phone shooters do.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "services/touch_controls/TouchControls.h"

namespace bk {
class RectTransform;
}

namespace kit {
class PlayerInput;
}

namespace touch {

class TouchStick : public bk::Behaviour,
                   public TouchFeeder,
                   public bk::IPointerDownHandler,
                   public bk::IPointerUpHandler,
                   public bk::IInitializePotentialDragHandler,
                   public bk::IDragHandler {
 public:
  bk::Handle<kit::PlayerInput> input;  // where the movement goes; empty: nowhere
  bk::Handle<bk::RectTransform> knob;  // a child centred on the base; follows the value
  float deadZone = 0.08f;              // share of the radius that still reads as centred
  float sprintAt = 0.97f;              // forward share at which the stick sprints; above 1: never

  glm::vec2 value() const { return value_; }
  bool held() const { return pointer_ >= 0; }

  void FeedInput() override;
  void OnPointerDown(bk::PointerEventData& data) override;
  void OnPointerUp(bk::PointerEventData& data) override;
  void OnInitializePotentialDrag(bk::PointerEventData& data) override;
  void OnDrag(bk::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Follow(glm::vec2 screen);
  void Release();

  int pointer_ = -1;  // the pointer holding the stick, -1 none
  glm::vec2 value_{0.f};
};

}  // namespace touch
