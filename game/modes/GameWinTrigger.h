// A story goal: a trigger volume that wins the chapter when the player walks in. It never
// disarms: every entry by the player repeats its steps.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

class GameWinTrigger : public bk::Behaviour {
 public:
  std::vector<std::function<void()>> onTriggerEvent;  // scene-wired actions, run on every entry
  bool gameWinObject = false;                         // entering wins the chapter

  void OnTriggerEnter(bk::Collider& other) override;
};
