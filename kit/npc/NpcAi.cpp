// The NPC brain's life cycle, events and standing orders (patrol, watch, hunt, go-to), and the
// movement helpers every state shares. Fighting is in NpcAiCombat.cpp, the senses in
// NpcAiSenses.cpp.
#include "kit/npc/NpcAi.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ExactMath.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "kit/npc/NpcAnimator.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/WaypointGroup.h"

namespace kit {
namespace {
// Runs an NPC as a state machine: Update counts down to the next Sense, steps the current state,
// then rests the agent and passes the pose to the animator. Nothing steps until BeginBehaviour has
// recorded the post and picked a first state; Start calls it, or SpawnRoutine once the arrival
// flash is over. State changes here go through Enter, which clears the old state's waits and never
// leaves Dead. Damage, heard shots and go-to orders interrupt the standing order, and
// ResumeRoutine picks it up again. The steps travel through MoveTo, Reached and Halt, which share
// moving_ and moveDest_.
constexpr float kArrive = 0.8f;        // units from a stop that count as there
constexpr float kSearchSeconds = 3.f;  // looking around where a hunt ended
float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

const char* NpcStateName(NpcState s) {
  switch (s) {
    case NpcState::Idle: return "idle";
    case NpcState::Patrol: return "patrol";
    case NpcState::Watch: return "watch";
    case NpcState::Hunt: return "hunt";
    case NpcState::GoTo: return "goto";
    case NpcState::Attack: return "attack";
    case NpcState::Melee: return "melee";
    case NpcState::Dead: return "dead";
  }
  return "?";
}

// --- life cycle ---

void NpcAi::Awake() {
  damage_ = gameObject().GetComponent<NpcDamage>();
  agent_ = gameObject().GetComponent<bk::NavAgent>();
  controller_ = gameObject().GetComponent<bk::CharacterController>();
  if (!animator) animator = gameObject().GetComponent<NpcAnimator>();
  if (!playerObject) playerObject = runtime().Service<NpcRegistry>().Player();
  // Spread the NPCs' looks over the frames.
  senseTimer_ = runtime().random().Range(0.f, kSenseInterval);
}

void NpcAi::OnEnable() { runtime().Service<NpcRegistry>().Add(*this); }
void NpcAi::OnDisable() {
  runtime().Service<NpcRegistry>().Remove(*this);
  bk::Behaviour::OnDisable();
}

void NpcAi::Start() {
  if (!spawned) BeginBehaviour();
}

// While appearing_ is set, Update and OnHeardShot return early, so the NPC neither acts nor
// investigates. The flash is held by handle because it may be destroyed between two frames of this
// routine.
bk::Routine NpcAi::SpawnRoutine() {
  appearing_ = true;
  // A shrinking flash in the faction's colour marks the arrival.
  bk::GameObject* flash = runtime().CreateObject("spawnFlash", &gameObject());
  flash->transform().localPosition = {0.f, 1.f, 0.f};
  flash->transform().localScale = glm::vec3(1.6f);
  const glm::vec4 colour = faction == kFactionPlayer ? glm::vec4(0.3f, 1.f, 0.4f, 0.6f) : glm::vec4(1.f, 0.3f, 0.2f, 0.6f);
  flash->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, colour)->unlit = true;
  bk::Handle<bk::GameObject> flashHandle = flash;
  const double until = Now() + kAppearSeconds;
  while (Now() < until) {
    // The scale follows the time left: 1.6 at the start, 0.8 halfway through kAppearSeconds.
    if (flashHandle) flashHandle->transform().localScale = glm::vec3(1.6f * static_cast<float>((until - Now()) / kAppearSeconds));
    co_await bk::NextFrame();
  }
  if (flashHandle) runtime().Destroy(flashHandle.Get());
  appearing_ = false;
  if (state_ != NpcState::Dead) BeginBehaviour();
}

// Runs once, guarded by begun_. It takes the spot where the NPC stands at that moment as its post,
// so the NPC must be in place before the call.
void NpcAi::BeginBehaviour() {
  if (begun_ || state_ == NpcState::Dead) return;
  begun_ = true;
  post_ = FootPosition();
  const glm::vec3 f = transform().forward();
  // Yaw is measured from +Z towards +X, hence x before z: a forward of (1, 0, 0) gives 90 degrees.
  // FaceTowards and FaceYaw rely on the same convention.
  postYaw_ = glm::degrees(bk::ExactAtan2(f.x, f.z));
  if (WaypointGroup* group = waypointGroup.Get(); group && group->Count() > 0) {
    wp_ = firstWaypoint;
    if (!group->IsValid(wp_)) {
      runtime().log().Warning("NPC '" + gameObject().name + "': first waypoint " + std::to_string(firstWaypoint) +
                              " is not in its group of " + std::to_string(group->Count()) + "; starting at the nearest");
      wp_ = std::max(group->Nearest(post_), 0);
    }
  }
  if (!HasNavigation()) {
    auto& reg = runtime().Service<NpcRegistry>();
    // The flag lives in the registry, shared by the NPCs, so a level without a navmesh logs this
    // once rather than once per NPC.
    if (!reg.warnedNoNavigation) {
      reg.warnedNoNavigation = true;
      runtime().log().Error("NPCs stand still: this level has no navmesh (no walkable ground was baked)");
    }
  }
  if (state_ == NpcState::GoTo) return;  // an order given before the NPC began
  ResumeRoutine();
}

void NpcAi::Update() {
  if (state_ == NpcState::Dead || !begun_ || appearing_) return;
  const float dt = runtime().time.deltaTime;
  if (dt <= 0.f) return;
  senseTimer_ -= dt;
  if (senseTimer_ <= 0.f) {
    // Adding the interval instead of resetting the timer carries the overshoot along: a timer at
    // -0.01 restarts at kSenseInterval - 0.01. It also keeps the random offset from Awake, so the
    // NPCs stay spread out.
    senseTimer_ += kSenseInterval;
    Sense();
  }
  switch (state_) {
    case NpcState::Patrol: StepPatrol(); break;
    case NpcState::Watch: StepWatch(); break;
    case NpcState::Hunt: StepHunt(); break;
    case NpcState::GoTo: StepGoTo(); break;
    case NpcState::Attack: StepAttack(); break;
    case NpcState::Melee: StepMelee(); break;
    case NpcState::Idle:
    case NpcState::Dead: break;
  }
  // Comes after the step, so that a path set or dropped in this frame decides whether the agent
  // sleeps.
  RestAgent();
  if (animator) {
    animator->aiming = state_ == NpcState::Attack && targetVisible_;
    animator->crouching = state_ == NpcState::Attack && tactic_ == Tactic::Cover && coverPhase_ == CoverPhase::Hiding;
  }
}

// --- transitions ---

void NpcAi::Enter(NpcState next) {
  // Dead is final: later orders and events that reach this point change nothing.
  if (state_ == NpcState::Dead) return;
  if (next != NpcState::Attack && next != NpcState::Melee) shooting = false;
  state_ = next;
  waiting_ = false;
  // Negative means no deadline for both timers. Anything that needs one, such as the search at the
  // end of a hunt, must set it after Enter, or it is wiped here.
  waitUntil_ = -1;
  watchUntil_ = -1;  // a search sets its end after entering
  // Zero is already past, so the first LookAround in the new state picks a fresh direction.
  nextLook_ = 0;
}

// Picks the standing order by priority: hunt a living player, else patrol a group that has stops,
// else watch. standWatch rules out the patrol but not the hunt.
void NpcAi::ResumeRoutine() {
  investigating_ = false;
  bk::GameObject* player = Player();
  if (huntPlayer && player && TargetAlive(*player)) {
    Enter(NpcState::Hunt);
  } else if (!standWatch && waypointGroup && waypointGroup->Count() > 0) {
    Enter(NpcState::Patrol);
  } else {
    Enter(NpcState::Watch);
  }
}

// May be called before the NPC has begun: BeginBehaviour then leaves the GoTo state alone instead
// of choosing a routine.
void NpcAi::GoToPosition(const glm::vec3& target, bool run) {
  if (state_ == NpcState::Dead) return;
  goal_ = target;
  run_ = run;
  Enter(NpcState::GoTo);
}

// --- events ---

void NpcAi::OnDamaged(const DamageInfo& info) {
  if (animator) animator->Flinch();
  if (state_ == NpcState::Dead) return;
  auto& reg = runtime().Service<NpcRegistry>();
  bk::GameObject* attacker = info.attacker.Get();
  const bool fighting = state_ == NpcState::Attack || state_ == NpcState::Melee;
  if (attacker && IsHostileTo(reg.FactionOf(attacker))) {
    if (!fighting || !target_) {
      // Shot from somewhere: turn on the shooter, a little quicker than spotting it.
      target_ = attacker;
      lastKnown_ = info.attacker ? info.attackerPosition : AimPointOf(*attacker);
      lastSeen_ = Now();
      targetVisible_ = false;
      // With a reactionTime of 0.5 the NPC is ready after 0.4 seconds.
      reactionReady_ = Now() + skill.reactionTime * 0.8f;
      aimSince_ = Now();
      burstLeft_ = 0;
      Enter(melee ? NpcState::Melee : NpcState::Attack);
      if (!melee) ChooseTactic();
    } else if (!melee && tactic_ == Tactic::Strafe && Roll(0.f, 1.f) < skill.coverChance) {
      ChooseTactic();  // under fire in the open: look for cover
    }
  } else if (!attacker && !fighting) {
    huntGoal_ = info.point;
    investigating_ = true;
    Enter(NpcState::Hunt);
  }
}

void NpcAi::OnHeardShot(const glm::vec3& where, bk::GameObject* shooter) {
  if (!begun_ || appearing_) return;
  // A fight, a go-to order or a chase of the player is not interrupted by noise. A search already
  // under way may be redirected to the newer shot.
  if (state_ != NpcState::Patrol && state_ != NpcState::Watch && !(state_ == NpcState::Hunt && investigating_)) return;
  // A friend's shot: go where the friend is shooting, not where it stands.
  glm::vec3 goal = where;
  if (NpcAi* friendAi = shooter ? shooter->GetComponent<NpcAi>() : nullptr; friendAi && friendAi->faction == faction) {
    if (friendAi->target()) goal = friendAi->lastKnown_;
  }
  huntGoal_ = goal;
  investigating_ = true;
  Enter(NpcState::Hunt);
}

void NpcAi::OnDeath() {
  if (state_ == NpcState::Dead) return;
  // Entering Dead before telling the spawner makes a repeated call return at the top, so the death
  // is reported once.
  Enter(NpcState::Dead);
  shooting = false;
  target_.Reset();
  Halt();
  if (NpcSpawner* spawner = npcSpawner.Get()) spawner->NpcDied(*this);
}

// --- standing orders ---

void NpcAi::StepPatrol() {
  WaypointGroup* group = waypointGroup.Get();
  if (!group || group->Count() == 0) {
    Enter(NpcState::Watch);
    return;
  }
  if (waiting_) {
    if (Now() < waitUntil_) {
      LookAround(postYaw_, 50.f);
      return;
    }
    waiting_ = false;
    // The index advances when the wait ends, not on arrival, so wp_ names the current stop for as
    // long as the NPC stands at it.
    wp_ = group->Next(wp_);
  }
  auto stop = group->Position(wp_);
  if (!stop) {
    wp_ = group->Next(wp_);
    return;
  }
  if (Reached(*stop, kArrive)) {
    Halt();
    waiting_ = true;
    waitUntil_ = Now() + group->WaitAt(wp_);
    const glm::vec3 f = transform().forward();
    // The heading on arrival becomes the centre of the sweep while waiting.
    postYaw_ = glm::degrees(bk::ExactAtan2(f.x, f.z));
    return;
  }
  if (!MoveTo(*stop, walkOnPatrol ? skill.walkSpeed : skill.runSpeed, true)) {
    // Stand still without a mesh; with one, an unreachable stop is skipped after a pause.
    if (HasNavigation()) {
      waiting_ = true;
      waitUntil_ = Now() + 1.0;
    }
  }
}

void NpcAi::StepWatch() {
  if (watchUntil_ >= 0 && Now() >= watchUntil_) {
    ResumeRoutine();
    return;
  }
  // Only an open-ended watch returns to the post; a timed search stays where the hunt ended. The
  // 1.5 unit slack keeps small shifts from sending the NPC walking.
  if (watchUntil_ < 0 && standWatch && HasNavigation() && Flat(FootPosition() - post_) > 1.5f) {
    MoveTo(post_, skill.walkSpeed, true);  // back to the post after a chase
    return;
  }
  LookAround(postYaw_, standWatch ? 70.f : 45.f);
}

void NpcAi::StepHunt() {
  if (!investigating_) {
    bk::GameObject* player = Player();
    if (!player || !TargetAlive(*player)) {
      Enter(NpcState::Watch);
      return;
    }
    // The player moves: a fresh destination now and then.
    if (Now() >= nextChase_) {
      nextChase_ = Now() + 0.75;
      huntGoal_ = player->transform().position();
    }
  }
  // Coming up to the player only stops new move orders, and the hunt stays on. Reaching an
  // investigated spot turns into a timed watch, after which StepWatch resumes the routine.
  if (Reached(huntGoal_, 1.5f)) {
    if (investigating_) {
      Halt();
      const glm::vec3 f = transform().forward();
      postYaw_ = glm::degrees(bk::ExactAtan2(f.x, f.z));
      Enter(NpcState::Watch);
      watchUntil_ = Now() + kSearchSeconds;
    }
    return;
  }
  // An investigation gives up when no path exists. A chase keeps trying, since the player may move
  // somewhere reachable.
  if (!MoveTo(huntGoal_, skill.runSpeed, true) && HasNavigation() && investigating_) ResumeRoutine();
}

void NpcAi::StepGoTo() {
  if (Reached(goal_, kArrive)) {
    Halt();
    ResumeRoutine();
    return;
  }
  // An unreachable goal drops the order; without navigation the order simply stands.
  if (!MoveTo(goal_, run_ ? skill.runSpeed : skill.walkSpeed, true) && HasNavigation()) ResumeRoutine();
}

// --- moving ---

bool NpcAi::HasNavigation() const {
  auto* nav = runtime().FindService<bk::NavMesh>();
  return nav && nav->IsReady() && agent_;
}

void NpcAi::RestAgent() {
  // An agent with nowhere to go on firm ground would only sweep the capsule down onto the
  // floor each frame; it sleeps until the next destination.
  bk::NavAgent* agent = agent_.Get();
  bk::CharacterController* cc = controller_.Get();
  if (!agent || !cc) return;
  // An agent in the air stays awake, so it can still come down to the ground.
  const bool rest = !agent->hasPath() && cc->isGrounded();
  if (agent->enabled() == rest) agent->SetEnabled(!rest);
}

// Made to be called every frame: it asks for a new path only when the destination changes or the
// old path is gone. False means there is no navigation or no path.
bool NpcAi::MoveTo(const glm::vec3& where, float speed, bool faceTravel) {
  bk::NavAgent* agent = agent_.Get();
  if (!agent || !HasNavigation()) return false;
  // RestAgent may have put the agent to sleep, so it is woken before it gets a destination.
  if (!agent->enabled()) agent->SetEnabled(true);
  agent->speed = speed;
  agent->updateRotation = faceTravel;
  agent->angularSpeed = skill.turnSpeed;
  agent->isStopped = false;
  // Speed and turning are set above this return, so they take effect even when the path is kept.
  // The comparison is with the destination last requested, so small shifts add up until they pass
  // 0.3 units.
  if (moving_ && agent->hasPath() && glm::distance(moveDest_, where) < 0.3f) return true;
  // A failed search is not repeated for 2 seconds within 1 unit of the same place, which spares a
  // path query each frame.
  if (Now() < noPathUntil_ && glm::distance(failedDest_, where) < 1.f) return false;
  if (!agent->SetDestination(where)) {
    noPathUntil_ = Now() + 2.0;
    failedDest_ = where;
    moving_ = false;
    return false;
  }
  moveDest_ = where;
  moving_ = true;
  return true;
}

bool NpcAi::Reached(const glm::vec3& where, float tolerance) const {
  // Height is ignored; only the distance on the ground plane counts.
  if (Flat(FootPosition() - where) <= tolerance) return true;
  // A path that ended short (the stop is cut off) counts as there too.
  const bk::NavAgent* agent = agent_.Get();
  // This works because moving_ stays set after the agent's path runs out, until Halt or a failed
  // MoveTo clears it.
  return moving_ && agent && !agent->hasPath() && glm::distance(moveDest_, where) < 0.3f;
}

void NpcAi::Halt() {
  moving_ = false;
  if (bk::NavAgent* agent = agent_.Get()) agent->ResetPath();
}

// Turns about the vertical axis by at most turnSpeed for this frame and returns the degrees still
// missing, so a caller can tell when it is lined up. A point straight above or below counts as
// faced.
float NpcAi::FaceTowards(const glm::vec3& point) {
  const glm::vec3 to = point - transform().position();
  if (Flat(to) < 1e-3f) return 0.f;
  const float want = glm::degrees(bk::ExactAtan2(to.x, to.z));
  const glm::vec3 f = transform().forward();
  const float have = glm::degrees(bk::ExactAtan2(f.x, f.z));
  // Wraps to the shorter way round: from 170 to -170 the raw difference is -340, which becomes 20.
  float delta = std::remainder(want - have, 360.f);
  const float maxTurn = skill.turnSpeed * runtime().time.deltaTime;
  const float turn = std::clamp(delta, -maxTurn, maxTurn);
  transform().SetRotation(glm::angleAxis(glm::radians(have + turn), glm::vec3(0, 1, 0)));
  return std::abs(delta - turn);
}

void NpcAi::FaceYaw(float yawDegrees) {
  // Sine for x and cosine for z undo the atan2(x, z) used for yaw, giving a point one unit away in
  // that direction.
  const float rad = glm::radians(yawDegrees);
  FaceTowards(transform().position() + glm::vec3(std::sin(rad), 0.f, std::cos(rad)));
}

void NpcAi::LookAround(float baseYaw, float sweepDegrees) {
  if (Now() >= nextLook_) {
    nextLook_ = Now() + Roll(1.8f, 3.6f);
    // A base of 90 with a sweep of 50 gives a yaw between 40 and 140. Results beyond 180 need no
    // wrapping, as FaceYaw only takes their sine and cosine.
    lookYaw_ = baseYaw + Roll(-sweepDegrees, sweepDegrees);
  }
  FaceYaw(lookYaw_);
}

glm::vec3 NpcAi::FootPosition() const {
  if (const bk::CharacterController* cc = controller_.Get()) return cc->footPosition();
  return transform().position();
}

// Deadlines in this class are in scaled game time, so slow motion stretches them and a pause holds
// them.
double NpcAi::Now() const { return runtime().time.scaledTimeExact; }
// Draws from the runtime's shared random numbers, so adding or reordering a call shifts the values
// that later draws get.
float NpcAi::Roll(float lo, float hi) { return runtime().random().Range(lo, hi); }

std::string NpcAi::TraceText() const {
  auto v = [](const glm::vec3& p) { return bk::TraceExact({p.x, p.y, p.z}); };
  auto* t = target_.Get();
  // The timer names and their values are two parallel lists; a new timer must go into both at the
  // same position, or the trace mislabels what follows.
  return std::string("state ") + NpcStateName(state_) + " target " + (t ? t->name : "-") +
         " visible " + std::to_string(targetVisible_) + " begun " + std::to_string(begun_) + " appearing " +
         std::to_string(appearing_) + " shooting " + std::to_string(shooting) + " moving " + std::to_string(moving_) +
         " waiting " + std::to_string(waiting_) + " investigating " + std::to_string(investigating_) + " wp " +
         std::to_string(wp_) + " tactic " + std::to_string(static_cast<int>(tactic_)) + " cover " +
         std::to_string(static_cast<int>(coverPhase_)) + " canFire " + std::to_string(canFire_) + " burst " +
         std::to_string(burstLeft_) + " done " + std::to_string(burstDone_) + " run " + std::to_string(run_) +
         " | sense,postYaw,lookYaw" + bk::TraceExact({senseTimer_, postYaw_, lookYaw_}) +
         " | lastSeen,reactionReady,aimSince,noPathUntil,nextChase,waitUntil,watchUntil,nextLook,phaseStart,"
         "phaseUntil,retacticAt,nextStrafe,nextShot,burstReadyAt,nextStrike,strikeAt" +
         bk::TraceExact({lastSeen_, reactionReady_, aimSince_, noPathUntil_, nextChase_, waitUntil_, watchUntil_,
                         nextLook_, phaseStart_, phaseUntil_, retacticAt_, nextStrafe_, nextShot_, burstReadyAt_,
                         nextStrike_, strikeAt_}) +
         " | lastKnown" + v(lastKnown_) + " moveDest" + v(moveDest_) + " failedDest" + v(failedDest_) + " post" +
         v(post_) + " goal" + v(goal_) + " huntGoal" + v(huntGoal_) + " coverSpot" + v(coverSpot_) + " peekSpot" +
         v(peekSpot_);
}

}  // namespace kit
