// Story chapter set-up.
#include "game/modes/StoryModeManager.h"

#include "engine/scene/Runtime.h"
#include "game/modes/GameWinTrigger.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "game/state/CommonInfo.h"
#include "game/state/MatchRequest.h"

void StoryModeManager::Awake() {
  if (!instacne) instacne = this;
  MatchMode::Register(runtime(), *this, *this);
  if (isTesting) {
    chapterIndex = chapterToLoad;
  } else {
    const MatchRequest request = MatchRequest::FromCommonInfo();
    chapterIndex = request.level;
    if (request.players != MatchRequest::Players::Unknown) multiPlayer = request.players == MatchRequest::Players::Multi;
  }
  for (auto& c : chapterInfos)
    if (c.chapterObject) c.chapterObject->SetActive(false);
  if (!Current()) {
    // A mismatch between the story screen and this scene: play the first chapter rather
    // than an empty level, and say so in the shared state too, so a win unlocks chapter 1
    // instead of whatever the bad index + 1 would have unlocked.
    runtime().log().Error("story chapter " + std::to_string(chapterIndex) + " does not exist (" +
                          std::to_string(chapterInfos.size()) + " chapters); playing chapter 0");
    chapterIndex = 0;
    if (!isTesting) {
      CommonInfo::levelToLoad = 0;
      CommonInfo::levelToUnlock = 1;
    }
  }
  if (const ChapterInfos* c = Current())
    if (c->chapterObject) c->chapterObject->SetActive(true);
}

// Returns null for an index outside the list, which includes chapter 0 of an empty list, so
// callers must check. The pointer leads into chapterInfos and is valid only while that vector is
// not resized.
const ChapterInfos* StoryModeManager::Current() const {
  if (chapterIndex < 0 || chapterIndex >= static_cast<int32_t>(chapterInfos.size())) return nullptr;
  return &chapterInfos[chapterIndex];
}

void StoryModeManager::Start() {
  const ChapterInfos* c = Current();
  if (!c) return;
  if (player && c->startingPoint) player->SetPosition(c->startingPoint->position());
  for (auto& m : maps)
    if (m) m->SetActive(false);
  if (c->mapIndex >= 0 && c->mapIndex < static_cast<int32_t>(maps.size()) && maps[c->mapIndex])
    maps[c->mapIndex]->SetActive(true);
  else
    runtime().log().Error("chapter " + std::to_string(chapterIndex) + " names environment " +
                          std::to_string(c->mapIndex) + ", which this scene lacks");
  SelectMode();
  ChangeWeapons(c->weaponIndex);
  Publish({.kind = MatchEvent::Kind::Started});
}

glm::quat StoryModeManager::GetPlayerRotation() {
  const ChapterInfos* c = Current();
  // Without a chapter or starting point the identity rotation is used.
  return c && c->startingPoint ? c->startingPoint->rotation() : glm::quat(1, 0, 0, 0);
}

void StoryModeManager::SelectMode() {
  if (const ChapterInfos* c = Current())
    if (c->fPlayer) c->fPlayer->SetActive(multiPlayer);
}

// The chapter's weapon joins what the player carries, one switch away; the player starts with
// the weapon chosen in the shop (the switcher's own start selects it).
void StoryModeManager::ChangeWeapons(int index) {
  kit::WeaponSwitcher* w = weapons.Get();
  if (!w) return;
  if (!w->WeaponAt(index)) {
    runtime().log().Error("chapter weapon slot " + std::to_string(index) + " has no weapon");
    return;
  }
  if (!w->HoldsWeapon(index)) w->GiveWeapon(index);
}

namespace {

// The chapter's winning goal: the first GameWinTrigger that wins, under the chapter's root.
const GameWinTrigger* GoalUnder(const bk::GameObject& root) {
  if (const auto* t = root.GetComponent<GameWinTrigger>(); t && t->gameWinObject) return t;
  for (const bk::GameObject* c : root.children())
    if (const GameWinTrigger* t = GoalUnder(*c)) return t;
  return nullptr;
}

}  // namespace

std::vector<MatchObjective> StoryModeManager::Objectives() const {
  const ChapterInfos* c = Current();
  const bk::GameObject* root = c ? c->chapterObject.Get() : nullptr;
  const GameWinTrigger* goal = root ? GoalUnder(*root) : nullptr;
  if (!goal) return {};
  return {{MatchObjective::Kind::ReachGoal, "Reach the extraction point", 0, 1, goal->transform().position()}};
}
