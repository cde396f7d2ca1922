// The NPC brain's fighting: the attack gate, cover and strafing, burst fire with aim error
// after the reaction time, and the zombies' melee.
#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/core/ExactMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Hooks.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcAnimator.h"
#include "kit/npc/NpcCover.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcWeapon.h"

namespace kit {
namespace {
constexpr float kFireCone = 12.f;        // degrees off the aim line within which an NPC fires
constexpr double kLostSightChase = 1.0;  // seconds out of sight before closing in
constexpr float kTooClose = 5.f;         // units: a strafing NPC backs off inside this
constexpr float kStrikeCone = 60.f;      // degrees: a blow lands on what is roughly in front
constexpr float kStrikeReach = 1.3f;     // a blow reaches this much past meleeRange
constexpr float kAtCover = 0.3f;         // units from the cover spot that count as behind it
constexpr double kDuckSeconds = 0.6;     // getting down and looking again, before trusting sight
constexpr double kTurnRest = 0.5;        // seconds between one NPC's burst at the player and the next's

float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

bool NpcAi::AttackGate() {
  auto& allowed = runtime().Service<Hooks>().attackAllowed;
  if (allowed && !allowed(*this)) {
    shooting = false;
    burstLeft_ = 0;
    strikeAt_ = -1;
    return false;
  }
  return true;
}

void NpcAi::StepAttack() {
  if (!AttackGate()) return;
  bk::GameObject* who = target_.Get();
  if (!who || !TargetAlive(*who)) {
    OnTargetLost();
    return;
  }
  const glm::vec3 aim = targetVisible_ ? AimPointOf(*who) : lastKnown_;
  const float distance = glm::distance(transform().position(), aim);
  // Ducked behind cover the target is out of sight on purpose; otherwise lost sight means
  // closing in.
  const bool ducking = tactic_ == Tactic::Cover && coverPhase_ != CoverPhase::Firing;
  const double outOfSight = Now() - lastSeen_;
  if ((!targetVisible_ && outOfSight > (ducking ? skill.memory * 0.75 : kLostSightChase)) || distance > skill.attackRange) {
    // Out of sight or out of range: close in on where it was.
    shooting = false;
    burstLeft_ = 0;
    if (!MoveTo(lastKnown_, skill.runSpeed, true)) FaceTowards(aim);
    return;
  }
  if (Now() >= retacticAt_) ChooseTactic();
  if (tactic_ == Tactic::Cover) {
    StepCover(aim);
  } else {
    StepStrafe(aim);
  }
  TryFire(aim);
}

void NpcAi::ChooseTactic() {
  retacticAt_ = Now() + Roll(6.f, 9.f);
  bk::GameObject* who = target_.Get();
  if (who && skill.coverChance > 0.f && Roll(0.f, 1.f) < skill.coverChance) {
    const glm::vec3 threat = AimPointOf(*who) + glm::vec3(0.f, 0.3f, 0.f);
    if (auto spot = NpcCover::FindCover(runtime(), FootPosition(), threat, sightMask)) {
      tactic_ = Tactic::Cover;
      coverSpot_ = *spot;
      peekSpot_ = FootPosition();  // where it stands now: the target is in view from here
      coverPhase_ = CoverPhase::Firing;
      return;
    }
  }
  tactic_ = Tactic::Strafe;
  nextStrafe_ = 0;
}

void NpcAi::StepCover(const glm::vec3& aim) {
  switch (coverPhase_) {
    case CoverPhase::Firing:
      canFire_ = true;
      Halt();
      FaceTowards(aim);
      if (burstDone_) {
        burstDone_ = false;
        coverPhase_ = Reached(coverSpot_, kAtCover) ? CoverPhase::Hiding : CoverPhase::ToCover;
        phaseStart_ = Now();
        phaseUntil_ = Now() + skill.burstPause * 1.2f + Roll(0.f, 0.6f);
      }
      break;
    case CoverPhase::ToCover:
      canFire_ = false;
      if (Reached(coverSpot_, kAtCover) || !MoveTo(coverSpot_, skill.runSpeed, true)) {
        Halt();
        coverPhase_ = CoverPhase::Hiding;
        phaseStart_ = Now();
        phaseUntil_ = Now() + skill.burstPause * 1.2f + Roll(0.f, 0.6f);
      }
      break;
    case CoverPhase::Hiding:
      canFire_ = false;
      FaceTowards(aim);
      if (targetVisible_ && Now() > phaseStart_ + kDuckSeconds && Now() + 0.5 < phaseUntil_) {
        ChooseTactic();  // still seen once down: the target walked round the cover
      } else if (Now() >= phaseUntil_) {
        coverPhase_ = CoverPhase::Peeking;
        phaseUntil_ = Now() + 0.35;  // standing up takes a moment
      }
      break;
    case CoverPhase::Peeking:
      canFire_ = targetVisible_;
      FaceTowards(aim);
      if (Now() < phaseUntil_) break;
      if (targetVisible_) {
        // Over the top of low cover: fire from here from now on.
        peekSpot_ = FootPosition();
        Halt();
        coverPhase_ = CoverPhase::Firing;
      } else if (Reached(peekSpot_, 0.4f) || !MoveTo(peekSpot_, skill.strafeSpeed, false)) {
        Halt();
        coverPhase_ = CoverPhase::Firing;
      }
      break;
  }
}

void NpcAi::StepStrafe(const glm::vec3& aim) {
  canFire_ = true;
  FaceTowards(aim);
  if (Now() < nextStrafe_ && !(moving_ && Reached(moveDest_, 0.3f))) return;
  nextStrafe_ = Now() + Roll(1.2f, 2.6f);
  const glm::vec3 to = aim - transform().position();
  const float flat = Flat(to);
  if (flat < 1e-3f) return;
  const glm::vec3 toward(to.x / flat, 0.f, to.z / flat);
  const glm::vec3 side(toward.z, 0.f, -toward.x);
  // One draw a statement: the order of a call's operands is the compiler's, and it differs
  // between CPUs (arm64 drew these two the other way round, so a replay strafed elsewhere).
  const float reach = Roll(1.5f, 3.5f);
  const float sideways = Roll(0.f, 1.f) < 0.5f ? -1.f : 1.f;
  glm::vec3 offset = side * sideways * reach;
  if (flat < kTooClose) offset -= toward * 2.f;
  if (flat > skill.attackRange * 0.7f) offset += toward * 2.5f;
  if (auto spot = NpcCover::Sidestep(runtime(), FootPosition(), offset)) MoveTo(*spot, skill.strafeSpeed, false);
}

void NpcAi::TryFire(const glm::vec3& aim) {
  NpcWeapon* gun = weapon.Get();
  if (!gun || skill.burstLength <= 0 || !targetVisible_ || !canFire_ || Now() < reactionReady_) {
    shooting = false;
    return;
  }
  const glm::vec3 from = gun->MuzzlePosition();
  const glm::vec3 line = aim - from;
  const glm::vec3 f = transform().forward();
  const float flat = Flat(line);
  if (flat < 1e-3f) return;
  const float off = glm::degrees(bk::ExactAcos(std::clamp((line.x * f.x + line.z * f.z) / flat, -1.f, 1.f)));
  if (off > kFireCone) {
    shooting = false;
    return;
  }
  if (burstLeft_ <= 0) {
    if (Now() < burstReadyAt_) {
      shooting = false;
      return;
    }
    // At the player, a burst waits for a turn (with a little slack for the last shot).
    bk::GameObject* who = target_.Get();
    if (who && who == Player() &&
        !runtime().Service<NpcRegistry>().TakePlayerShot(*this, Now(), gun->fireInterval * skill.burstLength + 0.25)) {
      shooting = false;
      return;
    }
    burstLeft_ = skill.burstLength;
    nextShot_ = Now();
  }
  shooting = true;
  if (Now() < nextShot_) return;
  const bk::NavAgent* agent = agent_.Get();
  const bool moving = agent && Flat(agent->desiredVelocity()) > 0.1f;
  gun->Fire(Scatter(line, AimErrorNow() * (moving ? skill.movingAimPenalty : 1.f)), gameObject(), faction);
  nextShot_ = Now() + gun->fireInterval;
  if (--burstLeft_ <= 0) {
    burstReadyAt_ = Now() + skill.burstPause * Roll(0.75f, 1.25f);
    burstDone_ = true;
    runtime().Service<NpcRegistry>().ReturnPlayerShot(*this, Now(), kTurnRest);
  }
}

float NpcAi::AimErrorNow() const {
  const double settle = std::max(1e-3, static_cast<double>(skill.aimSettle));
  const float t = static_cast<float>(std::clamp((Now() - aimSince_) / settle, 0.0, 1.0));
  return skill.aimError * (std::max(1.f, skill.firstAimSpread) * (1.f - t) + t);
}

glm::vec3 NpcAi::Scatter(const glm::vec3& direction, float degrees) {
  const glm::vec3 d = glm::normalize(direction);
  if (degrees <= 0.f) return d;
  // Uniform over the cone's disc: the square root spreads shots evenly, not bunched centrally.
  const float angle = glm::radians(degrees) * std::sqrt(Roll(0.f, 1.f));
  const float around = Roll(0.f, glm::two_pi<float>());
  const glm::vec3 helper = std::abs(d.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(helper, d));
  const glm::vec3 up = glm::cross(d, right);
  return glm::normalize(d + bk::ExactTan(angle) * (std::cos(around) * right + std::sin(around) * up));
}

void NpcAi::StepMelee() {
  if (!AttackGate()) return;
  bk::GameObject* who = target_.Get();
  if (!who || !TargetAlive(*who)) {
    OnTargetLost();
    return;
  }
  const glm::vec3 where = who->transform().position();
  const float distance = Flat(where - transform().position());
  if (distance > skill.meleeRange && strikeAt_ < 0) {
    // Close in, with a fresh path a few times a second as the target moves.
    if (Now() >= nextChase_ || !moving_) {
      nextChase_ = Now() + 0.25;
      if (!MoveTo(targetVisible_ ? where : lastKnown_, skill.runSpeed, true)) FaceTowards(where);
    }
    return;
  }
  Halt();
  FaceTowards(where);
  StepStrike(*who);
}

void NpcAi::StepStrike(bk::GameObject& who) {
  if (strikeAt_ < 0) {
    if (Now() < nextStrike_) return;
    strikeAt_ = Now() + skill.meleeWindup;
    if (animator) animator->Strike(skill.meleeWindup);
    return;
  }
  if (Now() < strikeAt_) return;
  strikeAt_ = -1;
  nextStrike_ = Now() + skill.meleeInterval;
  // The blow lands only on a target still in reach and in front.
  const glm::vec3 to = who.transform().position() - transform().position();
  const float distance = Flat(to);
  const glm::vec3 f = transform().forward();
  const float off = distance > 1e-3f ? glm::degrees(bk::ExactAcos(std::clamp((to.x * f.x + to.z * f.z) / distance, -1.f, 1.f))) : 0.f;
  if (distance > skill.meleeRange + kStrikeReach || off > kStrikeCone) return;
  auto* victim = who.GetComponentInChildren<Damageable>();
  if (!victim) victim = who.GetComponentInParent<Damageable>();
  if (!victim) return;
  DamageInfo info;
  info.amount = skill.meleeDamage;
  info.cause = DamageCause::Melee;
  info.point = AimPointOf(who);
  info.direction = distance > 1e-3f ? glm::vec3(to.x / distance, 0.f, to.z / distance) : f;
  info.attackerPosition = transform().position();
  info.attacker = &gameObject();
  victim->ApplyDamage(info);
}

}  // namespace kit
