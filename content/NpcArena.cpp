// The NPC arena. Layout (units; +z is north, the floor's top at y = 0):
//   north  z 10..28   the soldier squad patrols a loop between crates
//   middle z -6..8    the player starts at the west end behind a wall; zombies wait east
//   wall   z -9       a long wall with gaps at both ends
//   south  z -28..-12 friendly bots (west) and enemy bots (east) meet over cover
#include "content/LevelBuilder.h"
#include "content/NpcArena.h"

#include <glm/gtc/quaternion.hpp>

#include "content/NpcTemplates.h"
#include "content/PlayerPrefab.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/modes/NpcHooks.h"
#include "kit/npc/NpcAi.h"
#include "kit/player/PlayerController.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/Waypoint.h"
#include "kit/npc/WaypointGroup.h"
#include "services/minimap/MinimapMarker.h"

namespace content {
namespace {

constexpr glm::vec4 kFloor{0.36f, 0.37f, 0.34f, 1.f};
constexpr glm::vec4 kWall{0.55f, 0.52f, 0.47f, 1.f};
constexpr glm::vec4 kCrate{0.52f, 0.38f, 0.22f, 1.f};

bk::GameObject* Block(bk::Runtime& rt, bk::GameObject* parent, const std::string& name, glm::vec3 centre,
                      glm::vec3 size, glm::vec4 colour) {
  return StaticBlock(rt, name, parent, centre, size, colour);
}

// A crate or wall standing on the floor: `foot` is the centre of its base.
bk::GameObject* Standing(bk::Runtime& rt, bk::GameObject* parent, const std::string& name, glm::vec3 foot,
                         glm::vec3 size, glm::vec4 colour) {
  return Block(rt, parent, name, foot + glm::vec3(0.f, size.y * 0.5f, 0.f), size, colour);
}

kit::WaypointGroup* Route(bk::Runtime& rt, const std::string& name, const std::vector<glm::vec3>& stops, float wait) {
  bk::GameObject* group = rt.CreateObject(name);
  for (size_t i = 0; i < stops.size(); ++i) {
    bk::GameObject* w = rt.CreateObject(std::to_string(i), group);
    w->transform().localPosition = stops[i];
    w->AddComponent<kit::Waypoint>()->waitSeconds = wait;
  }
  return group->AddComponent<kit::WaypointGroup>();
}

kit::NpcAi* Place(bk::Runtime& rt, bk::GameObject* group, const char* kind, const std::string& name, glm::vec3 feet,
                  float yawDegrees) {
  bk::GameObject* o = kit::InstantiateAt(rt, NpcTemplate(kind), group, feet,
                                         glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  o->name = name;
  return o->GetComponent<kit::NpcAi>();
}

void BuildArenaGround(bk::Runtime& rt) {
  bk::GameObject* level = rt.CreateObject("Level");
  Block(rt, level, "Floor", {0.f, -0.5f, 0.f}, {64.f, 1.f, 64.f}, kFloor);
  Standing(rt, level, "wallNorth", {0.f, 0.f, 31.5f}, {64.f, 3.f, 1.f}, kWall);
  Standing(rt, level, "wallSouth", {0.f, 0.f, -31.5f}, {64.f, 3.f, 1.f}, kWall);
  Standing(rt, level, "wallEast", {31.5f, 0.f, 0.f}, {1.f, 3.f, 62.f}, kWall);
  Standing(rt, level, "wallWest", {-31.5f, 0.f, 0.f}, {1.f, 3.f, 62.f}, kWall);
  Standing(rt, level, "wallMiddle", {0.f, 0.f, -9.f}, {48.f, 3.f, 1.f}, kWall);
  Standing(rt, level, "wallStart", {-21.5f, 0.f, 6.f}, {19.f, 3.f, 1.f}, kWall);
  // Cover: low crates to crouch behind (1.3 high hides the chest), a few taller blocks.
  const std::vector<std::pair<glm::vec3, glm::vec3>> cover = {
      {{-8.f, 0.f, 10.f}, {2.5f, 1.3f, 1.2f}},  {{0.f, 0.f, 11.f}, {3.f, 1.3f, 1.2f}},
      {{8.f, 0.f, 10.f}, {2.5f, 1.3f, 1.2f}},   {{-16.f, 0.f, 19.f}, {2.f, 2.4f, 2.f}},
      {{16.f, 0.f, 19.f}, {2.f, 2.4f, 2.f}},    {{0.f, 0.f, 19.f}, {4.f, 2.4f, 1.f}},
      {{-5.f, 0.f, -3.f}, {1.5f, 1.3f, 1.5f}},  {{5.f, 0.f, 5.f}, {1.5f, 1.3f, 1.5f}},
      {{-7.f, 0.f, -19.f}, {2.5f, 1.3f, 1.2f}}, {{7.f, 0.f, -23.f}, {2.5f, 1.3f, 1.2f}},
      {{0.f, 0.f, -16.f}, {1.5f, 2.4f, 1.5f}},  {{0.f, 0.f, -26.f}, {1.5f, 2.4f, 1.5f}},
      {{-14.f, 0.f, -24.f}, {1.2f, 1.3f, 2.5f}}, {{14.f, 0.f, -18.f}, {1.2f, 1.3f, 2.5f}},
  };
  for (size_t i = 0; i < cover.size(); ++i)
    Standing(rt, level, "cover" + std::to_string(i), cover[i].first, cover[i].second, kCrate);
  rt.Service<bk::NavMesh>().BakeFromColliders(*level, NpcArenaNavSettings());
}

}  // namespace

bk::NavBakeSettings NpcArenaNavSettings() {
  bk::NavBakeSettings s;
  s.cellSize = 0.3f;
  return s;
}

void BuildNpcArena(bk::Runtime& rt, bk::Scene& /*scene*/) {
  InstallNpcHooks(rt);

  bk::GameObject* sun = rt.CreateObject("Sun");
  sun->transform().SetEulerAngles({55.f, -30.f, 0.f});
  sun->AddComponent<bk::Light>();
  // An overview for watching the fights; off, so the player's camera is the main one.
  bk::GameObject* cam = rt.CreateObject("ArenaCamera");
  cam->transform().localPosition = {0.f, 36.f, -40.f};
  cam->transform().SetEulerAngles({45.f, 0.f, 0.f});
  cam->AddComponent<bk::Camera>()->fieldOfView = 55.f;
  cam->SetActive(false);

  BuildArenaGround(rt);

  // The player starts at the west end of the middle strip, out of the squad's sight.
  kit::PlayerController* player = SpawnPlayer(rt, {-26.f, 0.f, 0.f}, 90.f);
  auto* playerMarker = player->gameObject().AddComponent<services::MinimapMarker>();
  playerMarker->showsFacing = true;

  // The squad: a loop through the crates of the north half, pausing at each corner.
  kit::WaypointGroup* squadRoute = Route(rt, "squadRoute",
                                         {{-12.f, 0.f, 14.f}, {12.f, 0.f, 14.f}, {12.f, 0.f, 25.f}, {-12.f, 0.f, 25.f}}, 1.5f);
  bk::GameObject* enmies = rt.CreateObject("enmies");
  const char* squad[] = {kSoldier, kSoldierHard, kSoldier, kSoldierEasy};
  for (int i = 0; i < 4; ++i) {
    kit::NpcAi* ai = Place(rt, enmies, squad[i], "soldier" + std::to_string(i),
                           glm::vec3(-12.f + 8.f * i, 0.f, 14.f + (i % 2) * 11.f), 180.f);
    ai->waypointGroup = squadRoute;
    ai->firstWaypoint = i;
    ai->walkOnPatrol = true;
  }

  // Zombies shuffle on the east side; the first one hunts the player from the start.
  bk::GameObject* zombies = rt.CreateObject("zombies");
  const glm::vec3 zombieSpots[] = {{24.f, 0.f, 0.f}, {26.f, 0.f, 5.f}, {22.f, 0.f, 7.f}};
  for (int i = 0; i < 3; ++i) {
    kit::NpcAi* ai = Place(rt, zombies, i == 2 ? kZombieFast : kZombie, "zombie" + std::to_string(i), zombieSpots[i], -90.f);
    ai->standWatch = true;
    ai->huntPlayer = i == 0;
  }

  // The bot teams come from spawners at the south corners and patrol towards each other.
  kit::WaypointGroup* friendlyRoute =
      Route(rt, "friendlyRoute", {{-20.f, 0.f, -20.f}, {-2.f, 0.f, -21.f}, {18.f, 0.f, -21.f}, {-2.f, 0.f, -24.f}}, 0.5f);
  kit::WaypointGroup* enemyRoute =
      Route(rt, "enemyRoute", {{20.f, 0.f, -22.f}, {2.f, 0.f, -21.f}, {-18.f, 0.f, -21.f}, {2.f, 0.f, -18.f}}, 0.5f);
  struct Side {
    const char* group;
    const char* spawner;
    const char* kind;
    glm::vec3 at;
    float yaw;
    kit::WaypointGroup* route;
  };
  const Side sides[] = {{"fPlayer", "friendlyBotSpawner", kBotFriendly, {-27.f, 0.f, -22.f}, 90.f, friendlyRoute},
                        {"enemyBots", "enemyBotSpawner", kBotEnemy, {27.f, 0.f, -22.f}, -90.f, enemyRoute}};
  for (const Side& s : sides) {
    bk::GameObject* group = rt.CreateObject(s.group);
    bk::GameObject* spawnerObj = rt.CreateObject(s.spawner);
    spawnerObj->transform().localPosition = s.at;
    spawnerObj->transform().localRotation = glm::angleAxis(glm::radians(s.yaw), glm::vec3(0, 1, 0));
    auto* spawner = spawnerObj->AddComponent<kit::NpcSpawner>();
    spawner->templates = {NpcTemplate(s.kind)};
    spawner->spawnPoints = {&spawnerObj->transform()};
    spawner->waypointGroup = s.route;
    spawner->firstWaypoint = 0;
    spawner->autoSpawn = true;
    spawner->maxAlive = 3;
    spawner->spawnInterval = 2.f;
    spawner->parentForNpcs = group;
  }

  // Where the driver's npc-spawn puts its NPCs (only test scenes carry one).
  bk::GameObject* testSpawner = rt.CreateObject("NpcTestSpawner");
  testSpawner->AddComponent<kit::NpcSpawner>();
}

}  // namespace content
