// A locked button's answer to a press: it shakes sideways for a moment and plays the lock
// sound, so a click on it is never met with nothing. Put it on the button; Shake() is what its
// click calls.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class LockedButtonShake : public bk::Behaviour {
 public:
  std::string clip = "locked";  // the lock sound (the game's sound set provides it)
  float seconds = 0.35f;        // real time, so a paused screen shakes too
  float amplitude = 14.f;       // canvas units

  void Shake();
  bool shaking() const { return left_ > 0.f; }

 protected:
  void Update() override;

 private:
  float left_ = 0;
  float restX_ = 0;
};
