// A bomb of a quick match's "bomb" rule set: counts itself into the bombs still to defuse when
// it starts; the player defuses it by standing in its trigger volume until the HUD's countdown
// runs out, and leaving the volume cancels the attempt.
#pragma once

#include "engine/scene/Behaviour.h"

class bomb : public bk::Behaviour {
 public:
  static constexpr float kRetryDefuse = 5.f;  // seconds, the countdown after a cancelled attempt

  float timeToDefuse = 5.f;  // seconds of the next defuse countdown (the first is a scene setting)

  void OnTriggerEnter(bk::Collider& other) override;
  void OnTriggerExit(bk::Collider& other) override;

 protected:
  void Start() override;
};
