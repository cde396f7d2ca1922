// An NPC's brain: a state per behaviour, each a short step run once a frame, fed by events —
// a target seen or lost, a hit taken, a shot heard, death.
//
//   Patrol  walk (or run) a waypoint group round from its first waypoint, pausing at stops
//   Watch   hold a post and look around (stand-watch flag, or no route)
//   Hunt    run to the player (hunt-player flag) or to a noise or a lost target's last place
//   GoTo    walk or run to a position given from outside (GoToPosition), then resume
//   Attack  face the target; take cover and peek, or strafe; fire bursts with aim error after
//           the reaction time (the skill's numbers)
//   Melee   close in and strike (zombies)
//   Dead    nothing more
//
// Factions: 1 is the player's side, 2 and above hostile to it; an NPC fights every faction but
// its own, the player counting as faction 1. Before each frame of attack logic the game's
// attack gate may stop it (then the shooting flag is cleared).
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "kit/combat/Damage.h"
#include "kit/npc/NpcLayers.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcSkill.h"

namespace bk {
class CharacterController;
class NavAgent;
}  // namespace bk

namespace kit {

class NpcDamage;
class NpcSpawner;
class NpcWeapon;
class NpcAnimator;
class WaypointGroup;

enum class NpcState : uint8_t { Idle, Patrol, Watch, Hunt, GoTo, Attack, Melee, Dead };
const char* NpcStateName(NpcState state);

class NpcAi : public bk::Behaviour {
 public:
  static constexpr float kSenseInterval = 0.2f;   // seconds between looks around
  static constexpr float kAppearSeconds = 0.35f;  // a spawned NPC's arrival before it acts

  // --- what kind of fighter ---
  int faction = kFactionHostile;
  bool melee = false;  // closes in and strikes instead of shooting
  NpcSkill skill;
  uint32_t sightMask = npclayers::kSightMask;

  // --- standing orders, set by the level or a spawner ---
  bk::Handle<NpcSpawner> npcSpawner;  // the spawner that made it: its death bookkeeping runs there
  bool huntPlayer = false;
  bool spawned = false;  // made by a spawner: behaviour begins with the spawn routine, not at start
  bk::Handle<WaypointGroup> waypointGroup;
  bool walkOnPatrol = true;  // walk the route; false: run it
  int firstWaypoint = 0;
  bool standWatch = false;   // hold the post instead of patrolling
  bk::Handle<bk::GameObject> playerObject;  // found by name and tag "Player" when empty

  // --- parts, set by the template ---
  bk::Handle<NpcWeapon> weapon;
  bk::Handle<NpcAnimator> animator;
  bk::Handle<bk::Transform> eyes;      // sight origin (root + 1.6 up when empty)
  bk::Handle<bk::Transform> aimPoint;  // where others aim at this NPC (root + 1.2 up when empty)

  bool shooting = false;  // inside a burst this frame; the attack gate clears it

  // --- operations ---
  // The spawned NPC arrives (a brief flash) and then starts its behaviour. Started by the
  // spawner right after cloning, with StartRoutine(ai->SpawnRoutine()).
  bk::Routine SpawnRoutine();
  // Walk or run to `target`, then take up the standing orders again. A fight on the way wins.
  void GoToPosition(const glm::vec3& target, bool run);

  // --- events ---
  void OnDamaged(const DamageInfo& info);
  void OnHeardShot(const glm::vec3& where, bk::GameObject* shooter);
  void OnDeath();

