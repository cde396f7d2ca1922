// The story scene's manager: activates the chosen chapter and places the player. So far only
// what the combat hooks read.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class StoryModeManager : public bk::Behaviour {
 public:
  static inline bk::Handle<StoryModeManager> instacne;

  // The player's start facing for the chosen chapter.
  virtual glm::quat GetPlayerRotation() { return glm::quat(1, 0, 0, 0); }

 protected:
  void Awake() override {
    if (!instacne) instacne = this;
  }
};
