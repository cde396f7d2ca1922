// The kit's NPC spawner: makes NPCs from templates at spawn points and keeps the books on the
// ones it made (alive, dead). A game spawner may clone NPCs itself and only link them here
// (the AI's npcSpawner), so the kit's own death bookkeeping runs in one place. With autoSpawn
// set it also keeps a side topped up by itself (test scenes, the benchmark).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace kit {

class NpcAi;
class WaypointGroup;

// Clones `prefab` under `parent` already standing at `position` facing `rotation` (the pose is
// set before the clone wakes, so its capsule and navigation start there).
bk::GameObject* InstantiateAt(bk::Runtime& rt, const bk::Prefab& prefab, bk::GameObject* parent,
                              const glm::vec3& position, const glm::quat& rotation);

class NpcSpawner : public bk::Behaviour {
 public:
  // --- for autoSpawn ---
  std::vector<bk::Prefab> templates;  // one picked at random per spawn
  std::vector<bk::Handle<bk::Transform>> spawnPoints;  // one picked at random per spawn
  bk::Handle<WaypointGroup> waypointGroup;  // route handed to each NPC
  int firstWaypoint = 0;
  bool huntPlayer = false;
  bool autoSpawn = false;
  int maxAlive = 3;            // no spawn while this many of its NPCs are alive
  float spawnInterval = 4.f;   // seconds of game time between spawns
  bk::Handle<bk::GameObject> parentForNpcs;  // where clones go (this object's parent when empty)

  // --- books ---
  std::vector<bk::Handle<NpcAi>> spawned;  // every NPC linked here, in order
  int deaths = 0;
  bk::Signal<NpcAi&> onNpcDied;

  // Clones a template at a pose, links it here, hands it the route and hunt flag, starts its
  // spawn routine and sends it off (to the player when hunting, else to the first waypoint).
  // Names the clone after the template and a number unique in the scene ("botEnemy3").
  NpcAi* Spawn(const bk::Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
  // Links an NPC made elsewhere.
  void Link(NpcAi& npc);
  // Called by a linked NPC's death.
  void NpcDied(NpcAi& npc);
  int AliveCount() const;

  // A scene-unique name: `base` followed by the lowest free number.
  static std::string UniqueName(bk::Runtime& rt, const std::string& base);

 protected:
  void Update() override;

 private:
  double lastSpawn_ = -1e9;
};

}  // namespace kit
