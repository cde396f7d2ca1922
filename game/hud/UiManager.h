// The in-level HUD controller: read-outs, pause, revive, and how a match ends. So far only
// the operations the combat hooks call exist, each a placeholder the HUD fills in.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class UiManager : public bk::Behaviour {
 public:
  static inline bk::Handle<UiManager> instance;

  bool canEnemyAttack = true;  // false once the match is decided: every NPC stops firing

  virtual void SetHealth(float health) { lastHealth = health; }
  virtual void GameOver() { canEnemyAttack = false; }
  virtual void GameWin() { canEnemyAttack = false; }
  virtual void UpdateHealthAndGrenade() {}
  virtual void HeadShot() {}
  virtual void EnemyKill() {}
  virtual void FrindlyKill() {}
  virtual void SpawnDropable(bk::Transform& where) { (void)where; }

  float lastHealth = -1;  // the last value SetHealth received

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
