// Quick-match level set-up, the match countdown, and what a kill means in a quick match.
#include "game/modes/QuickMatchManager.h"

#include <cmath>
#include <sstream>

#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcDamage.h"

namespace {

void SetActive(const bk::Handle<bk::GameObject>& object, bool on) {
  if (bk::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void QuickMatchManager::Awake() {
  if (!instance) instance = this;
  MatchMode::Register(runtime(), *this, *this);
  // Only this scene's enemies and bombs count, whichever way it was loaded (the HUD clears the
  // counts on its own loads; a load from elsewhere must not leave an old match's in them).
  CommonInfo::enemiesAlive = 0;
  CommonInfo::bombsToDiffuse = 0;
  if (isTesting) {
    levelIndex = levelToLoad;
  } else {
    levelIndex = CommonInfo::levelToLoad;
    // A setting with any other value leaves its flags as the scene set them.
    const std::string& mode = CommonInfo::mode;
    if (mode == CommonInfo::NORMAL_MODE) {
      bomb = false;
      timmerLevel = false;
    } else if (mode == CommonInfo::BOMB_MODE) {
      bomb = true;
      timmerLevel = false;
    } else if (mode == CommonInfo::TIMER_MODE) {
      bomb = false;
      timmerLevel = true;
    }
    if (CommonInfo::singleOrMultiMode == CommonInfo::SINGLE_PLAYER) multiplayer = false;
    if (CommonInfo::singleOrMultiMode == CommonInfo::MULTI_PLAYER) multiplayer = true;
    if (CommonInfo::normalOrZombieMode == CommonInfo::ZOMBIE_MODE) zombiemode = true;
    if (CommonInfo::normalOrZombieMode == CommonInfo::QUICK_MODE) zombiemode = false;
  }
  for (auto& level : levelInfos) SetActive(level.levelObject, false);
  if (!Current() && !levelInfos.empty()) {
    // The screen offered a level this scene lacks: play the first one, and let a win unlock
    // the second, as if level 0 had been chosen.
    runtime().log().Error("quick-match level " + std::to_string(levelIndex) + " does not exist (" +
                          std::to_string(levelInfos.size()) + " levels); playing level 0");
    levelIndex = 0;
    if (!isTesting) {
      CommonInfo::levelToLoad = 0;
      CommonInfo::levelToUnlock = 1;
    }
  }
  if (const LevelInfo* level = Current()) SetActive(level->levelObject, true);
}

const LevelInfo* QuickMatchManager::Current() const {
  if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(levelInfos.size())) return nullptr;
  return &levelInfos[static_cast<size_t>(levelIndex)];
}

void QuickMatchManager::Start() {
  const LevelInfo* level = Current();
  if (!level) return;
  if (player && level->startingPoint) player->SetPosition(level->startingPoint->position());
  for (auto& m : maps) SetActive(m, false);
  if (level->mapIndex >= 0 && level->mapIndex < static_cast<int32_t>(maps.size()))
    SetActive(maps[static_cast<size_t>(level->mapIndex)], true);
  else
    runtime().log().Error("quick-match level " + std::to_string(levelIndex) + " names environment " +
                          std::to_string(level->mapIndex) + ", which this scene lacks");
  SelectMode();
}

void QuickMatchManager::SelectMode() {
  const LevelInfo* level = Current();
  if (!level) return;
  SetActive(level->zombies, zombiemode);
  SetActive(level->enmies, !zombiemode);
  SetActive(level->fPlayer, multiplayer);
  SetActive(level->bomb, bomb);
  if (timmerLevel) {
    runtime().log().Debug("Timer");
    timer = level->timmer;
    timerRoutine = StartRoutine(StartTimer());
  }
}

bk::Routine QuickMatchManager::StartTimer() {
  while (timer > 0) {
    std::ostringstream seconds;
    seconds << timer;
    runtime().log().Debug(seconds.str());
    co_await bk::WaitForSeconds(1);
    timer -= 1;
    if (UiManager* hud = UiManager::instance.Get()) {
      hud->SetTimer(ConvertSeconds(timer));
      if (timer <= 0) hud->GameOver();
    }
  }
}

void QuickMatchManager::StopTimer() {
  if (timmerLevel) StopRoutine(timerRoutine);
}

glm::quat QuickMatchManager::GetPlayerRotation() {
  const LevelInfo* level = Current();
  return level && level->startingPoint ? level->startingPoint->rotation() : glm::quat(1, 0, 0, 0);
}

std::string QuickMatchManager::ConvertSeconds(float countDown) {
  const float minutes = std::floor(countDown / 60.f);
  // fmod keeps the sign of countDown; nearbyint rounds a tie to the even neighbour.
  const float seconds = std::nearbyint(std::fmod(countDown, 60.f));
  // A clock reads its seconds in two digits: 1:03, 1:00, 0:00.
  const long long s = static_cast<long long>(seconds);
  return std::to_string(static_cast<long long>(minutes)) + ":" + (s >= 0 && s < 10 ? "0" : "") + std::to_string(s);
}

// --- what a kill means ---

bool QuickMatchManager::KillsWin() const { return CommonInfo::mode != CommonInfo::BOMB_MODE && !bomb; }

void QuickMatchManager::NpcStarted(kit::NpcDamage& npc) {
  if (KillsWin() && npc.isEnemy) CommonInfo::enemiesAlive += 1;
}

void QuickMatchManager::NpcDied(kit::NpcDamage&) {
  if (!KillsWin()) return;  // bomb matches are won by the defusal
  CommonInfo::enemiesAlive -= 1;
  if (CommonInfo::enemiesAlive <= 0)
    if (UiManager* hud = UiManager::instance.Get()) hud->GameWin();
}
