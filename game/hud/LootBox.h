// A loot box in a level: walking into its volume opens the HUD's weapon choice, which offers
// the weapons the profile owns; once a weapon is taken the box stays shut.
#pragma once

#include "engine/scene/Behaviour.h"

class LootBox : public bk::Behaviour {
 public:
  bool canOpenBox = false;  // set at start, cleared once a weapon was taken from it

  void OnTriggerEnter(bk::Collider& other) override;

 protected:
  void Start() override;
};
