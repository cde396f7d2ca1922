// Story screen behaviour.
#include "game/frontend/StoryModeLevels.h"

#include <charconv>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "game/frontend/LoadingCover.h"
#include "game/frontend/LockedButtonShake.h"
#include "game/state/CommonInfo.h"
#include "game/state/TimeHolds.h"
#include "game/state/MatchCounters.h"
#include "game/state/ProfileKeys.h"

// Builds one button per entry of levelImages and sets each to start its level or to shake, by
// comparing its index with the stored level-reached count of the current player mode. Switching
// the mode re-reads that count and rewires the same buttons instead of building new ones. Starting
// a level or a team mode passes its choice through static CommonInfo fields, written before the
// load begins. Awake chooses single player before the buttons are built, because the progress key
// depends on it.
void StoryModeLevels::Awake() {
  CommonInfo::numberOfEnemiesToKillTDM = 0;
  MatchCounters::ClearEnemiesAlive();
  TimeHolds::FreshScene(runtime());
  singleOrMulti = CommonInfo::SINGLE_PLAYER;
  ProcessLevelButtons();
  Invoke(1, [this] { UnlockCursor(); });
}

int StoryModeLevels::ReachedLevel() const {
  return runtime().store()->GetInt(ProfileKeys::StoryLevelReached(singleOrMulti), ProfileKeys::LEVEL_REACHED_DEFAULT);
}

void StoryModeLevels::SetUpButton(bk::GameObject& button, int index, int reached) {
  if (auto* image = button.GetComponent<bk::Image>()) image->sprite = GetRandomImage();
  if (bk::GameObject* caption = button.Find("levelTextBG/text"))
    if (auto* text = caption->GetComponent<bk::Text>()) text->text = "level " + std::to_string(index + 1);
  auto* click = button.GetComponent<bk::Button>();
  // Clearing first leaves one listener per button, either the level start or the shake, however
  // often the mode is switched.
  if (click) click->onClick.RemoveAllListeners();
  bk::GameObject* lock = button.Find("lock");
  // With a stored count of 3, indices 0 to 3 are open (captions "level 1" to "level 4") and index
  // 4 is locked.
  const bool locked = reached < index;
  if (lock) lock->SetActive(locked);
  if (!locked && click) {
    bk::Handle<bk::GameObject> self(&button);
    click->onClick.AddListener([this, self] {
      if (bk::GameObject* b = self.Get()) LevelButtonClick(b);
    });
  }
  // A locked level answers a press with a shake and the lock sound.
  if (locked && click) {
    // A refresh may find the component from an earlier pass; reusing it keeps one per button.
    auto* shake = button.GetComponent<LockedButtonShake>();
    if (!shake) shake = button.AddComponent<LockedButtonShake>();
    bk::Handle<LockedButtonShake> h(shake);
    click->onClick.AddListener([h] {
      if (LockedButtonShake* s = h.Get()) s->Shake();
    });
  }
}

void StoryModeLevels::ProcessLevelButtons() {
  const int reached = ReachedLevel();
  buttons.clear();
  bk::GameObject* parent = contentParent ? &contentParent->gameObject() : &gameObject();
  for (int i = 0; i < static_cast<int>(levelImages.size()); ++i) {
    bk::GameObject* clone = runtime().Instantiate(levelButton, parent);
    clone->SetActive(true);
    clone->name = std::to_string(i);
    SetUpButton(*clone, i, reached);
    buttons.emplace_back(clone);
  }
  ProcessTDMButtons();
}

// The count is read again because its key changes with singleOrMulti, so the mode must be set
// before this call.
void StoryModeLevels::RefreshButtons() {
  const int reached = ReachedLevel();
  for (int i = 0; i < static_cast<int>(levelImages.size()) && i < static_cast<int>(buttons.size()); ++i)
    if (bk::GameObject* b = buttons[i].Get()) SetUpButton(*b, i, reached);
}

void StoryModeLevels::ProcessTDMButtons() {
  for (auto& image : tmdImages)
    if (image && !levelImages.empty()) image->sprite = GetRandomImage();
}

bk::SpriteId StoryModeLevels::GetRandomImage() {
  if (levelImages.empty()) return 0;
  return levelImages[runtime().random().RangeExclusive(0, static_cast<int32_t>(levelImages.size()))];
}

void StoryModeLevels::SinglePlayerButtonClick() {
  singleOrMulti = CommonInfo::SINGLE_PLAYER;
  if (singleOrMultiText) singleOrMultiText->text = "single player";
  RefreshButtons();
}

void StoryModeLevels::MultiplayerButtonClick() {
  singleOrMulti = CommonInfo::MULTI_PLAYER;
  if (singleOrMultiText) singleOrMultiText->text = "Multiplayer";
  RefreshButtons();
}

void StoryModeLevels::LevelButtonClick(bk::GameObject* btn) {
  CommonInfo::levelUnlockString = ProfileKeys::StoryLevelReached(singleOrMulti);
  runtime().log().Info(CommonInfo::levelUnlockString);
  int index = 0;
  const std::string& name = btn->name;
  // The name given in ProcessLevelButtons is the index: "6" makes levelToLoad 6 and levelToUnlock
  // 7. A name that does not start with a number leaves 0.
  std::from_chars(name.data(), name.data() + name.size(), index);
  runtime().log().Info(singleOrMulti + " " + std::to_string(index));
  CommonInfo::singleOrMultiMode = singleOrMulti;
  CommonInfo::levelToLoad = index;
  CommonInfo::levelToUnlock = index + 1;
  LoadBehindCover(runtime(), loadingPanel.Get(), sceneToLoad);
}

// The mode and target are in place before the load starts; the scene name is fixed here, so
// sceneToLoad serves the story levels alone.
void StoryModeLevels::StartTeamMode(TDM mode, int killTarget) {
  CommonInfo::tDM = mode;
  CommonInfo::numberOfEnemiesToKillTDM = killTarget;
  LoadBehindCover(runtime(), loadingPanel.Get(), "TDMMode");
}

void StoryModeLevels::FreeForAllButtonClick() { StartTeamMode(TDM::FreeForAll, 20); }
void StoryModeLevels::GunGameButtonClick() { StartTeamMode(TDM::GunGame, 15); }
void StoryModeLevels::TDMButtonClick() { StartTeamMode(TDM::TeamDeathMatch, 40); }

void StoryModeLevels::UnlockCursor() {
  auto& input = runtime().Service<bk::Input>();
  input.SetPointerLocked(false);
  input.SetCursorVisible(true);
}

void StoryModeLevels::LoadLevel(std::string name) { StartRoutine(WaitThenLoad(std::move(name))); }

// The name is taken by value so the coroutine owns it across the wait; a reference could dangle
// once LoadLevel returns.
bk::Routine StoryModeLevels::WaitThenLoad(std::string name) {
  co_await bk::WaitForSeconds(4);
  runtime().LoadSceneAsync(name);
}
