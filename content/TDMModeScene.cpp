// The team-mode arena: one sheet becomes the yard, and the sheet's spawner lines become each
// side's spawning sites. Sides: the player's team holds the west base, the enemy the east.
#include "content/TDMModeScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/HudPrefab.h"
#include "content/LevelBuilder.h"
#include "content/Materials.h"
#include "content/LevelMap.h"
#include "content/NpcTemplates.h"
#include "content/PlayerPrefab.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "game/modes/TDMManager.h"
#include "game/modes/TDMSpawner.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/Waypoint.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/PlayerController.h"
#include "services/minimap/MinimapMarker.h"

namespace content {
namespace {

// The yard at noon under a hazy sky: cool light, blue-grey fog, concrete and rust.
constexpr glm::vec3 kAmbient{0.38f, 0.40f, 0.44f};
constexpr glm::vec3 kFog{0.62f, 0.68f, 0.74f};
constexpr glm::vec3 kSun{1.0f, 0.95f, 0.86f};
constexpr glm::vec4 kWall{0.50f, 0.52f, 0.53f, 1};
constexpr glm::vec4 kCover{0.56f, 0.34f, 0.18f, 1};
constexpr glm::vec4 kFloor{0.40f, 0.41f, 0.40f, 1};
constexpr glm::vec4 kFar{0.46f, 0.50f, 0.56f, 1};
constexpr glm::vec4 kSky{0.56f, 0.66f, 0.78f, 1};  // hazy: the far scenery fades into it
constexpr glm::vec4 kFriendlyBase{0.18f, 0.36f, 0.78f, 1};
constexpr glm::vec4 kEnemyBase{0.66f, 0.14f, 0.10f, 1};

// Used when the shipped sheet does not parse, so the mode still plays (and the log says why).
constexpr const char* kFallbackArena = R"(kind arena
spawnDelay 6
templates friendly botFriendly
templates enemy botEnemy
spawner friendly 1 2
spawner enemy 2 1
grid
##########
#f.1..2.e#
#P.......#
##########
end
)";

void BuildEnvironment(bk::Runtime& rt, const LevelMap& map) {
  bk::GameObject* root = rt.CreateObject("environment");
  auto* settings = root->AddComponent<bk::RenderSettings>();
  settings->ambientLight = kAmbient;
  settings->fog = true;
  settings->fogColor = kFog;
  settings->fogStartDistance = 40.f;
  settings->fogEndDistance = 170.f;
  settings->sky = true;
  settings->skyColor = {0.36f, 0.50f, 0.70f};
  bk::GameObject* sun = rt.CreateObject("sun", root);
  sun->transform().SetLocalEulerAngles({58.f, 150.f, 0.f});
  sun->AddComponent<bk::Light>()->color = kSun;
  // Far scenery beyond the walls: silos, cranes and warehouse blocks on a ring, purely visual.
  bk::GameObject* far = rt.CreateObject("scenery", root);
  const float radius = 0.5f * std::hypot(map.extent.x, map.extent.y) + 28.f;
  for (int i = 0; i < 20; ++i) {
    const float a = static_cast<float>(i) / 20.f * 6.2831853f;
    const glm::vec3 at{std::cos(a) * radius, 0.f, std::sin(a) * radius * 0.8f};
    bk::GameObject* o = rt.CreateObject("far" + std::to_string(i), far);
    const int kind = i % 3;
    const float h = 10.f + static_cast<float>((i * 7) % 5) * 5.f;
    if (kind == 0) {  // a silo
      o->transform().localPosition = at + glm::vec3(0, h * 0.5f, 0);
      o->transform().localScale = {9.f, h, 9.f};
      o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, kFar);
    } else if (kind == 1) {  // a warehouse block
      o->transform().localPosition = at + glm::vec3(0, h * 0.3f, 0);
      o->transform().localScale = {22.f, h * 0.6f, 14.f};
      o->transform().SetLocalEulerAngles({0, glm::degrees(-a), 0});
      o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, kFar * glm::vec4(0.9f, 0.9f, 0.9f, 1));
    } else {  // a crane: mast and jib
      o->transform().localPosition = at + glm::vec3(0, h, 0);
      bk::GameObject* mast = rt.CreateObject("mast", o);
      mast->transform().localPosition = {0, -h * 0.5f, 0};
      mast->transform().localScale = {1.2f, h, 1.2f};
      mast->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::vec4(0.78f, 0.58f, 0.16f, 1));
      bk::GameObject* jib = rt.CreateObject("jib", o);
      jib->transform().localPosition = {6.f, 0, 0};
      jib->transform().localScale = {16.f, 0.9f, 0.9f};
      jib->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::vec4(0.78f, 0.58f, 0.16f, 1));
      o->transform().SetLocalEulerAngles({0, static_cast<float>(i * 37), 0});
    }
  }
}

