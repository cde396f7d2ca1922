// Spawn places out of hostile sight.
#include "game/modes/FairSpawn.h"

#include <algorithm>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/modes/TDMSpawner.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/PlayerController.h"

namespace fairspawn {
namespace {
// Chooses a start by casting rays from hostile eyes to a chest-high point above each place.
// FairPlayerStart turns the scene's starts into positions, gathers eyes from live NPCs and from
// the enemy spawn points, and has Pick return an index. That index fits the starts only because
// both lists keep the same order and length. ProtectPlayer stands apart and only sets a time on
// the player.
constexpr float kChest = 1.2f;  // units above the feet that a hostile must not see

bool Seen(bk::Runtime& rt, const glm::vec3& feet, const std::vector<glm::vec3>& eyes, uint32_t mask) {
  const glm::vec3 chest = feet + glm::vec3(0.f, kChest, 0.f);
  auto& physics = rt.Service<bk::PhysicsWorld>();
  for (const glm::vec3& eye : eyes) {
    const float d = glm::distance(eye, chest);
    // An eye at the chest itself gives no direction to cast in, and the division by d below would
    // break down.
    if (d < 1e-3f) return true;
    // The ray ends 0.3 units short, so a surface right at the chest is no cover: from 10 units
    // away it runs 9.7. No hit means a clear view.
    if (!physics.Raycast(eye, (chest - eye) / d, d - 0.3f, mask)) return true;
  }
  return false;
}

// Measured on the ground plane, so a hostile straight above counts as distance 0.
float NearestHostile(const glm::vec3& feet, const std::vector<glm::vec3>& eyes) {
  float best = std::numeric_limits<float>::max();
  for (const glm::vec3& eye : eyes) best = std::min(best, glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(feet.x, feet.z)));
  return best;
}
}  // namespace

size_t Pick(bk::Runtime& rt, const std::vector<glm::vec3>& candidates, const std::vector<glm::vec3>& hostileEyes,
            size_t preferred) {
  if (candidates.empty() || hostileEyes.empty()) return preferred;
  if (preferred >= candidates.size()) preferred = 0;
  // Walls and cover hide; bodies do not.
  const uint32_t mask = kit::npclayers::kSightMask;
  if (!Seen(rt, candidates[preferred], hostileEyes, mask)) return preferred;
  size_t bestClear = candidates.size(), bestAny = preferred;
  float clearRoom = -1.f, anyRoom = -1.f;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const float room = NearestHostile(candidates[i], hostileEyes);
    if (room > anyRoom) anyRoom = room, bestAny = i;
    // Distance is tested first, so rays are cast only for a place that would beat the best clear
    // one. With rooms 5, 20 and 12 and the first two seen, index 2 is returned.
    if (room > clearRoom && !Seen(rt, candidates[i], hostileEyes, mask)) clearRoom = room, bestClear = i;
  }
  return bestClear < candidates.size() ? bestClear : bestAny;
}

std::vector<glm::vec3> HostileEyes(bk::Runtime& rt, int faction) {
  std::vector<glm::vec3> eyes;
  auto& registry = rt.Service<kit::NpcRegistry>();
  for (const auto& h : registry.Npcs()) {
    const kit::NpcAi* npc = h.Get();
    if (!npc || !npc->IsAlive() || !npc->gameObject().activeInHierarchy()) continue;
    const bool hostile = faction == kit::kFactionPlayer ? npc->faction >= kit::kFactionHostile : npc->faction == kit::kFactionPlayer;
    if (hostile) eyes.push_back(npc->EyePosition());
  }
  if (faction != kit::kFactionPlayer)
    if (bk::GameObject* p = registry.Player())
      if (auto* pc = p->GetComponent<kit::PlayerController>(); pc && !pc->isDead())
        eyes.push_back(pc->FeetPosition() + glm::vec3(0.f, pc->standEyeHeight, 0.f));
  return eyes;
}

}  // namespace fairspawn

bk::Handle<bk::Transform> FairPlayerStart(bk::Runtime& rt, const std::vector<bk::Handle<bk::Transform>>& starts,
                                          bk::Transform* chosen, bk::GameObject* enemySpawners) {
  std::vector<glm::vec3> at;
  size_t preferred = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    bk::Transform* t = starts[i].Get();
    // Skipping a dead start would shift the positions against the starts, so one dead handle keeps
    // the given choice.
    if (!t) return chosen;
    if (t == chosen) preferred = i;
    at.push_back(t->position());
  }
  std::vector<glm::vec3> eyes = fairspawn::HostileEyes(rt, kit::kFactionPlayer);
  if (enemySpawners) {
    std::vector<bk::GameObject*> open{enemySpawners};
    while (!open.empty()) {
      bk::GameObject* o = open.back();
      open.pop_back();
      if (auto* s = o->GetComponent<TDMSpawner>())
        for (const auto& p : s->spawnPoints)
          if (p) eyes.push_back(p->position() + glm::vec3(0.f, 1.6f, 0.f));
      for (bk::GameObject* c : o->children()) open.push_back(c);
    }
  }
  // Pick would return index 0 here, which an empty list does not have.
  if (at.empty()) return chosen;
  return starts[fairspawn::Pick(rt, at, eyes, preferred)];
}

void ProtectPlayer(bk::Runtime& rt) {
  // The end time is set, not extended: a call at 10.0 protects until 12.0.
  if (bk::GameObject* p = rt.Service<kit::NpcRegistry>().Player())
    if (auto* pc = p->GetComponent<kit::PlayerController>())
      pc->protectedUntil = rt.time.scaledTimeExact + fairspawn::kProtectSeconds;
}
