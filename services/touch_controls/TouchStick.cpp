// The movement stick.
#include "services/touch_controls/TouchStick.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/player/PlayerInput.h"

namespace touch {

void TouchStick::OnEnable() { runtime().Service<TouchControls>().Register(this); }

void TouchStick::OnDisable() {
  // Hidden mid-push (a panel opened): the player stops instead of walking on.
  Release();
  if (auto* controls = runtime().FindService<TouchControls>()) controls->Unregister(this);
  bk::Behaviour::OnDisable();
}

void TouchStick::FeedInput() {
  kit::PlayerInput* in = input.Get();
  if (!in || !held()) return;
  in->AddMove(value_);
  if (value_.y >= sprintAt) in->frame.sprint = true;
}

void TouchStick::OnPointerDown(bk::PointerEventData& data) {
  if (held()) return;  // a second finger on the stick is ignored
  pointer_ = data.pointerId;
  Follow(data.position);
}

void TouchStick::OnInitializePotentialDrag(bk::PointerEventData& data) {
  data.useDragThreshold = false;  // the knob follows from the first move
}

void TouchStick::OnDrag(bk::PointerEventData& data) {
  if (data.pointerId == pointer_) Follow(data.position);
}

void TouchStick::OnPointerUp(bk::PointerEventData& data) {
  if (data.pointerId == pointer_) Release();
}

void TouchStick::Follow(glm::vec2 screen) {
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  bk::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!rect || !canvas || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  const bk::Rect area = rect->CanvasRect();
  const float radius = area.width() * 0.5f;
  if (radius <= 0.f) return;
  glm::vec2 v = (canvas->RootCanvas().ScreenToCanvas(screen) - area.center()) / radius;
  const float len = glm::length(v);
  if (len > 1.f) v /= len;
  value_ = len < deadZone ? glm::vec2(0.f) : v;
  // The knob sits in the base's own units, which a saved size factor may scale.
  if (bk::RectTransform* k = knob.Get()) k->anchoredPosition = v * (rect->Size().x * 0.5f);
}

void TouchStick::Release() {
  pointer_ = -1;
  value_ = glm::vec2(0.f);
  if (bk::RectTransform* k = knob.Get()) k->anchoredPosition = glm::vec2(0.f);
}

}  // namespace touch
