// Quick-match screen behaviour.
#include "game/frontend/QuickMatchlevels.h"

#include <charconv>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"

// Turns three choices, scenario, player mode and rule set, into one progress key, and draws the
// locks of the level row from the count stored under it. Awake only builds the row; locks, numbers
// and click actions come when an entry operation sets the choices and ends in RefreshLevels. A
// press on an open level copies the choices and the level numbers into the static CommonInfo
// fields before loading, since those outlive this screen's scene. The first live instance stays
// registered.
void QuickMatchlevels::Awake() {
  if (!instance) instance = this;
  ProcessLevelButtons();
}

// The object name carries the level index, which LevelButtonClick later parses back, so renaming a
// clone changes the level it starts. Clearing drops the handles only; clones of an earlier call
// stay under the parent.
void QuickMatchlevels::ProcessLevelButtons() {
  buttons.clear();
  bk::GameObject* parent = contentParent ? &contentParent->gameObject() : &gameObject();
  for (int32_t i = 0; i < numberOfLevels; ++i) {
    bk::GameObject* clone = runtime().Instantiate(levelButton, parent);
    clone->SetActive(true);
    clone->name = std::to_string(i);
    buttons.emplace_back(clone);
  }
}

// Shared by RefreshLevels and LevelButtonClick, so the key handed to the match is the one the
// locks were read from.
std::string QuickMatchlevels::ProgressKey() const {
  return ProfileKeys::QuickLevelReached(singleOrMulti, matchScenario, currentMode);
}

const char* QuickMatchlevels::ScenarioText(const std::string& scenario) {
  return scenario == CommonInfo::ZOMBIE_MODE ? "Zombies" : "Arcade";
}

const char* QuickMatchlevels::PlayerModeText(const std::string& playerMode) {
  return playerMode == CommonInfo::MULTI_PLAYER ? "multi player" : "single player";
}

const char* QuickMatchlevels::RuleSetText(const std::string& ruleSet) {
  if (ruleSet == CommonInfo::TIMER_MODE) return "Timer Mode";
  if (ruleSet == CommonInfo::BOMB_MODE) return "Bomb Mode";
  return "Arcade Mode";
}

void QuickMatchlevels::RefreshLevels() {
  // Every entry operation ends here, so the read-outs always name what a level button starts.
  SetLabel(matchScenerio, RuleSetText(currentMode));
  SetLabel(mode, PlayerModeText(singleOrMulti));
  if (bk::Text* t = selectionText.Get())
    t->text = std::string(ScenarioText(matchScenario)) + " \u00B7 " + PlayerModeText(singleOrMulti) + " \u00B7 " +
              RuleSetText(currentMode);
  const std::string key = ProgressKey();
  runtime().log().Debug(key);
  bk::ProfileStore* store = runtime().store();
  // Without a store the count is 0, which leaves just the first level open.
  const int32_t reached = store ? store->GetCount(key, ProfileKeys::LEVEL_REACHED_DEFAULT) : 0;
  for (int32_t i = 0; i < numberOfLevels && i < static_cast<int32_t>(buttons.size()); ++i) {
    bk::GameObject* b = buttons[static_cast<size_t>(i)].Get();
    if (!b) continue;
    auto* click = b->GetComponent<bk::Button>();
    // Refreshing runs on every choice, so old listeners go first: otherwise one press would run
    // LevelButtonClick several times, and a level now locked would still start.
    if (click) click->onClick.RemoveAllListeners();
    bk::GameObject* lock = b->Find("lock");
    // The count is the highest open index: with 2, indices 0 to 2 are open and show 1 to 3, while
    // index 3 is locked.
    if (reached < i) {
      // Locked: no click action, and the number stays as it was.
      if (lock) lock->SetActive(true);
      continue;
    }
    if (lock) lock->SetActive(false);
    if (bk::GameObject* number = b->Find("text"))
      if (auto* text = number->GetComponent<bk::Text>()) text->text = std::to_string(i + 1);
    if (click) {
      bk::Handle<bk::GameObject> self(b);
      click->onClick.AddListener([this, self] {
        if (bk::GameObject* button = self.Get()) LevelButtonClick(button);
      });
    }
  }
}

