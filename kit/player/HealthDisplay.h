// The kit's health read-out: each frame it takes the player's health as its shown value,
// writes it on its label and reports it through the health hook point, which decides what
// to pass on (and keeps what it passed in lastPassedValue).
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Text;
}

namespace kit {

class PlayerController;

class HealthDisplay : public bk::Behaviour {
 public:
  bk::Handle<PlayerController> player;  // empty: the PlayerController on this object
  bk::Handle<bk::Text> label;           // optional on-screen number
  float shownValue = 0;                 // the health as displayed, hit points
  float lastPassedValue = -512.f;       // what the health hook last passed on

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace kit
