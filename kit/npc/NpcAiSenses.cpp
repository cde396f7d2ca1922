// The NPC brain's senses: who is in sight (range, field of view, an unblocked line), which of
// them to fight, and when a target counts as lost.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/player/PlayerController.h"

namespace kit {
namespace {
constexpr float kTouchRange = 2.5f;   // units: this close, an NPC notices without looking
constexpr int kMaxSightRays = 4;      // line-of-sight rays per look; nearest candidates first
constexpr int kEngagedSightRays = 2;  // while the held target is in view: it and one other
constexpr float kKeepTargetRange = 1.25f;  // a held target is tracked a little past sight range
constexpr float kSwitchRatio = 0.5f;  // a new target must be this much closer to be preferred

// Whether `to` (from the eyes) lies inside a field of view about the flat forward direction.
bool InFieldOfView(const glm::vec3& to, const glm::vec3& fwd, float cosHalfFov) {
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  return flat <= 1e-4f || (to.x * fwd.x + to.z * fwd.z) / flat >= cosHalfFov;
}

float CosHalfFov(float fieldOfView) { return std::cos(glm::radians(std::clamp(fieldOfView, 1.f, 360.f) * 0.5f)); }

struct Candidate {
  float distance;
  bk::GameObject* object;
  glm::vec3 point;
};
}  // namespace

glm::vec3 NpcAi::EyePosition() const {
  return eyes ? eyes->position() : transform().position() + glm::vec3(0.f, 1.6f, 0.f);
}

glm::vec3 NpcAi::AimPoint() const {
  return aimPoint ? aimPoint->position() : transform().position() + glm::vec3(0.f, 1.2f, 0.f);
}

glm::vec3 NpcAi::AimPointOf(const bk::GameObject& object) {
  if (auto* ai = object.GetComponent<NpcAi>()) return ai->AimPoint();
  if (auto* cc = object.GetComponent<bk::CharacterController>()) {
    const bk::Transform& t = object.transform();
    // The chest: a little above the capsule's centre.
    return t.position() + t.rotation() * cc->center + glm::vec3(0.f, cc->height * 0.15f, 0.f);
  }
  return object.transform().position();
}

bool NpcAi::IsAlive() const {
  const NpcDamage* d = damage_.Get();
  return state_ != NpcState::Dead && d && d->isAlive;
}

bool NpcAi::TargetAlive(const bk::GameObject& who) const {
  if (who.pendingDestroy() || !who.activeInHierarchy()) return false;
  if (auto* ai = who.GetComponent<NpcAi>()) return ai->IsAlive();
  if (auto* player = who.GetComponent<PlayerController>()) return !player->isDead();
  return true;
}

bk::GameObject* NpcAi::Player() {
  if (!playerObject) playerObject = runtime().Service<NpcRegistry>().Player();
  return playerObject.Get();
}

bool NpcAi::CanSee(const glm::vec3& point, float distance) const {
  if (distance < 1e-3f) return true;
  const glm::vec3 eye = EyePosition();
  auto hit = runtime().Service<bk::PhysicsWorld>().Raycast(eye, (point - eye) / distance, distance - 0.2f, sightMask);
  return !hit;
}

bool NpcAi::WouldNotice(const glm::vec3& point) const {
  const glm::vec3 to = point - EyePosition();
  const float d = glm::length(to);
  if (d > skill.sightRange) return false;
  if (d > kTouchRange && !InFieldOfView(to, transform().forward(), CosHalfFov(skill.fieldOfView))) return false;
  return CanSee(point, d);
}

void NpcAi::Sense() {
  auto& reg = runtime().Service<NpcRegistry>();
  bk::GameObject* current = target_.Get();
  if (current && !TargetAlive(*current)) {
    current = nullptr;
    OnTargetLost();
  }

  const glm::vec3 eye = EyePosition();
  const glm::vec3 fwd = transform().forward();
  const float cosHalfFov = CosHalfFov(skill.fieldOfView);
  std::array<Candidate, 32> found{};
  size_t count = 0;
  auto consider = [&](bk::GameObject& who, const glm::vec3& point) {
    const glm::vec3 to = point - eye;
    const float d = glm::length(to);
    const bool held = &who == current;
    if (d > skill.sightRange * (held ? kKeepTargetRange : 1.f)) return;
    if (!held && d > kTouchRange && !InFieldOfView(to, fwd, cosHalfFov)) return;
    if (count < found.size()) found[count++] = {held ? -1.f : d, &who, point};  // the held one first
  };

  if (IsHostileTo(kFactionPlayer)) {
    if (bk::GameObject* player = Player(); player && TargetAlive(*player)) consider(*player, AimPointOf(*player));
  }
  for (auto& h : reg.Npcs()) {
    NpcAi* other = h.Get();
    if (!other || other == this || !IsHostileTo(other->faction) || !other->IsAlive()) continue;
    consider(other->gameObject(), other->AimPoint());
  }

  std::sort(found.begin(), found.begin() + count, [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  // The held target is checked first; another visible one replaces it only when much closer.
  Candidate* held = nullptr;
  Candidate* other = nullptr;
  float heldDistance = 0;
  const int budget = current && targetVisible_ ? kEngagedSightRays : kMaxSightRays;
  const int rays = std::min<int>(static_cast<int>(count), budget);
  for (int i = 0; i < rays && !other; ++i) {
    Candidate& c = found[i];
    const float d = c.distance < 0 ? glm::distance(eye, c.point) : c.distance;
    if (!CanSee(c.point, d)) continue;
    if (c.object == current) {
      held = &c;
      heldDistance = d;
    } else if (!held || d < heldDistance * kSwitchRatio) {
      other = &c;
    }
  }
  Candidate* seen = other ? other : held;
  if (seen) {
    if (seen->object != current) {
      OnTargetSeen(*seen->object);
    } else {
      lastSeen_ = Now();
      lastKnown_ = seen->point;
      targetVisible_ = true;
    }
    return;
  }
  targetVisible_ = false;
  if (current && Now() - lastSeen_ > skill.memory) OnTargetLost();
}

void NpcAi::OnTargetSeen(bk::GameObject& who) {
  const bool fresh = Now() - lastSeen_ > 1.0;
  const bool switched = target_.Get() != &who;
  target_ = &who;
  lastSeen_ = Now();
  lastKnown_ = AimPointOf(who);
  targetVisible_ = true;
  // A new face takes the full reaction time; swapping targets mid-fight, half of it.
  if (fresh || switched) {
    reactionReady_ = Now() + skill.reactionTime * (fresh ? 1.f : 0.5f) * Roll(0.85f, 1.15f);
    aimSince_ = fresh ? Now() : Now() - skill.aimSettle * 0.5;
    burstLeft_ = 0;
  }
  if (state_ != NpcState::Attack && state_ != NpcState::Melee) {
    Enter(melee ? NpcState::Melee : NpcState::Attack);
    if (!melee) ChooseTactic();
  }
}

void NpcAi::OnTargetLost() {
  target_.Reset();
  targetVisible_ = false;
  shooting = false;
  if (state_ != NpcState::Attack && state_ != NpcState::Melee) return;
  // Go and look where it was last seen; a hunter goes back to hunting the player.
  if (bk::GameObject* player = Player(); huntPlayer && player && TargetAlive(*player)) {
    ResumeRoutine();
    return;
  }
  huntGoal_ = lastKnown_;
  investigating_ = true;
  Enter(NpcState::Hunt);
}

}  // namespace kit
