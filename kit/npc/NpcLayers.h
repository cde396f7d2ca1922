// The masks NPC eyes, guns and capsules use, built from the kit's layer table (kit/Layers.h).
// Limp bodies keep their hit boxes on the hit-location layer, which the player's capsule
// ignores and bullets and the crosshair still find.
#pragma once

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"
#include "kit/Layers.h"

namespace kit::npclayers {

// What an NPC's line of sight is blocked by: world geometry.
constexpr uint32_t kSightMask = bk::LayerBit(layers::kDefault);
// What an NPC's bullet stops at: the kit's NPC bullet mask plus other NPCs' hit boxes (bots
// fight each other), never movement capsules.
constexpr uint32_t kShotMask = layers::kNpcBulletMask | bk::LayerBit(layers::kHitLocation);
// What blocks an NPC's capsule: the world, the player, other NPCs and explosives — not hit
// boxes (its neighbours' would snag it), triggers, projectiles or weapon views.
constexpr uint32_t kMoveMask =
    bk::kAllLayers & ~bk::LayerMaskOf({layers::kIgnoreRaycast, layers::kWeaponView, layers::kProjectile,
                                       layers::kHitLocation});

}  // namespace kit::npclayers
