// The bot spawner's frame tick and its spawn steps, in the order the match rules give them.
#include "game/modes/TDMSpawner.h"

#include "engine/scene/Runtime.h"
#include "game/modes/FairSpawn.h"
#include "game/state/CommonInfo.h"
#include "game/state/MatchCounters.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/WaypointGroup.h"

void TDMSpawner::Start() {
  spawnTime = -1024.f;
  if (npcTemplates.empty() || spawnPoints.empty())
    runtime().log().Error("TDMSpawner '" + gameObject().name + "' has no " +
                          (npcTemplates.empty() ? "templates" : "spawn points") + "; it spawns nothing");
}

void TDMSpawner::Update() {
  bk::Runtime& rt = runtime();
  // Frozen game time spawns nothing, even when a spawn was already due when time stopped.
  if (rt.time.deltaTime <= 0.f) return;
  if (pauseSpawning) return;
  const int32_t alive = forEnemy ? CommonInfo::spawnedNPCEnemy : CommonInfo::spawnedNPCFrindly;
  if (alive >= maxActiveNpcs) return;
  if (!unlimitedSpawning && spawnedNpcAmt >= NpcsToSpawn) return;
  if (!(rt.time.time > spawnTime + spawnDelay)) return;
  if (npcTemplates.empty() || spawnPoints.empty()) return;
  const auto pick = [&rt](size_t n) { return static_cast<size_t>(rt.random().RangeExclusive(0, static_cast<int32_t>(n))); };
  const bk::Prefab& npcTemplate = npcTemplates[pick(npcTemplates.size())];
  bk::Transform* point = spawnPoints[pick(spawnPoints.size())].Get();
  // A bot does not come in under the other side's guns: a site a hostile sees gives way to one
  // of its side's sites (this spawner's and its siblings') out of sight (fairspawn::Pick). The
  // draw above stays, so the match's dice roll as before.
  if (point) {
    std::vector<bk::Transform*> sites{point};
    const bk::GameObject* holder = gameObject().parent();
    for (const bk::GameObject* o : holder ? holder->children() : std::vector<bk::GameObject*>{&gameObject()})
      if (const auto* sp = o->GetComponent<TDMSpawner>(); sp && sp->forEnemy == forEnemy)
        for (const auto& p : sp->spawnPoints)
          if (p && p.Get() != point) sites.push_back(p.Get());
    std::vector<glm::vec3> at;
    for (const bk::Transform* t : sites) at.push_back(t->position());
    point = sites[fairspawn::Pick(rt, at, fairspawn::HostileEyes(rt, forEnemy ? kit::kFactionHostile : kit::kFactionPlayer), 0)];
  }
  Spawn(&npcTemplate, point);
}

void TDMSpawner::Spawn(const bk::Prefab* npcTemplate, bk::Transform* point) {
  // An empty template (or a destroyed spawn point) only delays: the next tick picks again.
  if (!npcTemplate || !*npcTemplate || !point) return;
  bk::Runtime& rt = runtime();
  const std::string name = kit::NpcSpawner::UniqueName(rt, npcTemplate->name);
  bk::GameObject* clone = kit::InstantiateAt(rt, *npcTemplate, npcParent.Get(), point->position(), point->rotation());
  clone->name = name;
  NPCInstance = clone;
  kit::NpcAi* ai = clone->GetComponent<kit::NpcAi>();
  if (!ai) {
    // Not a bot: keep the clone out of the match, and wait a full delay before the next try
    // so a bad template cannot flood the log.
    rt.log().Error("TDMSpawner '" + gameObject().name + "': template '" + npcTemplate->name + "' has no NpcAi");
    rt.Destroy(clone);
    spawnTime = rt.time.time;
    return;
  }
  Npcs.emplace_back(ai);

  // The kit keeps its own death books on the spawner of this object, when it has one.
  if (auto* books = gameObject().GetComponent<kit::NpcSpawner>())
    books->Link(*ai);
  else
    ai->npcSpawner = {};

  if (forEnemy) {
    if (rt.random().RangeInclusive(0, 1) == 0) {
      huntPlayer = false;  // the template's own hunt flag stands
    } else {
      huntPlayer = true;
      ai->huntPlayer = true;
    }
  } else if (huntPlayer) {
    ai->huntPlayer = true;
  }

  ai->spawned = true;
  if (waypointGroup) ai->waypointGroup = waypointGroup;
  ai->walkOnPatrol = false;
  ai->firstWaypoint = firstWaypoint;
  ai->standWatch = false;
  ai->StartRoutine(ai->SpawnRoutine());
  spawnTime = rt.time.time;

  if (huntPlayer) {
    if (bk::GameObject* player = ai->playerObject.Get()) ai->GoToPosition(player->transform().position(), true);
  } else if (kit::WaypointGroup* group = waypointGroup.Get()) {
    if (auto stop = group->Position(firstWaypoint))
      ai->GoToPosition(*stop, true);
    else
      rt.log().Warning("TDMSpawner '" + gameObject().name + "': waypoint " + std::to_string(firstWaypoint) +
                       " is not in its group; the bot gets no destination");
  }

  MatchCounters::BotSpawned(forEnemy);
  spawnedNpcAmt += 1;
}
