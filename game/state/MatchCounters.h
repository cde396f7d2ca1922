// The one place that writes the level counters CommonInfo shares (enemies alive, bots alive per
// side, bombs left). Everything else only reads them, so a count can be followed from here.
#pragma once

namespace MatchCounters {

// A level scene starts or is left: no enemies and no bombs counted yet.
void ClearLevel();
// The story screen opens: no quick-match enemies left over.
void ClearEnemiesAlive();
// A team arena starts: no bots alive on either side.
void ClearTeams();

void EnemyStarted();  // +1 enemiesAlive
void EnemyDied();     // -1 enemiesAlive (every death of a counted match)
void BombArmed();     // +1 bombsToDiffuse
void BombDefused();   // -1 bombsToDiffuse
void BotSpawned(bool enemySide);  // +1 spawnedNPCEnemy / spawnedNPCFrindly
void BotDied(bool enemySide);     // -1 of the same

}  // namespace MatchCounters
