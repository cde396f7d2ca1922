// The quick-match screen of the main menu: pick a scenario (arcade or zombies), a player mode
// and a rule set (normal, timer, bomb); a row of numbered level buttons shows the locks of the
// chosen combination's own progress, and an unlocked level writes the match settings and
// loads the quick-match scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class QuickMatchlevels : public bk::Behaviour {
 public:
  // --- scene data and state, in declared order ---
  bk::Handle<bk::GameObject> loadingPanel;
  std::string sceneToLoad;                  // the quick-match scene
  bk::Prefab levelButton;                   // template: button, child "text" (number), child "lock"
  bk::Handle<bk::Transform> contentParent;  // the level buttons go here, in index order
  int32_t numberOfLevels = 0;
  bk::Handle<bk::Text> mode;           // shows the player mode
  bk::Handle<bk::Text> matchScenerio;  // shows the rule set
  // Optional: the whole combination a level button will start, in the words the read-outs
  // and the screen's buttons use ("Zombies · multi player · Timer Mode").
  bk::Handle<bk::Text> selectionText;
  bk::Handle<bk::Image> normalImage, timerImage, bomdImage;  // pictures on the rule-set buttons
  bk::SpriteId normalSinglePlayer = 0, timerSinglePlayer = 0, bombSinglePlayer = 0;
  bk::SpriteId normalMultiPlayer = 0, timerMultiPlayer = 0, bombMultiPlayer = 0;
  bk::SpriteId normalSinglePlayerZombie = 0, timerSinglePlayerZombie = 0, bombSinglePlayerZombie = 0;
  bk::SpriteId normalMultiPlayerZombie = 0, timerMultiPlayerZombie = 0, bombMultiPlayerZombie = 0;
  std::string matchScenario;  // "quickMode" or "zombieMode"; unset until a scenario entry runs
  std::string singleOrMulti;  // "singlePlayer" or "multiPlayer"
  std::string currentMode;    // "normal", "timerMode" or "bomb"
  std::vector<bk::Handle<bk::GameObject>> buttons;  // index i at position i
  static inline bk::Handle<QuickMatchlevels> instance;

  // --- bound to buttons ---
  void QuickMatch();
  void QuickMatchNormal();
  void ZombieMode();
  void ZombieModeNormal();
  void Singleplayer();
  void Mulitplayer();
  void NormalMode();
  void TimerMode();
  void BombMode();
  void LoadLevel(std::string name);

  // The words for a selection, as the read-outs show them.
  static const char* ScenarioText(const std::string& scenario);      // "Arcade" or "Zombies"
  static const char* PlayerModeText(const std::string& playerMode);  // "single player" or "multi player"
  static const char* RuleSetText(const std::string& ruleSet);        // "Arcade Mode", "Timer Mode", "Bomb Mode"

  // --- internal steps ---
  void ProcessLevelButtons();
  void RefreshLevels();
  void LevelButtonClick(bk::GameObject* btn);

 protected:
  void Awake() override;

 private:
  std::string ProgressKey() const;
  void SetPictures(bk::SpriteId normal, bk::SpriteId timer, bk::SpriteId bombPicture);
  void SetLabel(const bk::Handle<bk::Text>& label, const char* text);
};
