// The obvious way through a level, as the sprinting autopilot takes it: navmesh paths from the
// start to the goal, or to each bomb in turn (nearest first). The design tests keep the loot
// boxes and pickups off it: a loot box's panel freezes the game, and a pickup lying on the way
// is taken by a run that never chose to stop for it, so either would decide the sprint check.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/LevelMap.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/PickUps.h"
#include "kit/npc/NpcAi.h"
#include "kit/player/PlayerController.h"

namespace designtest {

inline std::vector<glm::vec3> WayThrough(bk::Runtime& rt, glm::vec3 from, std::vector<glm::vec3> stops) {
  std::vector<glm::vec3> way{from};
  while (!stops.empty()) {
    auto next = std::min_element(stops.begin(), stops.end(), [&](const glm::vec3& a, const glm::vec3& b) {
      return glm::distance(from, a) < glm::distance(from, b);
    });
    const std::vector<glm::vec3> leg = rt.Service<bk::NavMesh>().FindPath(from, *next);
    way.insert(way.end(), leg.begin(), leg.end());
    from = *next;
    stops.erase(next);
  }
  return way;
}

// Where a point lies on the sheet, as a designer reads it (columns and rows counted from 1).
inline std::string CellOf(const content::LevelMap& m, const glm::vec3& p) {
  const int col = static_cast<int>(std::floor((p.x + m.extent.x * 0.5f) / m.cell));
  const int row = static_cast<int>(std::floor((m.extent.y * 0.5f - p.z) / m.cell));
  return "row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1);
}

// The first moment each enemy would notice a player sprinting out of the start along `way`.
struct Sighting {
  std::string enemy;
  double seconds;
  glm::vec3 enemyAt, playerAt;
};

// Sprints the player along `way` from its first point at the player's sprint speed for
// `seconds`, the world stepping frame by frame so patrols walk and heads turn, and asks each
// live enemy every frame whether it would notice the player's chest as its own look around
// does (its sight range, field of view and sight mask). One sighting per enemy, the first.
inline std::vector<Sighting> SightingsOnASprint(bk::Runtime& rt, kit::PlayerController& player,
                                                const std::vector<glm::vec3>& way,
                                                const std::vector<kit::NpcAi*>& enemies, double seconds) {
  std::vector<Sighting> found;
  std::vector<bool> seen(enemies.size(), false);
  const float y = player.FeetPosition().y;
  size_t leg = 1;
  glm::vec3 at = player.FeetPosition();
  const auto frames = static_cast<int>(std::lround(seconds / bk::Time::kStep));
  for (int frame = 1; frame <= frames; ++frame) {
    float left = player.sprintSpeed * static_cast<float>(bk::Time::kStep);
    while (left > 0 && leg < way.size()) {
      const glm::vec3 next(way[leg].x, y, way[leg].z);
      const float d = glm::distance(at, next);
      if (d <= left) {
        at = next, left -= d, ++leg;
      } else {
        at += (next - at) * (left / d), left = 0;
      }
    }
    player.Teleport(at);
    rt.Step();
    const glm::vec3 chest = kit::NpcAi::AimPointOf(player.gameObject());
    for (size_t i = 0; i < enemies.size(); ++i) {
      kit::NpcAi* npc = enemies[i];
      if (seen[i] || !npc->IsAlive() || !npc->gameObject().activeInHierarchy() || !npc->WouldNotice(chest)) continue;
      seen[i] = true;
      found.push_back({npc->gameObject().name, frame * bk::Time::kStep, npc->FootPosition(), at});
    }
  }
  return found;
}

// What a level's pickup object is, as a designer names it on the sheet.
inline std::string PickupKind(const bk::GameObject& o) {
  const PickUps* p = o.GetComponent<PickUps>();
  if (!p) return "loot box";
  switch (p->category) {
    case PickUPCategory::Medkit: return "medkit";
    case PickUPCategory::Grenade: return "grenade";
    case PickUPCategory::Weapon: return "weapon pickup";
  }
  return "pickup";
}

// The names of the objects under `group` whose name starts with `prefix` and whose trigger
// volume (widened by the player's `radius`) the way runs through.
inline std::vector<std::string> TriggersOnTheWay(const bk::GameObject& group, const std::string& prefix,
                                                 const std::vector<glm::vec3>& way, float radius) {
  std::vector<std::string> hits;
  for (const bk::GameObject* o : group.children()) {
    if (o->name.rfind(prefix, 0) != 0) continue;
    const auto* box = o->GetComponent<bk::BoxCollider>();
    if (!box || !box->isTrigger) continue;
    const glm::vec3 c = o->transform().position();
    const glm::vec2 half = glm::vec2(box->size.x, box->size.z) * 0.5f + radius;
    bool crossed = false;
    for (size_t i = 1; i < way.size() && !crossed; ++i) {
      const float len = glm::distance(way[i - 1], way[i]);
      const int steps = std::max(1, static_cast<int>(std::ceil(len / 0.2f)));
      for (int s = 0; s <= steps && !crossed; ++s) {
        const glm::vec3 p = glm::mix(way[i - 1], way[i], static_cast<float>(s) / static_cast<float>(steps));
        crossed = std::abs(p.x - c.x) < half.x && std::abs(p.z - c.z) < half.y;
      }
    }
    if (crossed) hits.push_back(o->name);
  }
  return hits;
}

// One line per loot box or pickup under `group` that the way runs through: what it is, its name
// and its cell on the sheet.
inline std::vector<std::string> PickupsOnTheWay(const bk::GameObject& group, const content::LevelMap& sheet,
                                                const std::vector<glm::vec3>& way, float radius) {
  std::vector<std::string> lines;
  for (const std::string& name : TriggersOnTheWay(group, "", way, radius)) {
    const bk::GameObject* o = group.Find(name);
    lines.push_back(PickupKind(*o) + " " + name + " at " + CellOf(sheet, o->transform().position()));
  }
  return lines;
}

}  // namespace designtest
