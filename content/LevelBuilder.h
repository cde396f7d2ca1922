// Builds a parsed level sheet into scene objects under a root: floor, walls and cover with
// colliders, the start point, the goal, the enemy and multiplayer groups, patrol waypoints.
#pragma once

#include <string>

#include "content/LevelMap.h"
#include "engine/scene/GameObject.h"

namespace kit {
class NpcAi;
class WaypointGroup;
}  // namespace kit

namespace content {

struct BuiltLevel {
  bk::GameObject* root = nullptr;
  bk::GameObject* startingPoint = nullptr;  // position and facing of the player's start (none in arenas)
  bk::GameObject* goal = nullptr;           // the goal's object, a trigger volume (none in arenas and quick matches)
  bk::GameObject* enmies = nullptr;         // enemy group
  bk::GameObject* fPlayer = nullptr;        // multiplayer group (friendly bots)
  bk::GameObject* waypoints = nullptr;      // patrol route, children in order
  bk::GameObject* pickups = nullptr;        // loot boxes and pickups of the sheet
};

// A static box whose visible and solid size is its scale: walls, floors, crates.
bk::GameObject* StaticBlock(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec3 centre,
                            glm::vec3 size, glm::vec4 colour, glm::vec3 eulerDegrees = glm::vec3(0.f));

// Wall, cover and floor colours tint the level per environment; the surfaces' patterns are
// those of `materials` (an environment index, or kArenaMaterials), -1 for the sheet's own map.
BuiltLevel BuildLevel(bk::Runtime& rt, const LevelMap& map, const std::string& rootName, bk::GameObject* parent,
                      glm::vec4 wallColour, glm::vec4 coverColour, glm::vec4 floorColour, int materials = -1);

// The sheet's loot boxes ("LootBox0"...) and pickups ("PickUps0"...) under "pickups".
void BuildPickups(bk::Runtime& rt, const LevelMap& map, BuiltLevel& b);
// The sheet's patrol route as a waypoint group on the level's `waypoints`; null without one.
kit::WaypointGroup* PatrolRoute(const LevelMap& map, const BuiltLevel& level);
// An NPC of that template under `group`, named `name`, its feet at `at` (local units).
kit::NpcAi* SpawnNpc(bk::Runtime& rt, const std::string& templ, const std::string& name, bk::GameObject* group,
                     glm::vec3 at);
// Soldier number `index` of a level: every other one walks the route from its nearest
// waypoint, the rest hold their post.
void PostSoldier(kit::NpcAi* ai, kit::WaypointGroup* route, int index);

}  // namespace content
