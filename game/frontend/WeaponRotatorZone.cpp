// The preview zone: registration, its drag events, and the right stick's drag.
#include "game/frontend/WeaponRotatorZone.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

void WeaponRotatorZone::Awake() {
  if (!instance) instance = this;
  WeaponPreviewRotation::Awake();
}

void WeaponRotatorZone::OnBeginDrag(bk::PointerEventData&) {
  // A finger takes over from the stick: its end-drag ends the turn.
  if (stickTurning_) {
    stickTurning_ = false;
    return;
  }
  BeginDragStep();
}
void WeaponRotatorZone::OnDrag(bk::PointerEventData& data) { DragStep(data); }
void WeaponRotatorZone::OnEndDrag(bk::PointerEventData&) { EndDragStep(); }

bool WeaponRotatorZone::OnTop() const {
  // Where a finger would start the same drag: nothing else over the zone's middle.
  const auto* rect = gameObject().GetComponent<bk::RectTransform>();
  if (!rect) return false;
  const bk::GameObject* hit = runtime().events().Raycast(rect->ScreenRect().center());
  return hit && (hit == &gameObject() || hit->IsDescendantOf(&gameObject()));
}

void WeaponRotatorZone::Update() {
  const bk::Input& in = runtime().Service<bk::Input>();
  const bool pushed = in.gamepadConnected() && in.GetGamepadAxis(bk::GamepadAxis::RightX) != 0.f;
  if (stickTurning_ && !pushed) {
    stickTurning_ = false;
    EndDragStep();
  } else if (!stickTurning_ && pushed && !isDraging && OnTop()) {
    stickTurning_ = true;
    BeginDragStep();
  }
  // One turn a frame, as a finger's drag gives one a frame.
  if (stickTurning_) Turn(in.GetAxis("Mouse X"));
  WeaponPreviewRotation::Update();
}

void WeaponRotatorZone::OnDisable() {
  // The shop closed under a held stick: the turn is over.
  if (stickTurning_) {
    stickTurning_ = false;
    EndDragStep();
  }
  WeaponPreviewRotation::OnDisable();
}
