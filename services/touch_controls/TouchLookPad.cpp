// The look pad.
#include "services/touch_controls/TouchLookPad.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/player/PlayerInput.h"

namespace touch {

// Gathers one finger's drag as look-axis units in pending_, which FeedInput adds to the player's
// input frame and then clears. A press claims the pad by storing its pointer id; drags and
// releases with another id change nothing until that pointer lifts or the pad is disabled. The pad
// is registered with TouchControls between OnEnable and OnDisable.
void TouchLookPad::OnEnable() { runtime().Service<TouchControls>().Register(this); }

void TouchLookPad::OnDisable() {
  pointer_ = -1;
  pending_ = glm::vec2(0.f);
  if (auto* controls = runtime().FindService<TouchControls>()) controls->Unregister(this);
  bk::Behaviour::OnDisable();
}

void TouchLookPad::FeedInput() {
  if (kit::PlayerInput* in = input.Get()) in->frame.look += pending_;
  // Cleared even when input is empty, so old drags cannot arrive in one jump once a player is
  // assigned.
  pending_ = glm::vec2(0.f);
}

void TouchLookPad::OnPointerDown(bk::PointerEventData& data) {
  if (!held()) pointer_ = data.pointerId;
}

void TouchLookPad::OnPointerUp(bk::PointerEventData& data) {
  if (data.pointerId == pointer_) pointer_ = -1;
}

void TouchLookPad::OnInitializePotentialDrag(bk::PointerEventData& data) { data.useDragThreshold = false; }

void TouchLookPad::OnDrag(bk::PointerEventData& data) {
  if (data.pointerId != pointer_) return;
  // A locked mouse already looks through the mouse axes; its drags here would turn twice.
  if (runtime().Service<bk::Input>().pointerLocked()) return;
  const glm::vec2 d = data.delta;
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  const bk::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  // With a scale factor of 2, a 20-pixel drag is 10 canvas units, and at sensitivity 0.1 that adds
  // 1 to the look.
  const float scale = canvas ? canvas->ScaleFactor() : 1.f;
  // Screen y grows downwards; looking up is +y.
  pending_ += glm::vec2(d.x, -d.y) / (scale > 0.f ? scale : 1.f) * sensitivity;
}

}  // namespace touch
