// Slider values, pointer mapping and fill/handle layout.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {

// Code and pointer input meet in Set, which refuses NaN, limits the value, stores it, moves the
// fill and handle, and only then fires the signal. A press or drag first becomes a share along the
// slider's screen rect, then a value between the two ends. The anchors are also recomputed on
// enable and at each late update, so direct field writes still show.
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::Clamped(float v) const {
  // The ends may be given in reverse, and std::clamp requires its low bound not to exceed the high
  // one.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    runtime().log().Warning("slider '" + gameObject().name + "': NaN value ignored");
    return;
  }
  const float next = Clamped(v);
  // Compared after limiting, so with wholeNumbers a drag from 2 to 2.3 yields 2 again and fires
  // nothing.
  const bool changed = next != value;
  value = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
  if (minValue == maxValue || !std::isfinite(maxValue - minValue)) return 0.f;
  // A reversed range still works: minValue 10, maxValue 0 and value 7 give -3 / -10 = 0.3.
  const float t = (value - minValue) / (maxValue - minValue);
  return std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) {
    runtime().log().Warning("slider '" + gameObject().name + "': NaN position ignored");
    return;
  }
  t = std::clamp(t, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetFromPointer(glm::vec2 screen) {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();  // y down
  float t = 0.f;
  switch (direction) {
    case Direction::LeftToRight:
    case Direction::RightToLeft:
      if (r.width() <= 0) return;
      t = (screen.x - r.min.x) / r.width();
      if (direction == Direction::RightToLeft) t = 1.f - t;
      break;
    case Direction::BottomToTop:
    case Direction::TopToBottom:
      if (r.height() <= 0) return;
      // Screen y grows downward, so the share is measured up from r.max.y: in a rect spanning
      // 100..300, a press at 150 gives 0.75.
      t = (r.max.y - screen.y) / r.height();
      if (direction == Direction::TopToBottom) t = 1.f - t;
      break;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The press is counted even when the slider is not interactable, which keeps it paired with the
  // later pointer-up.
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::UpdateVisuals() {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // A reversed fill grows back from the far end: at t = 0.3 it spans 0.7..1.
    fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
    fill->anchorMax[axis] = reversed ? 1.f : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.f - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

void Slider::OnEnable() { UpdateVisuals(); }
void Slider::LateUpdate() { UpdateVisuals(); }

}  // namespace bk
