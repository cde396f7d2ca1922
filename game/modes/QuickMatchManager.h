// The quick-match scene's manager. So far only what the combat hooks and the HUD use.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/modes/MatchMode.h"
#include "game/state/Records.h"

class QuickMatchManager : public bk::Behaviour, public MatchMode {
 public:
  static inline bk::Handle<QuickMatchManager> instance;

  bool bomb = false;  // this level is played with bombs
  std::vector<LevelInfo> levelInfos;  // every quick-match level of the scene, by index

  virtual glm::quat GetPlayerRotation() { return glm::quat(1, 0, 0, 0); }
  // Stops the match countdown (a won match must not run out of time afterwards).
  void StopTimer() override {}

  // MatchMode: without bombs every enemy counts, and the last one down wins.
  std::optional<glm::quat> StartRotation() override { return GetPlayerRotation(); }
  bool KillsWin() const override;
  void NpcStarted(kit::NpcDamage& npc) override;
  void NpcDied(kit::NpcDamage& npc) override;
  size_t LevelCount() const override { return levelInfos.size(); }

 protected:
  void Awake() override;
};
