// Story goal.
#include "game/modes/GameWinTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"

void GameWinTrigger::OnTriggerEnter(bk::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  runtime().log().Debug("GameWinTriiger");
  if (gameWinObject)
    if (UiManager* hud = UiManager::instance.Get()) hud->GameWin();
  for (auto& action : onTriggerEvent)
    if (action) action();
}