  // --- read-outs ---
  NpcState state() const { return state_; }
  bk::GameObject* target() const { return target_.Get(); }
  bool targetVisible() const { return targetVisible_; }
  bool IsAlive() const;
  bool IsHostileTo(int otherFaction) const { return otherFaction != kFactionNone && otherFaction != faction; }
  glm::vec3 EyePosition() const;
  glm::vec3 AimPoint() const;
  glm::vec3 FootPosition() const;
  bool HasNavigation() const;
  // Whether a look around would notice a new face at `point` now: within sight range and inside
  // the field of view (or within touching distance), with a clear line from the eyes.
  bool WouldNotice(const glm::vec3& point) const;
  int currentWaypoint() const { return wp_; }
  // Where a GoToPosition order is taking it, while one is (false: no destination).
  bool HasDestination() const { return state_ == NpcState::GoTo; }
  glm::vec3 destination() const { return goal_; }
  // Where others aim at any object: an NPC's aim point, a capsule's chest, else its origin.
  static glm::vec3 AimPointOf(const bk::GameObject& object);
  // Its whole mind as text, numbers exact (for a state trace that looks for where two runs part).
  std::string TraceText() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  enum class Tactic : uint8_t { Strafe, Cover };
  enum class CoverPhase : uint8_t { Firing, ToCover, Hiding, Peeking };

  // behaviour
  void BeginBehaviour();
  void ResumeRoutine();
  void Enter(NpcState next);
  void StepPatrol();
  void StepWatch();
  void StepHunt();
  void StepGoTo();
  void StepAttack();
  void StepMelee();
  // senses
  void Sense();
  bool CanSee(const glm::vec3& point, float distance) const;
  void OnTargetSeen(bk::GameObject& who);
  void OnTargetLost();
  bool TargetAlive(const bk::GameObject& who) const;
  bk::GameObject* Player();
  // fighting
  bool AttackGate();
  void ChooseTactic();
  void StepCover(const glm::vec3& aim);
  void StepStrafe(const glm::vec3& aim);
  void TryFire(const glm::vec3& aim);
  // The aim cone now, degrees: wide at first on a new target, settling to the skill's.
  float AimErrorNow() const;
  glm::vec3 Scatter(const glm::vec3& direction, float degrees);
  void StepStrike(bk::GameObject& who);
  // moving
  bool MoveTo(const glm::vec3& where, float speed, bool faceTravel);
  bool Reached(const glm::vec3& where, float tolerance) const;
  void RestAgent();
  void Halt();
  float FaceTowards(const glm::vec3& point);  // returns the yaw still to turn, degrees
  void FaceYaw(float yawDegrees);
  void LookAround(float baseYaw, float sweepDegrees);
  double Now() const;
  float Roll(float lo, float hi);

  NpcState state_ = NpcState::Idle;
  bk::Handle<NpcDamage> damage_;
  bk::Handle<bk::NavAgent> agent_;
  bk::Handle<bk::CharacterController> controller_;
  bool begun_ = false;
  bool appearing_ = false;
  float senseTimer_ = 0;

  // target
  bk::Handle<bk::GameObject> target_;
  glm::vec3 lastKnown_{0.f};
  double lastSeen_ = -1e9;
  bool targetVisible_ = false;
  double reactionReady_ = 0;
  double aimSince_ = 0;  // when the aim at the current target started to settle

  // moving
  glm::vec3 moveDest_{0.f};
  bool moving_ = false;
  double noPathUntil_ = -1;
  glm::vec3 failedDest_{0.f};
  double nextChase_ = 0;

  // standing orders
  glm::vec3 post_{0.f};
  float postYaw_ = 0;
  int wp_ = 0;
  double waitUntil_ = -1;
  bool waiting_ = false;
  glm::vec3 goal_{0.f};
  bool run_ = false;
  glm::vec3 huntGoal_{0.f};
  bool investigating_ = false;
  double watchUntil_ = -1;  // a search after a hunt ends at this time; -1 watches on
  double nextLook_ = 0;
  float lookYaw_ = 0;

  // attack
  Tactic tactic_ = Tactic::Strafe;
  CoverPhase coverPhase_ = CoverPhase::Firing;
  glm::vec3 coverSpot_{0.f}, peekSpot_{0.f};
  double phaseStart_ = 0;
  double phaseUntil_ = 0;
  double retacticAt_ = 0;
  double nextStrafe_ = 0;
  bool canFire_ = true;
  int burstLeft_ = 0;
  double nextShot_ = 0;
  double burstReadyAt_ = 0;
  bool burstDone_ = false;
  // melee
  double nextStrike_ = 0;
  double strikeAt_ = -1;
};

}  // namespace kit
