// What loot boxes, pickups and NPC drops look like in a level, and their templates: each a
// trigger volume with its game component and a model that floats, turns slowly and glows in
// the colour of what it gives (red medkits, green grenades, gold weapons, a blue crate).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace content {

// Turns its object slowly about the world vertical (upright whatever its parent's tilt) and
// bobs it, so a pickup catches the eye.
class PickupSpin : public bk::Behaviour {
 public:
  float degreesPerSecond = 60.f;
  float bobHeight = 0.12f;  // units
  float baseHeight = 0.f;   // local height the bob is centred on

 protected:
  void Start() override;
  void Update() override;
};

inline constexpr float kNoLifeTime = 0.f;
inline constexpr float kDropLifeTime = 30.f;  // seconds a dropped item waits to be collected

bk::Prefab MedkitPickupPrefab(float lifeTime = kNoLifeTime);
bk::Prefab GrenadePickupPrefab(float lifeTime = kNoLifeTime);
// A weapon pickup offering the weapon in that gameplay slot (its shop model when the slot is
// a catalogue weapon).
bk::Prefab WeaponPickupPrefab(int32_t gameplayIndex, float lifeTime = kNoLifeTime);
bk::Prefab LootBoxPrefab();

// The HUD's drop templates: a few weapons from across the shop, and a medkit and a grenade.
std::vector<bk::Prefab> WeaponDropTemplates();
std::vector<bk::Prefab> MedkitOrGrenadeDropTemplates();

}  // namespace content
