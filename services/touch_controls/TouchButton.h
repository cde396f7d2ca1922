// An on-screen action button (fire, aim, jump, crouch, reload, grenade, next weapon, sprint).
// Held actions count every frame a finger is on it; press actions fire once per touch. A tap
// that goes down and up between two frames still counts once, so no touch is lost.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "services/touch_controls/TouchControls.h"

namespace kit {
class PlayerInput;
}

namespace touch {

enum class TouchAction { Fire, Aim, Jump, Crouch, Reload, Grenade, NextWeapon, Sprint };

class TouchButton : public bk::Selectable, public TouchFeeder {
 public:
  TouchAction action = TouchAction::Fire;
  bk::Handle<kit::PlayerInput> input;  // where the action goes; empty: nowhere

  void FeedInput() override;
  void OnPointerDown(bk::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool pressedSinceFeed_ = false;
};

}  // namespace touch
