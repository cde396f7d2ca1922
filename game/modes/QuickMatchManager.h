// The quick-match scene's manager. So far only what the combat hooks and the HUD use.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/state/Records.h"

class QuickMatchManager : public bk::Behaviour {
 public:
  static inline bk::Handle<QuickMatchManager> instance;

  bool bomb = false;  // this level is played with bombs
  std::vector<LevelInfo> levelInfos;  // every quick-match level of the scene, by index

  virtual glm::quat GetPlayerRotation() { return glm::quat(1, 0, 0, 0); }
  // Stops the match countdown (a won match must not run out of time afterwards).
  virtual void StopTimer() {}

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
