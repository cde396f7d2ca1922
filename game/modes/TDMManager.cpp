// Team-mode match set-up and what a bot's death means for its side.
#include "game/modes/TDMManager.h"

#include <string>

#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcDamage.h"

void TDMManager::Awake() {
  if (!instance) instance = this;
  MatchMode::Register(runtime(), *this, *this);
  CommonInfo::spawnedNPCEnemy = 0;
  CommonInfo::spawnedNPCFrindly = 0;
  if (playerPositions.empty()) {
    runtime().log().Error("TDMManager: the arena has no player positions; the player starts where it stands");
  } else {
    const int32_t n = static_cast<int32_t>(playerPositions.size());
    pos = playerPositions[static_cast<size_t>(runtime().random().RangeExclusive(0, n))];
  }
  if (isTesting) {
    dM = tDM;
    enemeisToKill = numberOfEnemiesToKill;
  } else {
    dM = CommonInfo::tDM;
    enemeisToKill = CommonInfo::numberOfEnemiesToKillTDM;
  }
}

void TDMManager::Start() {
  if (bk::Transform* p = player.Get())
    if (bk::Transform* start = pos.Get()) p->SetPosition(start->position());
  SetUPMatch();
}

void TDMManager::SetUPMatch() {
  UiManager* hud = UiManager::instance.Get();
  if (hud) {
    hud->numberOFEnemiesToKill = enemeisToKill;
    hud->ActiveTDMPanel(dM);
  }
  auto sides = [this](bool friends, bool enemies) {
    if (bk::GameObject* f = frindlySpawner.Get()) f->SetActive(friends);
    if (bk::GameObject* e = enemySpawner.Get()) e->SetActive(enemies);
  };
  switch (dM) {
    case TDM::FreeForAll:
      if (hud) hud->isGunGame = false;
      sides(false, true);
      break;
    case TDM::GunGame:
      if (hud) hud->isGunGame = true;
      sides(false, true);
      break;
    case TDM::TeamDeathMatch:
      if (hud) hud->isGunGame = false;
      sides(true, true);
      break;
    default:  // a value outside the three modes leaves the scene as it was built
      runtime().log().Warning("TDMManager: unknown team mode " + std::to_string(static_cast<int>(dM)));
      break;
  }
}

glm::quat TDMManager::GetPlayerRoatation() {
  if (bk::Transform* t = pos.Get()) return t->rotation();
  return glm::quat(1, 0, 0, 0);
}

std::optional<glm::quat> TDMManager::StartRotation() {
  if (!pos) return std::nullopt;
  return GetPlayerRoatation();
}

void TDMManager::NpcDied(kit::NpcDamage& npc) {
  UiManager* hud = UiManager::instance.Get();
  if (npc.isEnemy) {
    enemiesDown += 1;
    if (hud) hud->EnemyKill();
    CommonInfo::spawnedNPCEnemy -= 1;
  } else {
    friendsDown += 1;
    if (hud) hud->FrindlyKill();
    CommonInfo::spawnedNPCFrindly -= 1;
  }
}

std::vector<MatchObjective> TDMManager::Objectives() const {
  std::vector<MatchObjective> out{{MatchObjective::Kind::KillCount, "Kill", enemiesDown, enemeisToKill, {}}};
  if (dM == TDM::TeamDeathMatch)
    out.push_back({MatchObjective::Kind::TeamScore, "Team losses", friendsDown, enemeisToKill, {}});
  return out;
}
