// Bomb volumes. When the player stands in two at once, the HUD follows the bomb entered last;
// leaving the other one does not cancel that defuse.
#include "game/hud/bomb.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/hud/UiManager.h"
#include "game/state/MatchCounters.h"

namespace {
bool IsPlayer(bk::Collider& other) { return other.gameObject().tag == "Player"; }
}  // namespace

void bomb::Start() { MatchCounters::BombArmed(); }

void bomb::OnTriggerEnter(bk::Collider& other) {
  if (!IsPlayer(other)) return;
  UiManager* hud = UiManager::instance.Get();
  if (!hud) return;
  hud->currentBomb = &gameObject();
  hud->StartBombDiffuseTimer(timeToDefuse);
}

void bomb::OnTriggerExit(bk::Collider& other) {
  if (!IsPlayer(other)) return;
  timeToDefuse = kRetryDefuse;
  UiManager* hud = UiManager::instance.Get();
  if (hud && hud->currentBomb.Get() == &gameObject()) hud->StopBombTimer();
}
