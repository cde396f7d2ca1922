// One bot spawning site of the team-mode arena: keeps bots of one side coming, one at a time,
// at least `spawnDelay` seconds of game time apart, while fewer than `maxActiveNpcs` of that
// side (all its spawners together) are alive. Runs from its start and its frame tick.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace kit {
class NpcAi;
class WaypointGroup;
}  // namespace kit

class TDMSpawner : public bk::Behaviour {
 public:
  // --- scene data and state, in declared order ---
  bool forEnemy = false;                  // makes enemy bots; otherwise friendly bots
  std::vector<bk::Prefab> npcTemplates;   // one picked at random per spawn
  std::vector<bk::Handle<bk::Transform>> spawnPoints;  // one picked at random per spawn
  float spawnDelay = 30.f;                // seconds of game time between two spawns of this spawner
  float spawnTime = -1024.f;              // game time of the last spawn
  bk::Handle<bk::GameObject> NPCInstance; // the last bot made
  std::vector<bk::Handle<kit::NpcAi>> Npcs;  // every bot made here, in spawn order
  bk::Handle<kit::WaypointGroup> waypointGroup;  // route handed to each bot
  int32_t firstWaypoint = 1;              // the waypoint a bot starts from
  bool unlimitedSpawning = true;          // ignore `NpcsToSpawn`
  // Friendly spawner: send each bot to the player. Enemy spawner: the last coin flip.
  bool huntPlayer = false;
  int32_t maxActiveNpcs = 3;              // no spawn while this many of the side are alive
  int32_t NpcsToSpawn = 5;                // bots in total when spawning is limited
  int32_t spawnedNpcAmt = 0;              // bots made here
  bool pauseSpawning = false;

  // Where the clones go in the scene (the scene's root when empty). Not a rule of the match:
  // it only keeps each side's bots together for the level's tools and tests.
  bk::Handle<bk::GameObject> npcParent;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Spawn(const bk::Prefab* npcTemplate, bk::Transform* point);
};
