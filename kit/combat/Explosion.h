// Radius damage: one blast hurts each damage taker once (through its nearest part in clear
// line of the centre: walls shield), falling off with distance, and throws loose bodies
// outward. A blast is never scaled by a hit box's multiplier.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "kit/Layers.h"
#include "kit/combat/Damage.h"

namespace bk {
class Runtime;
}

namespace kit {

struct BlastSpec {
  float radius = 5.f;             // units
  float damage = 120.f;           // hit points at the centre
  float minDamageFraction = 0.2f; // share of `damage` left at the edge
  float push = 9.f;               // velocity change given to loose bodies at the centre, units/s
  uint32_t mask = layers::kBlastMask;
};

// Sets off a blast at `center`. `cause` supplies the attacker and its position; the amount,
// point, direction and the cause (an explosion) are filled per target. Shows the
// fireball and plays the blast sound when `effects` is set. Returns how many targets it hurt.
int Detonate(bk::Runtime& rt, const glm::vec3& center, const BlastSpec& blast, const DamageInfo& cause,
             bool effects = true);

}  // namespace kit
