// Something that goes off when hurt enough: barrels, gas tanks, rockets. Hit points count
// down with every hit; at zero or below it explodes once (radius damage and a fireball) and,
// by default, its object is removed.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "kit/combat/Damage.h"
#include "kit/combat/Explosion.h"

namespace kit {

class Explosive : public bk::Behaviour, public Damageable {
 public:
  float hitPoints = 100.f;
  BlastSpec blast{6.f, 140.f, 0.15f, 10.f};
  glm::vec3 blastOffset{0.f, 0.6f, 0.f};  // blast centre from the object's origin, local units
  // Seconds of game time between being caught in another blast and going off, so a row of
  // barrels ripples instead of vanishing at once.
  float chainDelay = 0.15f;
  bool destroyOnExplode = true;
  bk::Signal<> onExploded;  // after the blast, before the object is removed

  // Subtracts `amount` from the hit points; at zero or below the explosive goes off. The
  // blast counts as the player's if the hit that set it off was.
  void ApplyDamage(float amount);
  void ApplyDamage(const DamageInfo& info) override;
  bool Defeated() const override { return exploded_ || pending_; }
  // Goes off now (once; later calls do nothing).
  void Explode();
  bool exploded() const { return exploded_; }

 private:
  bool exploded_ = false;
  bool pending_ = false;  // set off, waiting out chainDelay
  DamageInfo cause_;
};

}  // namespace kit
