// The NPC hooks. Each step runs in the order the game's rules give; every HUD call is skipped
// while no HUD is registered.
#include "game/modes/NpcHooks.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/MatchMode.h"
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
  if (MatchMode* mode = MatchMode::Current(npc.runtime())) mode->NpcStarted(npc);
}

void NpcDied(kit::NpcDamage& npc) {
  if (auto* marker = npc.gameObject().GetComponentInChildren<services::MinimapMarker>(true)) marker->isActive = false;
  npc.isAlive = false;
  // Story levels and bomb matches are won elsewhere (the goal, the defusal).
  if (MatchMode* mode = MatchMode::Current(npc.runtime())) mode->NpcDied(npc);
}

void LimpBodyOn(kit::NpcDamage& npc) {
  bk::Transform* gun = npc.heldGunModel.Get();
  if (!gun) return;
  // The held model is hidden first; its transform still tells the HUD where the gun was.
  gun->gameObject().SetActive(false);
  if (UiManager* hud = UiManager::instance.Get()) hud->SpawnDropable(*gun);
}

// Only the hit that kills counts: shooting the head of an NPC that is already down (killed by a
// body shot, say) pays no head shot.
void HeadShotCheck(kit::HitLocation& location, const kit::DamageInfo& info, bool killingHit) {
  auto* npc = dynamic_cast<kit::NpcDamage*>(location.Owner());
  if (!info.ByPlayer() || location.headShotSound.empty() || location.headShotCounted || !npc) return;
  if (!killingHit || npc->hitPoints > 0.f) return;
  if (glm::distance(info.attackerPosition, location.transform().position()) >= kHeadShotRange) return;
  if (info.IsBlast()) return;
  location.PlayHeadShotEffects();
  if (UiManager* hud = UiManager::instance.Get()) hud->HeadShot();
  location.headShotCounted = true;
}

// The scene's mode says whether its match is still on; a scene without one goes by the HUD.
bool AttackAllowed(kit::NpcAi& ai) {
  const MatchMode* mode = MatchMode::Current(ai.runtime());
  const UiManager* hud = UiManager::instance.Get();
  const bool allowed = mode ? mode->NpcsMayAttack() : (!hud || hud->canEnemyAttack);
  if (!allowed) {
    ai.shooting = false;
    return false;
  }
  return true;
}

}  // namespace

void InstallNpcHooks(bk::Runtime& rt) {
  kit::Hooks& hooks = rt.Service<kit::Hooks>();
  hooks.npcStarted = NpcStarted;
  hooks.npcDied = NpcDied;
  hooks.limpBodyOn = LimpBodyOn;
  hooks.headShotCheck = HeadShotCheck;
  hooks.attackAllowed = AttackAllowed;
}
