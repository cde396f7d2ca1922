// A pickup in a level or dropped by an NPC: a medkit or a grenade added to the stored counts
// on touch, or a weapon offered through the HUD's pick-up button while the player stands in
// its volume. With a lifeTime it removes itself after that many seconds of game time.
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "game/state/Enums.h"

class PickUps : public bk::Behaviour {
 public:
  PickUPCategory category = PickUPCategory::Medkit;
  float lifeTime = 0;                 // seconds; above 0 the pickup removes itself after it
  int32_t gameplayerWeaponIndex = 0;  // Weapon pickups: the weapon's gameplay slot

  void OnTriggerEnter(bk::Collider& other) override;
  void OnTriggerExit(bk::Collider& other) override;

 protected:
  void Start() override;

 private:
  void AddToCount(const char* key);
};
