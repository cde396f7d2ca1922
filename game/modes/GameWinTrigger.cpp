// Story goal.
#include "game/modes/GameWinTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "game/modes/MatchMode.h"

// Wins the match first, if this goal does so, then runs the wired actions in list order, skipping
// empty ones.
void GameWinTrigger::OnTriggerEnter(bk::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  runtime().log().Info("GameWinTriiger");
  if (gameWinObject) MatchMode::WinCurrent(runtime());
  for (auto& action : onTriggerEvent)
    if (action) action();
}
