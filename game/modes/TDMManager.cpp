// Team-mode match set-up and what a bot's death means for its side.
#include "game/modes/TDMManager.h"

#include <string>

#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "game/state/MatchCounters.h"
#include "game/state/MatchRequest.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "kit/npc/NpcDamage.h"
#include "game/modes/FairSpawn.h"

// Runs a team match from set-up to its deciding death. Awake settles the start point, mode and
// kill target, and Start then places the player before SetUPMatch switches the spawners on and
// announces the match. From there NpcDied drives everything: it sends a death to EnemyKill or
// FrindlyKill, which count it, compare it with the one shared target and publish the new totals.
void TDMManager::Awake() {
  if (!instance) instance = this;
  MatchMode::Register(runtime(), *this, *this);
  MatchCounters::ClearTeams();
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
    const MatchRequest request = MatchRequest::FromCommonInfo();
    dM = request.team;
    enemeisToKill = request.killTarget;
  }
}

// The random draw from Awake goes in as the preferred point and may be replaced here, so the
// facing is only final after this line.
void TDMManager::Start() {
  // Out of sight of where the enemy bots come in, and safe for the first seconds.
  pos = FairPlayerStart(runtime(), playerPositions, pos.Get(), enemySpawner.Get());
  if (bk::Transform* p = player.Get())
    if (bk::Transform* start = pos.Get()) p->SetPosition(start->position());
  ProtectPlayer(runtime());
  SetUPMatch();
}

void TDMManager::SetUPMatch() {
  auto sides = [this](bool friends, bool enemies) {
    if (bk::GameObject* f = frindlySpawner.Get()) f->SetActive(friends);
    if (bk::GameObject* e = enemySpawner.Get()) e->SetActive(enemies);
  };
  // This comes before the Started event because the event carries isGunGame, which the chosen case
  // sets.
  switch (dM) {
    case TDM::FreeForAll:
      isGunGame = false;
      sides(false, true);
      break;
    case TDM::GunGame:
      isGunGame = true;
      sides(false, true);
      break;
    case TDM::TeamDeathMatch:
      isGunGame = false;
      sides(true, true);
      break;
    default:  // a value outside the three modes leaves the scene as it was built
      runtime().log().Warning("TDMManager: unknown team mode " + std::to_string(static_cast<int>(dM)));
      break;
  }
  Publish({.kind = MatchEvent::Kind::Started, .team = dM, .killTarget = enemeisToKill, .gunGame = isGunGame});
}

void TDMManager::EnemyKill() {
  enemiesDown += 1;
  // With a target of 20, the twentieth death makes 20 >= 20 and wins; the win is decided before
  // that death is published.
  if (enemiesDown >= enemeisToKill) Win();
  if (isGunGame) ChangeGun();
  Publish({.kind = MatchEvent::Kind::EnemyDown, .team = dM, .killTarget = enemeisToKill, .gunGame = isGunGame,
           .enemiesDown = enemiesDown, .friendsDown = friendsDown});
}

void TDMManager::FrindlyKill() {
  friendsDown += 1;
  if (friendsDown >= enemeisToKill) Lose();
  Publish({.kind = MatchEvent::Kind::FriendDown, .team = dM, .killTarget = enemeisToKill, .gunGame = isGunGame,
           .enemiesDown = enemiesDown, .friendsDown = friendsDown});
}

void TDMManager::ChangeGun() {
  const auto& weapons = CommonInfo::weapons;
  if (!weapons || weapons->empty()) return;
  // The draw is a position in the catalogue, 0 to size - 1; the switcher is given that entry's
  // gameplayIndex, not the draw itself.
  const int32_t pick = runtime().random().RangeExclusive(0, static_cast<int32_t>(weapons->size()));
  const bk::Transform* root = player.Get();
  auto* pc = root ? root->gameObject().GetComponentInChildren<kit::PlayerController>(true) : nullptr;
  if (kit::WeaponSwitcher* switcher = pc ? pc->weaponSwitcher.Get() : nullptr)
    switcher->ChangeWeapon((*weapons)[static_cast<size_t>(pick)].gameplayIndex);
}

glm::quat TDMManager::GetPlayerRoatation() {
  if (bk::Transform* t = pos.Get()) return t->rotation();
  return glm::quat(1, 0, 0, 0);
}

std::optional<glm::quat> TDMManager::StartRotation() {
  // No start point yields no rotation at all, so a caller can tell that apart from the identity
  // GetPlayerRoatation would return.
  if (!pos) return std::nullopt;
  return GetPlayerRoatation();
}

void TDMManager::NpcDied(kit::NpcDamage& npc) {
  if (npc.isEnemy)
    EnemyKill();
  else
    FrindlyKill();
  // The shared counters follow after this manager has scored and published the death.
  MatchCounters::BotDied(npc.isEnemy);
}

std::vector<MatchObjective> TDMManager::Objectives() const {
  std::vector<MatchObjective> out{{MatchObjective::Kind::KillCount, "Kill", enemiesDown, enemeisToKill, {}}};
  // Friendly deaths are counted in every mode, but listed as an objective only here, where the
  // friendly spawner is switched on.
  if (dM == TDM::TeamDeathMatch)
    out.push_back({MatchObjective::Kind::TeamScore, "Team losses", friendsDown, enemeisToKill, {}});
  return out;
}