void QuickMatchlevels::LevelButtonClick(bk::GameObject* btn) {
  CommonInfo::levelUnlockString = ProgressKey();
  runtime().log().Debug(CommonInfo::levelUnlockString);
  int index = 0;
  const std::string& name = btn->name;
  // from_chars leaves index at 0 when the name does not start with a number. For the name "4",
  // shown as level 5, levelToLoad is 4 and levelToUnlock is 5.
  std::from_chars(name.data(), name.data() + name.size(), index);
  runtime().log().Debug(std::to_string(index));
  CommonInfo::levelToLoad = index;
  CommonInfo::levelToUnlock = index + 1;
  CommonInfo::mode = currentMode;
  CommonInfo::singleOrMultiMode = singleOrMulti;
  CommonInfo::normalOrZombieMode = matchScenario;
  if (loadingPanel) loadingPanel->SetActive(true);
  runtime().LoadSceneAsync(sceneToLoad);
}

// Loads by name without touching CommonInfo, so the match settings stay as last written.
void QuickMatchlevels::LoadLevel(std::string name) {
  if (loadingPanel) loadingPanel->SetActive(true);
  runtime().LoadSceneAsync(name);
}

// --- the entry operations ---

void QuickMatchlevels::SetPictures(bk::SpriteId normal, bk::SpriteId timer, bk::SpriteId bombPicture) {
  if (bk::Image* i = normalImage.Get()) i->sprite = normal;
  if (bk::Image* i = timerImage.Get()) i->sprite = timer;
  if (bk::Image* i = bomdImage.Get()) i->sprite = bombPicture;
}

void QuickMatchlevels::SetLabel(const bk::Handle<bk::Text>& label, const char* text) {
  if (bk::Text* t = label.Get()) t->text = text;
}

void QuickMatchlevels::QuickMatch() { QuickMatchNormal(); }

void QuickMatchlevels::QuickMatchNormal() {
  matchScenario = CommonInfo::QUICK_MODE;
  singleOrMulti = CommonInfo::SINGLE_PLAYER;
  currentMode = CommonInfo::NORMAL_MODE;
  SetLabel(matchScenerio, "Arcade Mode");
  SetLabel(mode, "single player");
  SetPictures(normalSinglePlayer, timerSinglePlayer, bombSinglePlayer);
  RefreshLevels();
}

void QuickMatchlevels::ZombieMode() { ZombieModeNormal(); }

void QuickMatchlevels::ZombieModeNormal() {
  matchScenario = CommonInfo::ZOMBIE_MODE;
  singleOrMulti = CommonInfo::SINGLE_PLAYER;
  currentMode = CommonInfo::NORMAL_MODE;
  SetLabel(matchScenerio, "Arcade Mode");
  SetLabel(mode, "single player");
  SetPictures(normalSinglePlayerZombie, timerSinglePlayerZombie, bombSinglePlayerZombie);
  RefreshLevels();
}

// Keeps the scenario but drops the rule set back to normal; the scenario picks the picture set,
// and one not yet chosen gets the arcade pictures.
void QuickMatchlevels::Singleplayer() {
  singleOrMulti = CommonInfo::SINGLE_PLAYER;
  currentMode = CommonInfo::NORMAL_MODE;
  SetLabel(mode, "single player");
  if (matchScenario == CommonInfo::ZOMBIE_MODE)
    SetPictures(normalSinglePlayerZombie, timerSinglePlayerZombie, bombSinglePlayerZombie);
  else
    SetPictures(normalSinglePlayer, timerSinglePlayer, bombSinglePlayer);
  RefreshLevels();
}

void QuickMatchlevels::Mulitplayer() {
  singleOrMulti = CommonInfo::MULTI_PLAYER;
  currentMode = CommonInfo::NORMAL_MODE;
  SetLabel(mode, "multi player");
  if (matchScenario == CommonInfo::ZOMBIE_MODE)
    SetPictures(normalMultiPlayerZombie, timerMultiPlayerZombie, bombMultiPlayerZombie);
  else
    SetPictures(normalMultiPlayer, timerMultiPlayer, bombMultiPlayer);
  RefreshLevels();
}

// Scenario and player mode stay, and the pictures depend on those two alone, so just the key,
// labels and locks need refreshing.
void QuickMatchlevels::NormalMode() {
  currentMode = CommonInfo::NORMAL_MODE;
  SetLabel(matchScenerio, "Arcade Mode");
  RefreshLevels();
}

void QuickMatchlevels::TimerMode() {
  currentMode = CommonInfo::TIMER_MODE;
  SetLabel(matchScenerio, "Timer Mode");
  RefreshLevels();
}

void QuickMatchlevels::BombMode() {
  currentMode = CommonInfo::BOMB_MODE;
  SetLabel(matchScenerio, "Bomb Mode");
  RefreshLevels();
}