// Under each ramp, steps of plain render boxes fill the wedge to the floor, so the slab reads
// as a solid ramp. They carry no collider: nothing walks there, and the navmesh ignores them.
void RampSupports(bk::Runtime& rt, const LevelMap& map, bk::GameObject* geometry) {
  constexpr int kSteps = 6;
  int n = 0;
  for (const auto& b : map.blocks) {
    if (!b.deck || b.euler == glm::vec3(0.f)) continue;
    const bool alongX = b.size.x > b.size.z;
    const float run = std::sqrt(std::max(0.f, (alongX ? b.size.x : b.size.z) * (alongX ? b.size.x : b.size.z) -
                                              map.deckHeight * map.deckHeight));
    // Which way the ramp rises: the sign of its tilt (see the sheet's ramp cells).
    const float rise = alongX ? (b.euler.z > 0 ? 1.f : -1.f) : (b.euler.x < 0 ? 1.f : -1.f);
    bk::GameObject* fill = rt.CreateObject("rampFill" + std::to_string(n++), geometry);
    for (int i = 0; i < kSteps; ++i) {
      const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
      const float h = map.deckHeight * t0 + 0.02f;  // just under the slab's low edge of this step
      const float mid = (-0.5f + (t0 + t1) * 0.5f) * run * rise;
      bk::GameObject* o = rt.CreateObject("step" + std::to_string(i), fill);
      glm::vec3 at = b.centre;
      at.y = h * 0.5f;
      (alongX ? at.x : at.z) += mid;
      o->transform().localPosition = at;
      o->transform().localScale = alongX ? glm::vec3(run / kSteps, h, map.cell * 0.98f) : glm::vec3(map.cell * 0.98f, h, run / kSteps);
      auto* step = o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::mix(kWall, kFloor, 0.5f));
      ApplyMaterial(*step, kArenaMaterials, Surface::Deck);
      step->isStatic = true;
      step->castShadows = false;  // under the ramp, whose own shadow covers it
    }
  }
}

bk::Transform* Point(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec3 at, float yaw) {
  bk::GameObject* o = rt.CreateObject(name, parent);
  o->transform().localPosition = at;
  o->transform().SetLocalEulerAngles({0, yaw, 0});
  return &o->transform();
}

// A flat pad in the side's colour under each spawn site, so the bases read from afar.
void BasePad(bk::Runtime& rt, bk::GameObject* parent, glm::vec3 at, glm::vec4 colour, float cell) {
  bk::GameObject* pad = rt.CreateObject("pad", parent);
  pad->transform().localPosition = at + glm::vec3(0, 0.02f, 0);
  pad->transform().localScale = {cell * 0.9f, 0.04f, cell * 0.9f};
  pad->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, colour)->unlit = true;
}

std::vector<bk::Prefab> Templates(bk::Runtime& rt, const std::vector<std::string>& names, const char* fallback) {
  std::vector<bk::Prefab> out;
  for (const std::string& n : names) {
    bk::Prefab p = NpcTemplate(n);
    if (p)
      out.push_back(std::move(p));
    else
      rt.log().Error("arena sheet names NPC template '" + n + "', which does not exist");
  }
  if (out.empty()) out.push_back(NpcTemplate(fallback));
  return out;
}

