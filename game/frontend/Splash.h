// The splash scene's component: waits `waitTime` seconds of game time after it starts, then
// loads `sceneToLoad` once. No skip, no progress display, no retry.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Splash : public bk::Behaviour {
 public:
  std::string sceneToLoad;  // set in the scene
  float waitTime = 3;       // seconds of scaled game time

 protected:
  void Start() override;

 private:
  bk::Routine LoadAfterWait();
};
