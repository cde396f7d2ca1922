// A thrown grenade in flight: it falls, bounces off the world (losing speed at every bounce),
// rolls to rest, and explodes when its fuse runs out. It lives in game time, so a frozen time
// scale holds it and its fuse. Its motion sweeps a ray through the physics world each step.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "kit/Layers.h"
#include "kit/combat/Damage.h"
#include "kit/combat/Explosion.h"

namespace kit {

class Grenade : public bk::Behaviour {
 public:
  glm::vec3 velocity{0.f};   // units/s
  float gravity = 9.81f;     // units/s²
  float radius = 0.1f;       // units
  float bounciness = 0.35f;  // share of the speed into a surface that comes back out of it
  float friction = 0.45f;    // share of the sliding speed lost at each contact
  float fuse = 2.5f;         // seconds of game time left until it explodes
  BlastSpec blast{6.f, 150.f, 0.15f, 10.f};
  uint32_t mask = layers::kGrenadeBounceMask;
  DamageInfo cause;          // the thrower, for the blast

  int bounces = 0;
  bool resting() const { return resting_; }
  bool exploded() const { return exploded_; }

 protected:
  void Update() override;

 private:
  bool resting_ = false;
  bool exploded_ = false;
};

}  // namespace kit
