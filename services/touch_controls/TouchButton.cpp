// On-screen action buttons.
#include "services/touch_controls/TouchButton.h"

#include "engine/scene/Runtime.h"
#include "kit/player/PlayerInput.h"

namespace touch {

// Latches touches as pointer events arrive and merges them into the player's input frame when
// TouchControls feeds the button. The button is registered for that feed only while enabled, and
// disabling it discards a press not yet fed.
void TouchButton::OnEnable() {
  bk::Selectable::OnEnable();
  runtime().Service<TouchControls>().Register(this);
}

void TouchButton::OnDisable() {
  pressedSinceFeed_ = false;
  if (auto* controls = runtime().FindService<TouchControls>()) controls->Unregister(this);
  bk::Selectable::OnDisable();
}

void TouchButton::OnPointerDown(bk::PointerEventData& data) {
  bk::Selectable::OnPointerDown(data);
  if (IsInteractable()) pressedSinceFeed_ = true;
}

void TouchButton::FeedInput() {
  const bool pressed = pressedSinceFeed_;
  // Cleared before the checks below, so a press made without an input to receive it is dropped,
  // not delivered later.
  pressedSinceFeed_ = false;
  kit::PlayerInput* in = input.Get();
  if (!in || !IsInteractable()) return;
  // A tap that has already ended no longer shows in IsPressed(); the latch makes it count as held
  // for one feed.
  const bool held = IsPressed() || pressed;
  kit::InputFrame& f = in->frame;
  switch (action) {
    case TouchAction::Fire: f.fire = f.fire || held; break;
    case TouchAction::Aim: f.aim = f.aim || held; break;
    case TouchAction::Sprint: f.sprint = f.sprint || held; break;
    case TouchAction::Jump:
      f.jump = f.jump || pressed;
      f.jumpHeld = f.jumpHeld || held;
      break;
    case TouchAction::Crouch: f.crouch = f.crouch || pressed; break;
    case TouchAction::Reload: f.reload = f.reload || pressed; break;
    case TouchAction::Grenade: f.grenade = f.grenade || pressed; break;
    case TouchAction::NextWeapon:
      if (pressed) f.cycle = 1;
      break;
  }
}

}  // namespace touch
