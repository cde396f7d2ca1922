// A stand-in for the player where NPCs are tried out (test scenes, tests, benchmarks): an
// object named and tagged "Player" on a capsule that takes hits, counts them, heals over time
// and can pace between two points. NPCs treat it exactly as they treat the player.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "kit/combat/Damage.h"

namespace bk {
class Runtime;
class GameObject;
}  // namespace bk

namespace kit {

class NpcDummyTarget : public bk::Behaviour, public Damageable {
 public:
  float health = 100.f;
  float maxHealth = 100.f;
  float regenPerSecond = 0.f;  // hit points healed per second of game time
  bool immortal = false;       // health never drops below 1
  // Pacing: walks from A to B and back at `paceSpeed` units/s while paceSpeed > 0.
  glm::vec3 paceA{0.f}, paceB{0.f};
  float paceSpeed = 0.f;

  int hits = 0;             // hits taken
  float damageTaken = 0.f;  // hit points, before the floor at 1 when immortal
  DamageInfo lastHit;

  void ApplyDamage(const DamageInfo& info) override;
  bool Defeated() const override { return dead(); }
  bool dead() const { return health <= 0.f; }

  // Builds one under `parent`: a 1.8-unit capsule with its feet at `feet`, on the player layer.
  static NpcDummyTarget* Create(bk::Runtime& rt, const glm::vec3& feet, bk::GameObject* parent = nullptr);

 protected:
  void Update() override;

 private:
  bool towardB_ = true;
  float fall_ = 0;
};

}  // namespace kit
