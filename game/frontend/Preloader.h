// Runs queued work one item per frame while a screen has time to spare: the splash draws the
// main menu's pictures during its wait, so the menu opens without a hitch.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

class Preloader : public bk::Behaviour {
 public:
  std::vector<std::function<void()>> tasks;  // run in order, one per frame
  size_t done() const { return next_; }

 protected:
  void Update() override {
    if (next_ < tasks.size()) tasks[next_++]();
  }

 private:
  size_t next_ = 0;
};
