// Quick-match level set-up, the match countdown, and what a kill means in a quick match.
#include "game/modes/QuickMatchManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/Runtime.h"
#include "game/hud/bomb.h"
#include "game/state/CommonInfo.h"
#include "game/state/MatchCounters.h"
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
  MatchCounters::ClearLevel();
  request = MatchRequest::FromCommonInfo();
  if (isTesting) {
    levelIndex = levelToLoad;
  } else {
    levelIndex = request.level;
    // A setting with any other value leaves its flags as the scene set them.
    using R = MatchRequest;
    if (request.rules != R::Rules::Unknown) {
      bomb = request.rules == R::Rules::Bomb;
      timmerLevel = request.rules == R::Rules::Timer;
    }
    if (request.players != R::Players::Unknown) multiplayer = request.players == R::Players::Multi;
    if (request.scenario != R::Scenario::Unknown) zombiemode = request.scenario == R::Scenario::Zombies;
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
  Publish({.kind = MatchEvent::Kind::Started});
}

void QuickMatchManager::SelectMode() {
  const LevelInfo* level = Current();
  if (!level) return;
  SetActive(level->zombies, zombiemode);
  SetActive(level->enmies, !zombiemode);
  SetActive(level->fPlayer, multiplayer);
  SetActive(level->bomb, bomb);
  if (timmerLevel) {
    runtime().log().Info("Timer");
    timer = level->timmer;
    timerRoutine = StartRoutine(StartTimer());
  }
}

bk::Routine QuickMatchManager::StartTimer() {
  while (timer > 0) {
    std::ostringstream seconds;
    seconds << timer;
    runtime().log().Info(seconds.str());
    co_await bk::WaitForSeconds(1);
    timer -= 1;
    Publish({.kind = MatchEvent::Kind::Progress, .clock = ConvertSeconds(timer)});
    if (timer <= 0) Lose();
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
  return std::to_string(static_cast<long long>(minutes)) + ":" + std::to_string(static_cast<long long>(seconds));
}

// --- what a kill means ---

// The asked-for rule set counts even while testing: a bomb match never wins by kills.
bool QuickMatchManager::KillsWin() const { return request.rules != MatchRequest::Rules::Bomb && !bomb; }

void QuickMatchManager::NpcStarted(kit::NpcDamage& npc) {
  if (KillsWin() && npc.isEnemy) MatchCounters::EnemyStarted();
}

void QuickMatchManager::NpcDied(kit::NpcDamage& npc) {
  if (!KillsWin()) return;  // bomb matches are won by the defusal
  if (npc.isEnemy) enemiesKilled += 1;
  MatchCounters::EnemyDied();
  if (CommonInfo::enemiesAlive <= 0) Win();
}

std::vector<MatchObjective> QuickMatchManager::Objectives() const {
  std::vector<MatchObjective> out;
  const LevelInfo* level = Current();
  if (!level) return out;
  if (bomb) {
    // One entry per bomb still armed, each with the shared count, so a reader can point at the
    // nearest one; a level with every bomb defused keeps one entry without a place.
    std::vector<glm::vec3> armed;
    int32_t total = 0;
    if (const bk::GameObject* group = level->bomb.Get())
      for (const bk::GameObject* b : group->children()) {
        if (!b->GetComponent<::bomb>()) continue;
        ++total;
        if (b->activeSelf()) armed.push_back(b->transform().position());
      }
    const int32_t defused = total - static_cast<int32_t>(armed.size());
    for (const glm::vec3& at : armed)
      out.push_back({MatchObjective::Kind::DefuseBombs, "Defuse the bombs", defused, total, at});
    if (armed.empty()) out.push_back({MatchObjective::Kind::DefuseBombs, "Defuse the bombs", defused, total, {}});
    return out;
  }
  const int32_t alive = std::max(CommonInfo::enemiesAlive, 0);
  out.push_back({MatchObjective::Kind::KillCount, "Kill", enemiesKilled, enemiesKilled + alive, {}});
  if (timmerLevel) {
    const int32_t left = static_cast<int32_t>(std::ceil(std::max(timer, 0.f)));
    out.push_back({MatchObjective::Kind::SurviveClock, "Beat the clock", left,
                   static_cast<int32_t>(std::ceil(std::max(level->timmer, 0.f))), {}});
  }
  return out;
}
