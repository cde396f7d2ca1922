// A value between minValue and maxValue that a player sets by pressing and dragging along the
// slider's rect. SetValue does what the player's move does: it clamps (and rounds with
// wholeNumbers) and fires onValueChanged only when the value actually changes.
#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace bk {

class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.f;
  float maxValue = 1.f;
  // Read freely; change it through SetValue / SetValueWithoutNotify (a direct write is not
  // clamped and reaches the fill and handle at the next late update only).
  float value = 0.f;
  bool wholeNumbers = false;
  Signal<float> onValueChanged;
  // Laid out along the slider's axis: the fill's anchors span 0..NormalizedValue(), the
  // handle's anchors sit at NormalizedValue().
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;

  // NaN is ignored (and logged); infinities clamp to the ends.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the slider from its start; 0 when minValue == maxValue.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  // The press jumps the value to the pointer; moves while pressed follow it (from the first
  // move, without the drag threshold).
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void SetFromPointer(glm::vec2 screen);
  void UpdateVisuals();
};

}  // namespace bk
