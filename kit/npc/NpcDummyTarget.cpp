// The stand-in player: hits, healing and pacing.
#include "kit/npc/NpcDummyTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Layers.h"

namespace kit {

NpcDummyTarget* NpcDummyTarget::Create(bk::Runtime& rt, const glm::vec3& feet, bk::GameObject* parent) {
  bk::GameObject* o = rt.CreateObject("Player", parent);
  o->tag = "Player";
  o->layer = layers::kPlayer;
  o->transform().localPosition = feet;
  auto* cc = o->AddComponent<bk::CharacterController>();
  cc->center = {0.f, cc->height * 0.5f, 0.f};
  cc->collisionMask = layers::kPlayerBlockMask;
  auto* dummy = o->AddComponent<NpcDummyTarget>();
  dummy->paceA = dummy->paceB = feet;
  return dummy;
}

void NpcDummyTarget::ApplyDamage(const DamageInfo& info) {
  // A NaN amount would pass through std::max and stay in health for good.
  if (dead() || !std::isfinite(info.amount)) return;
  ++hits;
  damageTaken += info.amount;
  lastHit = info;
  health -= std::max(info.amount, 0.f);
  // The floor comes after the counting: a hit of 150 on 100 health adds 150 to damageTaken and
  // leaves health at 1.
  if (immortal) health = std::max(health, 1.f);
}

void NpcDummyTarget::Update() {
  const float dt = runtime().time.deltaTime;
  if (dt <= 0.f || dead()) return;
  health = std::min(maxHealth, health + regenPerSecond * dt);
  auto* cc = gameObject().GetComponent<bk::CharacterController>();
  if (!cc || !cc->enabled()) return;
  glm::vec3 step(0.f);
  if (paceSpeed > 0.f) {
    const glm::vec3 goal = towardB_ ? paceB : paceA;
    glm::vec3 to = goal - transform().position();
    to.y = 0.f;
    const float d = glm::length(to);
    if (d < 0.2f) {
      towardB_ = !towardB_;
    } else {
      // Capping the step at the remaining distance keeps a long frame from overshooting the goal.
      step = to / d * std::min(paceSpeed * dt, d);
    }
  }
  fall_ = cc->isGrounded() ? 1.f : fall_ + 9.81f * dt;
  cc->Move(step + glm::vec3(0.f, -fall_ * dt, 0.f));
}

}  // namespace kit
