// The team-mode arena's manager. So far only what the combat hooks read.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class TDMManager : public bk::Behaviour {
 public:
  static inline bk::Handle<TDMManager> instance;

  bk::Handle<bk::Transform> pos;  // the player's start point

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
