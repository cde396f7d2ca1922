// The quick-match scene's manager. So far only what the combat hooks read.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class QuickMatchManager : public bk::Behaviour {
 public:
  static inline bk::Handle<QuickMatchManager> instance;

  bool bomb = false;  // this level is played with bombs

  virtual glm::quat GetPlayerRotation() { return glm::quat(1, 0, 0, 0); }

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
