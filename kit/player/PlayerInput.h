// What the player asks for this frame, whoever asks: the keyboard and mouse, the on-screen
// touch controls, a script. Feeders add to it before the player's updates (between frames, or
// in an Update that runs earlier); it is cleared after the frame's updates, so held controls
// are fed again every frame they are held.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace kit {

struct InputFrame {
  glm::vec2 move{0.f};  // x strafe right, y forward; length 0..1 (more is clamped)
  glm::vec2 look{0.f};  // look-axis units (x turns right, y looks up); x sensitivity = degrees
  bool fire = false;     // trigger held
  bool aim = false;      // aim down the sights held
  bool sprint = false;   // held
  bool jump = false;     // pressed this frame
  bool jumpHeld = false; // held (swims up in water)
  bool crouch = false;   // pressed this frame: toggles crouching
  bool reload = false;   // pressed this frame
  bool grenade = false;  // the grenade control pressed this frame
  int selectHeld = -1;   // pressed this frame: the n-th held weapon (0 = the first), -1 none
  int cycle = 0;         // pressed this frame: +1 next held weapon, -1 previous
};

class PlayerInput : public bk::Behaviour {
 public:
  InputFrame frame;

  void Clear() { frame = InputFrame{}; }
  // Adds a feeder's movement, keeping the total within the unit circle.
  void AddMove(glm::vec2 move);

 protected:
  void LateUpdate() override { Clear(); }
};

}  // namespace kit
