// One hit box of a body that takes damage elsewhere: a head, a torso, a limb of an NPC or a
// practice target. Put it on the object that carries the box's collider (layer HitLocation);
// it passes what strikes it to its owner, scaled by its multiplier when a player's bullet struck.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "kit/KitSounds.h"
#include "kit/combat/Damage.h"

namespace kit {

class HitLocation : public bk::Component, public Damageable {
 public:
  float multiplier = 1.f;  // the player's bullets are worth damage x this (head 2.5, legs 0.75, ...)
  // The component that takes the damage: it must implement Damageable (an NPC's damage
  // component, a practice target). Empty: the nearest such component above this object.
  bk::Handle<bk::Component> owner;
  // A head: the clip played when a player's killing hit lands on it; empty for other locations.
  // Like the hit sound it is the player's cue, heard at its level at any range.
  std::string headShotSound;
  float headShotVolume = 0.6f;   // 0..1
  // Played when a player's bullet lands on a live owner (not with the head-shot sound, and at
  // most once a frame, so a shotgun's pellets tick once); empty for none.
  std::string hitSound = sounds::kHit;
  float hitVolume = 0.9f;        // 0..1
  float slowMotionChance = 0.f;  // 0..1: chance that a counted head shot starts slow motion
  bool headShotCounted = false;  // set once this location has counted a head shot

  // The player's bullets are multiplied; everything else (other attackers, blasts, fire)
  // passes on unchanged. A head then runs the head-shot check for a player hit (the hook
  // point, or the kit's own: a non-explosive killing hit counts once).
  void ApplyDamage(const DamageInfo& info) override;

  // The owner, resolved (null when none is set and none is found above).
  Damageable* Owner();
  // The head-shot sound and, by chance, slow motion.
  void PlayHeadShotEffects();

 private:
  void PlayHitSound();
  bool headShotPlayed_ = false;  // during ApplyDamage: the head-shot effects ran for this hit
};

}  // namespace kit
