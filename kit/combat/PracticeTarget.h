// A shooting-range target: takes damage through its hit locations, tips over when its hit
// points run out and stands up again with full hit points a little later.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "kit/combat/Damage.h"

namespace kit {

class PracticeTarget : public bk::Behaviour, public Damageable {
 public:
  float maxHitPoints = 100.f;
  float hitPoints = 100.f;
  float resetSeconds = 3.f;  // game time lying down before it stands again
  // The part that tips over (the board with the hit boxes), about its local X axis with its
  // top going towards +Z: face the board's -Z side to the shooter. Empty: nothing moves.
  bk::Handle<bk::Transform> board;

  // What it has taken since the range was built, for tests and the range's read-outs.
  int hits = 0;
  int knockdowns = 0;
  float totalDamage = 0;
  DamageInfo lastHit;

  void ApplyDamage(const DamageInfo& info) override;
  bool Defeated() const override { return down_; }
  bool isDown() const { return down_; }

 protected:
  void Update() override;

 private:
  bool down_ = false;
  float downFor_ = 0;  // seconds lying down
  float tilt_ = 0;     // degrees the board leans back now
};

}  // namespace kit
