// Feeds the player's input from the keyboard and mouse (the engine's Input service): WASD,
// mouse look while the pointer is locked, left button fire, right button aim, R reload,
// G grenade, Space jump, C crouch, Shift sprint, 1-9 and the wheel for weapons. A left click
// while the pointer is free locks it (and does not fire); Escape frees it.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace kit {

class PlayerInput;

class KeyboardMouseInput : public bk::Behaviour {
 public:
  bk::Handle<PlayerInput> input;  // empty: the PlayerInput on this object
  bool lockPointerOnClick = true;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace kit
