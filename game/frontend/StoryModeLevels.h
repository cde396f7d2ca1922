// The story screen of the main menu: one button per story level with a random picture and a
// "level N" caption, locks from the story level-reached key of the chosen player mode, the
// single/multiplayer switch, and the three team-mode entries that load the arena.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/state/Enums.h"

class StoryModeLevels : public bk::Behaviour {
 public:
  // --- scene data, in declared order ---
  bk::Handle<bk::GameObject> loadingPanel;
  std::string sceneToLoad;                      // the story scene
  bk::Prefab levelButton;                       // template: image + button, "levelTextBG/text", "lock"
  bk::Handle<bk::Transform> contentParent;      // the buttons go here, in index order
  bk::Handle<bk::Text> singleOrMultiText;       // shows the player mode
  std::vector<bk::Handle<bk::Image>> tmdImages;  // pictures on the team-mode buttons
  std::vector<bk::SpriteId> levelImages;        // one per story level
  std::vector<bk::Handle<bk::GameObject>> buttons;
  std::string singleOrMulti;                    // "singlePlayer" or "multiPlayer"

  // --- bound to buttons ---
  void SinglePlayerButtonClick();
  void MultiplayerButtonClick();
  void FreeForAllButtonClick();
  void GunGameButtonClick();
  void TDMButtonClick();
  // Loads `name` after 4 seconds of game time, without a loading panel.
  void LoadLevel(std::string name);

  // --- internal steps ---
  void ProcessLevelButtons();
  void RefreshButtons();
  void ProcessTDMButtons();
  // The picture of level `index` (and of team-mode button `index`): always the same one, so a
  // level is recognised by its picture from visit to visit and across the mode switch.
  bk::SpriteId ImageFor(int index) const;
  void LevelButtonClick(bk::GameObject* btn);
  void UnlockCursor();

 protected:
  void Awake() override;

 private:
  bk::Routine WaitThenLoad(std::string name);
  int ReachedLevel() const;
  void SetUpButton(bk::GameObject& button, int index, int reached);
  void StartTeamMode(TDM mode, int killTarget);
};
