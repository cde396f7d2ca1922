// One thing the player must do now in a match, as plain data: what kind of task it is, a short
// text to show, how far along it is and, where the task has a place, where in the world. A mode
// lists its objectives (MatchMode::Objectives); the HUD, the minimap and the autopilot read them
// instead of looking inside a particular mode manager.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

struct MatchObjective {
  enum class Kind {
    ReachGoal,     // walk into the goal at `position`
    KillCount,     // kill `target` enemies; `current` are down
    DefuseBombs,   // defuse `target` bombs; `current` are defused; one entry per armed bomb
    SurviveClock,  // `current` seconds of the clock left of `target`
    TeamScore,     // the player's team has lost `current` of the `target` that lose the match
  };

  Kind kind = Kind::ReachGoal;
  std::string text;  // player-facing: "Reach the extraction point", "Defuse the bombs", "Kill"
  int32_t current = 0;
  int32_t target = 0;
  std::optional<glm::vec3> position;  // world position, units, where the task has a place
};
