// The NPC hooks. Each step runs in the order the game's rules give; every HUD call is skipped
// while no HUD is registered.
#include "game/modes/NpcHooks.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/TDMManager.h"
#include "game/state/CommonInfo.h"
#include "kit/Hooks.h"
#include "kit/combat/HitLocation.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "services/minimap/MinimapMarker.h"

namespace {

// Keeps the match counts in step with NPCs starting and dying, and passes deaths, head shots and
// dropped guns on to the HUD. The two mode tests choose which counts a death touches, with team
// mode tested first. The functions take effect once InstallNpcHooks has stored them in the
// runtime's kit hooks.
constexpr float kHeadShotRange = 15.f;  // units: a head shot counts only from closer than this

void NpcStarted(kit::NpcDamage& npc) {
  npc.isAlive = true;
  if (IsQuickMatchWithoutBombs() && npc.isEnemy) CommonInfo::enemiesAlive += 1;
}

void NpcDied(kit::NpcDamage& npc) {
  if (auto* marker = npc.gameObject().GetComponentInChildren<services::MinimapMarker>(true)) marker->isActive = false;
  npc.isAlive = false;
  UiManager* hud = UiManager::instance.Get();
  if (IsTeamModeMatch()) {
    if (npc.isEnemy) {
      if (hud) hud->EnemyKill();
      CommonInfo::spawnedNPCEnemy -= 1;
    } else {
      if (hud) hud->FrindlyKill();
      CommonInfo::spawnedNPCFrindly -= 1;
    }
  } else if (IsQuickMatchWithoutBombs()) {
    CommonInfo::enemiesAlive -= 1;
    // Going from 2 to 1 does nothing; going from 1 to 0 wins.
    if (CommonInfo::enemiesAlive <= 0 && hud) hud->GameWin();
  }
  // Story levels and bomb matches are won elsewhere (the goal, the defusal).
}

void LimpBodyOn(kit::NpcDamage& npc) {
  bk::Transform* gun = npc.heldGunModel.Get();
  if (!gun) return;
  // The held model is hidden first; its transform still tells the HUD where the gun was.
  gun->gameObject().SetActive(false);
  if (UiManager* hud = UiManager::instance.Get()) hud->SpawnDropable(*gun);
}

void HeadShotCheck(kit::HitLocation& location, const kit::DamageInfo& info) {
  auto* npc = dynamic_cast<kit::NpcDamage*>(location.Owner());
  if (!info.playerHit || location.headShotSound.empty() || location.headShotCounted || !npc) return;
  // Only a killing hit counts, so the damage must already be taken off hitPoints when this runs.
  if (npc->hitPoints > 0.f) return;
  // A distance of 14.9 counts, exactly 15 does not.
  if (glm::distance(info.attackerPosition, location.transform().position()) >= kHeadShotRange) return;
  if (info.explosion) return;
  location.PlayHeadShotEffects();
  if (UiManager* hud = UiManager::instance.Get()) hud->HeadShot();
  // Marks this hit location so that further hits on the body are not counted again.
  location.headShotCounted = true;
}

bool AttackAllowed(kit::NpcAi& ai) {
  UiManager* hud = UiManager::instance.Get();
  if (hud && !hud->canEnemyAttack) {
    // Refusing the attack is not enough for an NPC already firing, so its shooting state is
    // cleared too. With no HUD, attacks are allowed.
    ai.shooting = false;
    return false;
  }
  return true;
}

}  // namespace

bool IsQuickMatchWithoutBombs() {
  QuickMatchManager* qm = QuickMatchManager::instance.Get();
  return CommonInfo::mode != CommonInfo::BOMB_MODE && qm && !qm->bomb;
}

bool IsTeamModeMatch() { return static_cast<bool>(TDMManager::instance); }

void InstallNpcHooks(bk::Runtime& rt) {
  kit::Hooks& hooks = rt.Service<kit::Hooks>();
  hooks.npcStarted = NpcStarted;
  hooks.npcDied = NpcDied;
  hooks.limpBodyOn = LimpBodyOn;
  hooks.headShotCheck = HeadShotCheck;
  hooks.attackAllowed = AttackAllowed;
}
