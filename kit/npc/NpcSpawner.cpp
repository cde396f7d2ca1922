// The kit's NPC spawner: cloning, linking, the death books and the optional auto top-up.
#include "kit/npc/NpcSpawner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/WaypointGroup.h"

namespace kit {

// Clones NPC templates at a given pose, links each NPC to its spawner and sends it off. Update is
// the timed top-up and ends in Spawn, the same path a direct caller takes; Spawn builds the clone
// through InstantiateAt, links it, hands over the route and starts its routine. The spawned list
// feeds both alive counts, while NpcDied only counts the death and signals it, leaving the list as
// it is.
bk::GameObject* InstantiateAt(bk::Runtime& rt, const bk::Prefab& prefab, bk::GameObject* parent,
                              const glm::vec3& position, const glm::quat& rotation) {
  if (!prefab) return nullptr;
  // Place the root inside the build so components wake where the NPC stands.
  bk::Prefab placed{prefab.name, [&prefab, position, rotation, parent](bk::GameObject& root) {
                      // The template builds first, so the pose written below replaces any root
                      // pose it set.
                      prefab.build(root);
                      const glm::mat4 parentToWorld = parent ? parent->transform().LocalToWorld() : glm::mat4(1.f);
                      // The root stores a local position, so the world position goes through the
                      // parent's inverse: with an unrotated, unscaled parent at x = 10, a spawn at
                      // x = 12 gets local x = 2.
                      root.transform().localPosition = glm::vec3(glm::inverse(parentToWorld) * glm::vec4(position, 1.f));
                      const glm::quat parentRot = parent ? parent->transform().rotation() : glm::quat(1, 0, 0, 0);
                      root.transform().localRotation = glm::inverse(parentRot) * rotation;
                    }};
  return rt.Instantiate(placed, parent);
}

std::string NpcSpawner::UniqueName(bk::Runtime& rt, const std::string& base) {
  // Counts up from 0 and takes the first gap: with "bot0" and "bot2" in the scene, "bot" gives
  // "bot1".
  for (int i = 0;; ++i) {
    std::string name = base + std::to_string(i);
    if (!rt.FindObject(name)) return name;
  }
}

NpcAi* NpcSpawner::Spawn(const bk::Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
  bk::Runtime& rt = runtime();
  if (!prefab) {
    rt.log().Warning("NpcSpawner '" + gameObject().name + "': an empty template was not spawned");
    return nullptr;
  }
  bk::GameObject* parent = parentForNpcs ? parentForNpcs.Get() : gameObject().parent();
  const std::string name = UniqueName(rt, prefab.name);
  bk::GameObject* clone = InstantiateAt(rt, prefab, parent, position, rotation);
  clone->name = name;
  auto* ai = clone->GetComponent<NpcAi>();
  if (!ai) {
    rt.log().Error("NpcSpawner '" + gameObject().name + "': template '" + prefab.name + "' has no NpcAi");
    return nullptr;
  }
  Link(*ai);
  if (huntPlayer) ai->huntPlayer = true;
  ai->spawned = true;
  if (waypointGroup) ai->waypointGroup = waypointGroup;
  ai->walkOnPatrol = false;
  ai->firstWaypoint = firstWaypoint;
  ai->standWatch = false;
  ai->StartRoutine(ai->SpawnRoutine());
  // Stamped for direct calls too, so a manual spawn also puts off the next automatic one.
  lastSpawn_ = rt.time.scaledTimeExact;
  // Hunting wins over the route. A hunter with no player object yet falls through to the first
  // waypoint, and with no valid waypoint no move order is given.
  if (ai->huntPlayer && ai->playerObject) {
    ai->GoToPosition(ai->playerObject->transform().position(), true);
  } else if (WaypointGroup* group = waypointGroup.Get()) {
    if (auto stop = group->Position(firstWaypoint)) ai->GoToPosition(*stop, true);
  }
  return ai;
}

void NpcSpawner::Link(NpcAi& npc) {
  npc.npcSpawner = this;
  // A repeated link must not add a second entry, or the NPC would count twice towards maxAlive.
  for (auto& h : spawned)
    if (h.Get() == &npc) return;
  spawned.emplace_back(&npc);
}

void NpcSpawner::NpcDied(NpcAi& npc) {
  ++deaths;
  onNpcDied.Invoke(npc);
}

int NpcSpawner::AliveCount() const {
  int n = 0;
  for (auto& h : spawned)
    if (NpcAi* ai = h.Get(); ai && ai->IsAlive()) ++n;
  return n;
}

void NpcSpawner::Update() {
  if (!autoSpawn || templates.empty() || spawnPoints.empty()) return;
  bk::Runtime& rt = runtime();
  // lastSpawn_ starts far in the past, so the first automatic spawn does not wait for the
  // interval.
  if (rt.time.scaledTimeExact - lastSpawn_ < spawnInterval) return;
  // Spawned NPCs count as alive from the moment they are made, before their start.
  int alive = 0;
  // Goes by state rather than IsAlive, as AliveCount does, so NPCs that have not started yet still
  // fill places under maxAlive.
  for (auto& h : spawned)
    if (NpcAi* ai = h.Get(); ai && ai->state() != NpcState::Dead) ++alive;
  if (alive >= maxAlive) return;
  // The upper bound is exclusive, and the early return above ensures that neither list is empty.
  const bk::Prefab& prefab = templates[rt.random().RangeExclusive(0, static_cast<int>(templates.size()))];
  bk::Transform* point = spawnPoints[rt.random().RangeExclusive(0, static_cast<int>(spawnPoints.size()))].Get();
  // A destroyed spawn point leaves lastSpawn_ untouched, so the next update draws again without
  // waiting.
  if (!point) return;
  Spawn(prefab, point->position(), point->rotation());
}

}  // namespace kit
