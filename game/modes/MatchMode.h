// What a match mode decides, asked by the kit hooks and the HUD instead of testing which
// mode manager is live. Every mode manager (story, quick match, team arena) implements it and
// registers itself when it wakes; a new mode is then one manager plus its scene.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/modes/MatchObjective.h"

namespace bk {
class Runtime;
}
namespace kit {
class NpcDamage;
}

class MatchMode {
 public:
  virtual ~MatchMode() = default;

  // The player's look at the start of the level; none leaves the kit's default facing.
  virtual std::optional<glm::quat> StartRotation() = 0;
  // An NPC came alive / was killed in this mode (the HUD calls and shared counts it implies).
  virtual void NpcStarted(kit::NpcDamage& /*npc*/) {}
  virtual void NpcDied(kit::NpcDamage& /*npc*/) {}
  // Killing every enemy wins the match (quick matches without bombs).
  virtual bool KillsWin() const { return false; }
  // How many levels the result panel's "next" wraps over; 0 means "next" replays this level.
  virtual size_t LevelCount() const { return 0; }
  // Stops the match clock, if the mode has one (a decided match must not run out of time).
  virtual void StopTimer() {}
  // What the player must do now, in the order a player would read it; empty when the mode
  // sets no task (the match is then won or lost by the scene's own rules).
  virtual std::vector<MatchObjective> Objectives() const { return {}; }

  // The mode of the scene now playing, or null (test scenes without a manager). A destroyed
  // manager counts as none.
  static MatchMode* Current(bk::Runtime& rt);
  // Called from a manager's Awake; the first live registration wins, as the managers' own
  // single-instance fields do.
  static void Register(bk::Runtime& rt, bk::Behaviour& owner, MatchMode& mode);
};

// The runtime service behind MatchMode::Current.
struct MatchModeRegistry {
  explicit MatchModeRegistry(bk::Runtime&) {}
  bk::Handle<bk::Behaviour> owner;
  MatchMode* mode = nullptr;  // valid while `owner` is alive
};
