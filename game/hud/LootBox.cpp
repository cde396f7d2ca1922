// Loot box trigger.
#include "game/hud/LootBox.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/hud/UiManager.h"

void LootBox::Start() { canOpenBox = true; }

void LootBox::OnTriggerEnter(bk::Collider& other) {
  // Opening leaves `canOpenBox` set, so walking in again offers the choice again until the flag is
  // cleared.
  if (other.gameObject().tag != "Player" || !canOpenBox) return;
  if (UiManager* hud = UiManager::instance.Get()) hud->OpenLootBox(*this);
}
