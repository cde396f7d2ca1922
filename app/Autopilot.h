// The demo's pilot: plays the player through a level as a person would — walks the navmesh
// towards the goal (in a quick match: the nearest bomb, else the nearest enemy), turns to face
// enemies it can see and shoots them. It only feeds the player's input and look, so everything
// else (physics, weapons, AI, HUD) runs as in play.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace bk {

class Runtime;
class Driver;

class Autopilot {
 public:
  explicit Autopilot(Runtime& rt) : rt_(rt) {}
  // One frame of piloting, fed before the frame runs. False when there is no live player.
  bool Steer();
  int shotsFired() const { return shotFrames_; }

 private:
  bool FindTarget(const glm::vec3& eye, glm::vec3* aimAt);
  // Where to walk when the level has no goal (team modes): the nearest live hostile NPC.
  bool NearestHostile(const glm::vec3& feet, glm::vec3* where);
  Runtime& rt_;
  std::vector<glm::vec3> path_;
  double nextPlanAt_ = -1;
  int shotFrames_ = 0;
};

// The level's win panel is up.
bool WinPanelShown();
// The level's lose panel is up.
bool LosePanelShown();

// Adds `autopilot-goal [TIMEOUT]`: pilot until the level's win panel shows (fails on the
// player's death or the timeout, default 120 s of unscaled time).
// Adds `autopilot-play SECONDS` (pilot for that long, whatever happens; for screenshots and
// timings) and `autopilot-match [TIMEOUT]`: pilot a team-mode match until it is decided (the win
// or the lose panel shows), printing the kill counts; fails only on the timeout.
void RegisterAutopilotCommands(Driver& driver);

}  // namespace bk
