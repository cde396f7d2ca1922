// The kit's layer table and the masks built from it. Every scene that uses the kit puts its
// objects on these layers, so a bullet mask means the same thing in every level.
//
//   0  Default      world geometry, walls, floors, loose props (crates)
//   2  IgnoreRaycast trigger volumes (water, pickups, goals), effects
//   8  Player       the player's capsule
//   9  Npc          NPC movement capsules (bullets go to their hit locations instead)
//  11  WeaponView   first-person weapon models (drawn, never collide)
//  12  Projectile   grenades, rockets and bolts in flight
//  13  HitLocation  hit boxes of NPCs and practice targets
//  18  Explosive    barrels, rockets and anything else that goes off
#pragma once

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace kit::layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kPlayer = 8;
inline constexpr int kNpc = 9;
inline constexpr int kWeaponView = 11;
inline constexpr int kProjectile = 12;
inline constexpr int kHitLocation = 13;
inline constexpr int kExplosive = 18;

// What the player's bullets and the crosshair's ray stop at: the world, hit boxes, explosives.
inline constexpr uint32_t kPlayerBulletMask = bk::LayerMaskOf({kDefault, kHitLocation, kExplosive});
static_assert(kPlayerBulletMask == 270337u, "the player's bullet mask is layers 0, 13 and 18");
// What NPC bullets stop at: the world, the player, explosives.
inline constexpr uint32_t kNpcBulletMask = bk::LayerMaskOf({kDefault, kPlayer, kExplosive});
// What a blast reaches: everything that can be hurt or pushed.
inline constexpr uint32_t kBlastMask = bk::LayerMaskOf({kDefault, kPlayer, kHitLocation, kExplosive});
// What shields from a blast: level geometry (walls, floors, crates), not bodies or hit boxes.
inline constexpr uint32_t kBlastBlockMask = bk::LayerMaskOf({kDefault});
// What a thrown grenade bounces off: the world, explosives and NPC bodies (never the thrower).
inline constexpr uint32_t kGrenadeBounceMask = bk::LayerMaskOf({kDefault, kNpc, kExplosive});
// What blocks the player's capsule: everything but itself, hit boxes, projectiles, weapon views
// and trigger layers (NPC capsules and the world do).
inline constexpr uint32_t kPlayerBlockMask =
    bk::kAllLayers & ~bk::LayerMaskOf({kIgnoreRaycast, kPlayer, kWeaponView, kProjectile, kHitLocation});

}  // namespace kit::layers
