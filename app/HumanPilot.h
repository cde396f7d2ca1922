// A pilot that plays as a person on a phone does, to tell whether a level is fair: it notices
// an enemy only once the enemy is on screen and not hidden, answers after a human reaction
// time, turns no faster than a thumb on a look pad, aims with an error that settles over about
// half a second, walks while it fights and sprints while it does not, takes cover when pressed,
// heals and throws grenades. It feeds the player's input and look only.
#pragma once

#include <random>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace kit {
class NpcAi;
class PlayerController;
}  // namespace kit

namespace bk {

class Driver;
class Runtime;

class HumanPilot {
 public:
  // Human limits; the defaults are those the level tuning is judged by.
  struct Limits {
    float reactionMin = 0.25f;    // seconds from an enemy showing to the pilot noticing it
    float reactionMax = 0.4f;
    float turnRate = 240.f;       // degrees per second at most, either axis
    float firstAimError = 6.f;    // degrees off at the first look at a target, at most
    float aimSettle = 0.5f;       // seconds over which that error shrinks away
    float viewRange = 45.f;       // units: farther figures are too small to pick out
  };

  HumanPilot(Runtime& rt, uint64_t seed);
  HumanPilot(Runtime& rt, uint64_t seed, Limits limits);
  // One frame of piloting, fed before the frame runs. False when there is no live player.
  bool Steer();
  // Hostile NPCs that have died since the pilot started, by anyone's hand.
  int Kills() const;

 private:
  struct Sighting {
    bk::Handle<kit::NpcAi> npc;
    double noticeAt = -1;   // unscaled seconds; the pilot knows of it from then
    double lastSeen = -1;
  };
  struct View {
    kit::NpcAi* npc = nullptr;
    glm::vec3 aimAt{0.f};
    float distance = 0;
  };
  double Now() const;
  float Roll(float lo, float hi);
  // Updates what the pilot has noticed; returns the noticed enemies in view now.
  std::vector<View> Look(kit::PlayerController& player, const glm::vec3& eye);
  // Turns the view towards yaw/pitch at the human rate; returns the angle still off, degrees.
  float TurnTowards(kit::PlayerController& player, float yaw, float pitch);
  void Fight(kit::PlayerController& player, const glm::vec3& eye, const std::vector<View>& seen);
  void Walk(kit::PlayerController& player, const glm::vec3& feet);
  // `world` (x, z) as the move stick (strafe right, forward) for the way the player faces.
  glm::vec2 Stick(const kit::PlayerController& player, glm::vec2 world) const;
  void TrackHealth(kit::PlayerController& player);
  void TrackProgress(const glm::vec3& feet);

  Runtime& rt_;
  Limits limits_;
  std::mt19937 random_;
  std::unordered_map<uint64_t, Sighting> sightings_;
  std::vector<bk::Handle<kit::NpcAi>> hostilesSeenAlive_;
  int deadHostilesSeen_ = 0;
  // The current target and how its aim settles.
  bk::Handle<kit::NpcAi> target_;
  double targetSince_ = -1;
  glm::vec2 aimError_{0.f};  // degrees (yaw, pitch) at the first look
  // Hit from somewhere: turn that way after a reaction.
  float lastHealth_ = -1;
  double hurtAt_ = -1;
  double turnToHitAt_ = -1;
  float hitYaw_ = 0;
  // Fighting moves.
  double strafeUntil_ = -1;
  float strafeSide_ = 1;
  double nextCoverAt_ = -1;
  bool hasCover_ = false;
  glm::vec3 cover_{0.f};
  double nextHealAt_ = -1;
  double nextGrenadeAt_ = -1;
  double holdUntil_ = -1;
  double lastFightAt_ = -1e9;
  // Where it walked, a point a second: the way back out of a crossfire.
  std::vector<glm::vec3> trail_;
  double nextCrumbAt_ = -1;
  double fallBackUntil_ = -1;
  glm::vec3 fallBackTo_{0.f};
  // Walking the way.
  std::vector<glm::vec3> path_;
  size_t corner_ = 0;
  double nextPlanAt_ = -1;
  glm::vec3 anchor_{0.f};
  double anchorAt_ = -1;
  double huntUntil_ = -1;
  double unstickUntil_ = -1;
  int unstickSide_ = 1;
};

// Adds `autopilot-human [TIMEOUT]`: the human pilot plays the level until its win panel shows
// (passes) or it is lost, the player dies or TIMEOUT seconds of unscaled time pass (default
// 300; fails), printing deaths, time and kills.
void RegisterHumanPilotCommands(Driver& driver);

}  // namespace bk
