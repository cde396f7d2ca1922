// What a kill and an NPC start mean in the team modes.
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/TDMManager.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcDamage.h"

void TDMManager::Awake() {
  if (!instance) instance = this;
  MatchMode::Register(runtime(), *this, *this);
}

std::optional<glm::quat> TDMManager::StartRotation() {
  if (bk::Transform* t = pos.Get()) return t->rotation();
  return std::nullopt;
}

void TDMManager::NpcDied(kit::NpcDamage& npc) {
  UiManager* hud = UiManager::instance.Get();
  if (npc.isEnemy) {
    if (hud) hud->EnemyKill();
    CommonInfo::spawnedNPCEnemy -= 1;
  } else {
    if (hud) hud->FrindlyKill();
    CommonInfo::spawnedNPCFrindly -= 1;
  }
}
