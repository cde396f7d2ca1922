// The story scene's manager: activates the chosen chapter and its environment, places the
// player at the chapter's start, shows or hides the multiplayer group and selects the
// chapter's weapon. One per story scene; reached through `instacne`.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/modes/MatchMode.h"
#include "game/state/Records.h"

namespace kit {
class WeaponSwitcher;
}

class StoryModeManager : public bk::Behaviour, public MatchMode {
 public:
  // --- scene data, in declared order ---
  bool isTesting = false;  // play `chapterToLoad` with the scene's own `multiPlayer`
  int32_t chapterToLoad = 0;
  int32_t chapterIndex = 0;
  std::vector<bk::Handle<bk::GameObject>> maps;  // environments; one is active after start
  bool multiPlayer = false;
  bk::Handle<bk::Transform> player;              // the player's root
  bk::Handle<kit::WeaponSwitcher> weapons;
  std::vector<ChapterInfos> chapterInfos;
  static inline bk::Handle<StoryModeManager> instacne;

  // The rotation of the current chapter's starting point (identity when it has none).
  virtual glm::quat GetPlayerRotation();
  void SelectMode();
  // MatchMode: the chapter's start facing; "next" wraps over the chapters; only the goal wins.
  std::optional<glm::quat> StartRotation() override { return GetPlayerRotation(); }
  size_t LevelCount() const override { return chapterInfos.size(); }
  // Reach the chapter's goal.
  std::vector<MatchObjective> Objectives() const override;
  void ChangeWeapons(int index);

 protected:
  void Awake() override;
  void Start() override;

 private:
  const ChapterInfos* Current() const;
};
