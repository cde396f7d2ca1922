// The gun an NPC holds: its model is this object. One call fires one shot — a ray from the
// muzzle that hurts the first Damageable it meets (never one of the shooter's own side), a
// muzzle flash, a tracer and an impact puff, the shot's sound, and a report that lets other
// NPCs hear it. Aim and timing are the brain's (NpcAi); the gun only knows what a shot does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"
#include "kit/KitSounds.h"
#include "kit/npc/NpcLayers.h"

namespace kit {

class NpcWeapon : public bk::Behaviour {
 public:
  float damage = 9.f;            // hit points per shot
  float range = 70.f;            // units
  float fireInterval = 0.12f;    // seconds between shots of a burst
  float loudness = 35.f;         // units: NPCs this close can hear a shot
  uint32_t bulletMask = npclayers::kShotMask;
  std::string shotClip = sounds::kShotRifle;
  bk::Handle<bk::Transform> muzzle;    // where shots leave (the gun's own origin when empty)
  bk::Handle<bk::GameObject> flash;    // shown for a couple of frames per shot

  int shotsFired = 0;  // for tools and tests

  glm::vec3 MuzzlePosition() const;
  // One shot along `direction` by `shooter` (its NPC's root) of `faction`. Returns the hit.
  std::optional<bk::RaycastHit> Fire(const glm::vec3& direction, bk::GameObject& shooter, int faction);

 protected:
  void Update() override;

 private:
  int effectFrames_ = 0;
};

}  // namespace kit
