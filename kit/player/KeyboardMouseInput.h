// Feeds the player's input from the keyboard, mouse and gamepad (the engine's Input service):
// WASD, mouse look while the pointer is locked, left button fire, right button aim, R reload,
// G grenade, Space jump, C crouch, Shift sprint, 1-9 and the wheel for weapons. A left click
// while the pointer is free locks it and does not fire, not even while it is held on; Escape
// frees it unless the game takes Escape for itself. Gamepad: left stick move (pressed in:
// sprint), right stick look, right trigger fire, left trigger aim, A jump, B crouch, X reload,
// Y next weapon, right shoulder grenade. Mouse movement of the first frames after waking is
// dropped: it piled up while the level loaded and would yank the starting view.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace kit {

class PlayerInput;

class KeyboardMouseInput : public bk::Behaviour {
 public:
  bk::Handle<PlayerInput> input;  // empty: the PlayerInput on this object
  bool lockPointerOnClick = true;
  bool escapeFreesPointer = true;  // off where Escape pauses the game instead
  int settleFrames = 3;            // updates after waking whose mouse movement is dropped

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool captureClickHeld_ = false;  // the click that locked the pointer is still down
  int updates_ = 0;
};

}  // namespace kit
