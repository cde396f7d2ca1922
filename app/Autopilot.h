// The demo's pilot: plays the player through a level as a person would — walks the navmesh
// towards the goal (in a quick match: the nearest bomb, else the nearest enemy), turns to face
// enemies it can see and shoots them. It only feeds the player's input and look, so everything
// else (physics, weapons, AI, HUD) runs as in play.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/modes/MatchObjective.h"

namespace kit {
class NpcAi;
class PlayerController;
}  // namespace kit

namespace bk {

class Runtime;
class Driver;

class Autopilot {
 public:
  // `fight` false: the runner, who sprints the path to the goal and never fires.
  explicit Autopilot(Runtime& rt, bool fight = true) : rt_(rt), fight_(fight) {}
  // One frame of piloting, fed before the frame runs. False when there is no live player.
  bool Steer();
  int shotsFired() const { return shotFrames_; }
  // The player has moved less than a unit over the last few seconds.
  bool Stopped() const { return stopped_; }

 private:
  // The nearest hostile in clear sight, and how many are in sight, counted up to 2 (0: none):
  // the pilot only asks whether there is one, and whether there is a group.
  int FindTarget(const glm::vec3& eye, glm::vec3* aimAt);
  void Fight(kit::PlayerController& player, const glm::vec3& eye, const glm::vec3& aimAt, int inSight);
  // Where to walk: the goal, or, while the way there is shut, the nearest live enemy.
  glm::vec3 Destination(const glm::vec3& feet, const glm::vec3& goal);
  void TrackProgress(const glm::vec3& feet);
  // Where to walk when the level has no goal (team modes): the nearest live hostile NPC.
  bool NearestHostile(const glm::vec3& feet, glm::vec3* where);
  Runtime& rt_;
  bool fight_ = true;
  std::vector<glm::vec3> path_;
  size_t corner_ = 0;  // the path corner being walked to
  double nextPlanAt_ = -1;
  int shotFrames_ = 0;
  // Progress: where the player stood at the last check, and since when it has barely moved.
  glm::vec3 anchor_{0.f};
  double anchorAt_ = -1;
  bool stopped_ = false;
  double huntUntil_ = -1;  // seeking enemies instead of the goal until then
  double nextHealAt_ = -1;
  double nextGrenadeAt_ = -1;
  double holdUntil_ = -1;  // holding its ground until its own grenade has gone off
  double unstickUntil_ = -1;  // side-stepping off a corner it walked into
  int unstickSide_ = 1;
  struct Sighting {
    float distance;
    kit::NpcAi* npc;
    glm::vec3 chest;
  };
  std::vector<Sighting> sightings_;  // FindTarget's candidates, kept to reuse the storage
  double lastFightAt_ = -1;
};

// What the pilots share: the live player, the nearest place among the mode's objectives of a
// kind, the facing along a direction, and where a player aims at a figure (its head, else the
// chest).
kit::PlayerController* FindPlayer(Runtime& rt);
std::optional<glm::vec3> NearestObjective(const std::vector<MatchObjective>& objectives, MatchObjective::Kind kind,
                                          const glm::vec3& feet);
glm::vec2 FacingOf(const glm::vec3& d);
glm::vec3 HeadOf(kit::NpcAi& npc, const glm::vec3& chest);

// The level's win panel is up.
bool WinPanelShown();
// The level's lose panel is up.
bool LosePanelShown();

// Adds `autopilot-goal [TIMEOUT]`: pilot until the level's win panel shows (fails on the
// player's death or the timeout, default 120 s of unscaled time), and `autopilot-run
// [TIMEOUT]`: the same path sprinted without a shot, failing when the player dies or is
// stopped (default 60 s).
// Adds `autopilot-play SECONDS` (pilot for that long, whatever happens; for screenshots and
// timings) and `autopilot-match [TIMEOUT]`: pilot a team-mode match until it is decided (the win
// or the lose panel shows), printing the kill counts; fails only on the timeout.
void RegisterAutopilotCommands(Driver& driver);

}  // namespace bk
