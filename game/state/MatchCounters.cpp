// Writes of the shared level counters.
#include "game/state/MatchCounters.h"

#include "game/state/CommonInfo.h"

namespace MatchCounters {

// Adjusts static integers that outlive scene loads, so a count carries into the next scene until a
// Clear call zeroes it. The steps are unclamped: each decrement must pair with an increment made
// since the last clear.
void ClearLevel() {
  CommonInfo::enemiesAlive = 0;
  CommonInfo::bombsToDiffuse = 0;
}

void ClearEnemiesAlive() { CommonInfo::enemiesAlive = 0; }

void ClearTeams() {
  CommonInfo::spawnedNPCEnemy = 0;
  CommonInfo::spawnedNPCFrindly = 0;
}

void EnemyStarted() { CommonInfo::enemiesAlive += 1; }
void EnemyDied() { CommonInfo::enemiesAlive -= 1; }
void BombArmed() { CommonInfo::bombsToDiffuse += 1; }
void BombDefused() { CommonInfo::bombsToDiffuse -= 1; }

// The conditional yields the counter itself, not a copy, so the += lands in CommonInfo.
void BotSpawned(bool enemySide) { (enemySide ? CommonInfo::spawnedNPCEnemy : CommonInfo::spawnedNPCFrindly) += 1; }
void BotDied(bool enemySide) { (enemySide ? CommonInfo::spawnedNPCEnemy : CommonInfo::spawnedNPCFrindly) -= 1; }

}  // namespace MatchCounters