// One side: a holder object (the manager's `frindlySpawner` or `enemySpawner`) with a
// TDMSpawner per sheet line, the side's spawn sites dealt among them in turn.
bk::GameObject* BuildSide(bk::Runtime& rt, const LevelMap& map, bool forEnemy, bk::GameObject* npcParent,
                          bk::GameObject* routes, bk::GameObject* pads) {
  bk::GameObject* holder = rt.CreateObject(forEnemy ? "enemySpawner" : "frindlySpawner");
  const auto& sites = forEnemy ? map.enemySpawns : map.friendlySpawns;
  const float yaw = forEnemy ? -90.f : 90.f;  // facing the other base
  std::vector<const LevelMap::Spawner*> lines;
  for (const auto& s : map.spawners)
    if (s.forEnemy == forEnemy) lines.push_back(&s);
  const LevelMap::Spawner none{forEnemy, false, {}};
  if (lines.empty()) lines.push_back(&none);
  const auto templates = Templates(rt, forEnemy ? map.enemyTemplates : map.friendlyTemplates,
                                   forEnemy ? kBotEnemy : kBotFriendly);
  for (const glm::vec3& s : sites) BasePad(rt, pads, s, forEnemy ? kEnemyBase : kFriendlyBase, map.cell);

  for (size_t i = 0; i < lines.size(); ++i) {
    const LevelMap::Spawner& line = *lines[i];
    bk::GameObject* o = rt.CreateObject("TDMSpawner" + std::to_string(i), holder);
    o->AddComponent<kit::NpcSpawner>();  // the kit's death books for the bots made here
    auto* sp = o->AddComponent<TDMSpawner>();
    sp->forEnemy = forEnemy;
    sp->npcTemplates = templates;
    sp->spawnDelay = map.spawnDelay;
    sp->maxActiveNpcs = map.maxActiveNpcs;
    sp->huntPlayer = line.hunt;
    sp->npcParent = npcParent;
    bk::GameObject* points = rt.CreateObject("spawnPoints", o);
    for (size_t s = i, n = 0; s < sites.size(); s += lines.size(), ++n)
      sp->spawnPoints.emplace_back(Point(rt, "spawnPoints" + std::to_string(n), points, sites[s], yaw));
    if (sp->spawnPoints.empty() && !sites.empty())  // more lines than sites: share the first
      sp->spawnPoints.emplace_back(Point(rt, "spawnPoints0", points, sites[i % sites.size()], yaw));
    if (!line.route.empty()) {
      bk::GameObject* group = rt.CreateObject(std::string(forEnemy ? "enemyRoute" : "friendlyRoute") + std::to_string(i), routes);
      for (size_t w = 0; w < line.route.size(); ++w) {
        bk::GameObject* stop = rt.CreateObject(std::to_string(w), group);
        stop->transform().localPosition = map.Spot(line.route[w]).value_or(glm::vec3(0.f));
        stop->AddComponent<kit::Waypoint>()->waitSeconds = 0.5f;
      }
      sp->waypointGroup = group->AddComponent<kit::WaypointGroup>();
    }
  }
  return holder;
}

}  // namespace

bk::NavBakeSettings TDMModeNavSettings() {
  bk::NavBakeSettings s;
  s.cellSize = 0.3f;
  return s;
}

void BuildTDMMode(bk::Runtime& rt, bk::Scene&) {
  std::string err;
  const auto& sources = ArenaMapSources();
  std::optional<LevelMap> map;
  for (const auto& [file, text] : sources)
    if (file == std::string(kTDMScene) + ".map") {
      map = ParseLevelMap(text, &err);
      if (!map) rt.log().Error("arena sheet " + file + ": " + err + "; playing a bare strip instead");
    }
  if (!map) map = ParseLevelMap(kFallbackArena, &err);

  BuildEnvironment(rt, *map);
  BuiltLevel level = BuildLevel(rt, *map, "arena", nullptr, kWall, kCover, kFloor, kArenaMaterials);
  RampSupports(rt, *map, level.root->Find("geometry"));
  rt.Service<bk::NavMesh>().BakeFromColliders(*level.root->Find("geometry"), TDMModeNavSettings());

  bk::GameObject* routes = rt.CreateObject("routes", level.root);
  bk::GameObject* pads = rt.CreateObject("pads", level.root);  // both bases show in every mode
  bk::GameObject* friends = BuildSide(rt, *map, false, level.fPlayer, routes, pads);
  bk::GameObject* enemies = BuildSide(rt, *map, true, level.enmies, routes, pads);

  bk::GameObject* starts = rt.CreateObject("playerPositions", level.root);
  std::vector<bk::Handle<bk::Transform>> positions;
  for (size_t i = 0; i < map->playerPositions.size(); ++i)
    positions.emplace_back(Point(rt, "playerPositions" + std::to_string(i), starts, map->playerPositions[i], 90.f));

  PlayerOptions playerOptions = LevelPlayerOptions(rt);
  // The manager moves the player to the match's start point; build it on the first one.
  kit::PlayerController* player = SpawnPlayer(rt, map->playerPositions.front(), 90.f, playerOptions);
  auto* marker = player->gameObject().AddComponent<services::MinimapMarker>();
  marker->showsFacing = true;
  marker->color = FactionColour(1);
  if (auto* camera = player->gameObject().GetComponentInChildren<bk::Camera>(true)) camera->backgroundColor = kSky;
  BuildHud(rt, player);

  auto* manager = rt.CreateObject("TDMManager")->AddComponent<TDMManager>();
  manager->frindlySpawner = friends;
  manager->enemySpawner = enemies;
  manager->player = &player->transform();
  manager->playerPositions = positions;
}

}  // namespace content
