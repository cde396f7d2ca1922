// A light shaft (or any lighting effect) with a trigger volume: when the player walks in, the
// effect's object and everything under it turn off for good.
#pragma once

#include "engine/scene/Behaviour.h"

class GodRayDisabler : public bk::Behaviour {
 public:
  void OnTriggerEnter(bk::Collider& other) override;
};
