// What a kill and an NPC start mean in the quick-match modes (the team modes: TDMManager.cpp).
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/QuickMatchManager.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcDamage.h"

void QuickMatchManager::Awake() {
  if (!instance) instance = this;
  MatchMode::Register(runtime(), *this, *this);
}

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
