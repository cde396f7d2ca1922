// What a match mode decides, asked by the kit hooks and the HUD instead of testing which
// mode manager is live. Every mode manager (story, quick match, team arena) implements it and
// registers itself when it wakes; a new mode is then one manager plus its scene.
//
// The mode owns the match: it keeps its counts and clock, decides once whether the match is
// won or lost, and publishes what happens (MatchEvents); the HUD listens and shows it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/modes/MatchEvents.h"
#include "game/modes/MatchObjective.h"

namespace bk {
class Runtime;
}
namespace kit {
class NpcDamage;
}

class MatchMode {
 public:
  enum class Outcome { Playing, Won, Lost };

  virtual ~MatchMode() = default;

  // The player's look at the start of the level; none leaves the kit's default facing.
  virtual std::optional<glm::quat> StartRotation() = 0;
  // An NPC came alive / was killed in this mode (the counts and decisions it implies).
  virtual void NpcStarted(kit::NpcDamage& /*npc*/) {}
  virtual void NpcDied(kit::NpcDamage& /*npc*/) {}
  // A bomb of this level was defused. The base counts it off the shared bombs left and wins
  // when none is left; a mode without bombs never hears this.
  virtual void BombDefused();
  // Killing every enemy wins the match (quick matches without bombs).
  virtual bool KillsWin() const { return false; }
  // How many levels the result panel's "next" wraps over; 0 means "next" replays this level.
  virtual size_t LevelCount() const { return 0; }
  // What the player must do now, in the order a player would read it; empty when the mode
  // sets no task (the match is then won or lost by the scene's own rules).
  virtual std::vector<MatchObjective> Objectives() const { return {}; }

  // The match outcome. The first Win or Lose decides; later ones change nothing.
  void Win();
  void Lose();
  Outcome outcome() const { return outcome_; }
  bool Decided() const { return outcome_ != Outcome::Playing; }
  // NPCs may fire only while the match is undecided (friendly bots too).
  bool NpcsMayAttack() const { return !Decided(); }

  // The mode of the scene now playing, or null (test scenes without a manager). A destroyed
  // manager counts as none.
  static MatchMode* Current(bk::Runtime& rt);
  // Called from a manager's Awake; the first live registration wins, as the managers' own
  // single-instance fields do.
  static void Register(bk::Runtime& rt, bk::Behaviour& owner, MatchMode& mode);
  // Something of the level won or lost the match (the goal, the player's death): the scene's
  // mode decides. A scene without a mode has no rules to ask, and the outcome is published
  // as it is.
  static void WinCurrent(bk::Runtime& rt);
  static void LoseCurrent(bk::Runtime& rt);
  // A bomb's defuse countdown ran out: the scene's mode counts it (BombDefused); without a
  // mode the shared count alone decides.
  static void BombDefusedCurrent(bk::Runtime& rt);

 protected:
  // Runs once, when the match is decided and before the outcome is published (a clock stops).
  virtual void OnDecided() {}
  void Publish(MatchEvent event);
  bk::Runtime* matchRuntime() const { return rt_; }

 private:
  bk::Runtime* rt_ = nullptr;  // set when the mode registers
  Outcome outcome_ = Outcome::Playing;
};

// The runtime service behind MatchMode::Current.
struct MatchModeRegistry {
  explicit MatchModeRegistry(bk::Runtime&) {}
  bk::Handle<bk::Behaviour> owner;
  MatchMode* mode = nullptr;  // valid while `owner` is alive
};
