// The quick-match scene's manager: shows only the chosen level and its environment, puts the
// player on the level's start, arms the level for the chosen scenario, player mode and rule
// set (the soldier or zombie group, the friendly bots, the bombs) and, for the timer rule set,
// runs the one-second match countdown shown on the HUD.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/modes/MatchMode.h"
#include "game/state/MatchRequest.h"
#include "game/state/Records.h"

class QuickMatchManager : public bk::Behaviour, public MatchMode {
 public:
  // --- scene data and state, in declared order ---
  bool isTesting = false;  // play `levelToLoad` with the scene's own four rule flags
  int32_t levelToLoad = 0;
  std::vector<bk::Handle<bk::GameObject>> maps;  // environments; exactly one is active after start
  bool zombiemode = false;   // scenario "zombieMode"
  bool multiplayer = false;  // player mode "multiPlayer": the friendly bots fight along
  bool timmerLevel = false;  // rule set "timerMode": the countdown runs
  bool bomb = false;         // rule set "bomb": bombs shown, enemies not counted
  bk::Handle<bk::Transform> player;  // the player's root
  std::vector<LevelInfo> levelInfos;  // index = level index of the quick-match screen
  int32_t levelIndex = 0;
  static inline bk::Handle<QuickMatchManager> instance;
  float timer = 0;  // seconds left on the countdown
  bk::RoutineHandle timerRoutine;

  // --- operations ---
  void SelectMode();
  bk::Routine StartTimer();
  // Stops the match countdown of a timer match (a decided match must not run out of time after).
  void StopTimer();
  // The rotation of the current level's starting point (identity when it has none).
  virtual glm::quat GetPlayerRotation();
  // Minutes (rounded down), ":" and the seconds left over (rounded half to even), with no
  // padding: 125 gives "2:5", 59.5 gives "0:60".
  static std::string ConvertSeconds(float countDown);

  // MatchMode: without bombs every enemy counts, and the last one down wins.
  std::optional<glm::quat> StartRotation() override { return GetPlayerRotation(); }
  bool KillsWin() const override;
  void NpcStarted(kit::NpcDamage& npc) override;
  void NpcDied(kit::NpcDamage& npc) override;
  size_t LevelCount() const override { return levelInfos.size(); }
  // Kill every enemy (with the clock in a timer match), or defuse every bomb.
  std::vector<MatchObjective> Objectives() const override;

  int32_t enemiesKilled = 0;  // enemies down in this match (quick matches without bombs)
  MatchRequest request;       // what the front end asked for, read once when the scene wakes

 protected:
  void OnDecided() override { StopTimer(); }
  void Awake() override;
  void Start() override;

 private:
  const LevelInfo* Current() const;
};
