// "QuickMatch": every quick-match level in one scene, built from the sheets in
// content/levels/quick over four environments. The manager turns on the level the
// quick-match screen chose and arms it for the chosen scenario, player mode and rule set.
#include <cmath>
#include <string>

#include "content/HudPrefab.h"
#include "content/LevelBuilder.h"
#include "content/LevelEnvironment.h"
#include "content/LevelMap.h"
#include "content/NpcTemplates.h"
#include "content/PlayerPrefab.h"
#include "content/SceneBuilders.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "game/hud/bomb.h"
#include "game/modes/QuickMatchManager.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/PlayerController.h"
#include "services/minimap/MinimapMarker.h"

namespace content {
namespace {

constexpr glm::vec4 kBombBody{0.16f, 0.17f, 0.15f, 1.f};
constexpr glm::vec4 kBombLight{1.f, 0.18f, 0.10f, 1.f};

// The bomb's warning light: on half a second, off half a second, in scaled game time, so it
// freezes with the match when the game is paused.
class BombBlink : public bk::Behaviour {
 public:
  bk::Handle<bk::MeshRenderer> light;

 protected:
  void Update() override {
    if (bk::MeshRenderer* r = light.Get()) r->SetEnabled(std::fmod(runtime().time.time, 1.0) < 0.5);
  }
};

// A bomb: a case with a timer face, a blinking light and a faint red beam above it that shows
// across the level, a trigger volume the player stands in to defuse it, and a minimap marker.
bk::GameObject* BuildBomb(bk::Runtime& rt, bk::GameObject* group, int index, glm::vec3 at, float defuse) {
  bk::GameObject* b = rt.CreateObject("bomb" + std::to_string(index), group);
  b->transform().localPosition = at;
  auto* volume = b->AddComponent<bk::BoxCollider>(glm::vec3(2.6f, 3.f, 2.6f));
  volume->center = {0, 1.5f, 0};
  volume->isTrigger = true;
  b->AddComponent<bomb>()->timeToDefuse = defuse;
  auto* marker = b->AddComponent<services::MinimapMarker>();
  marker->color = {1.f, 0.78f, 0.12f, 1.f};  // amber: apart from the red enemy blips
  marker->size = 1.4f;

  bk::GameObject* body = rt.CreateObject("case", b);
  body->transform().localPosition = {0, 0.25f, 0};
  body->transform().localScale = {0.9f, 0.5f, 0.6f};
  body->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, kBombBody);
  bk::GameObject* face = rt.CreateObject("face", b);
  face->transform().localPosition = {0, 0.51f, 0};
  face->transform().localScale = {0.5f, 0.03f, 0.3f};
  face->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::vec4(0.1f, 0.35f, 0.12f, 1))->unlit = true;
  bk::GameObject* light = rt.CreateObject("light", b);
  light->transform().localPosition = {0.32f, 0.6f, 0};
  light->transform().localScale = glm::vec3(0.16f);
  auto* bulb = light->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, kBombLight);
  bulb->unlit = true;
  bk::GameObject* beam = rt.CreateObject("beam", b);
  beam->transform().localPosition = {0, 4.f, 0};
  beam->transform().localScale = {0.12f, 7.f, 0.12f};
  auto* beamRenderer = beam->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, glm::vec4(1.f, 0.25f, 0.15f, 0.55f));
  beamRenderer->unlit = true;
  auto* blink = b->AddComponent<BombBlink>();
  blink->light = bulb;
  return b;
}

// The level's people and bombs: soldiers in `enmies`, zombies in `zombies`, friendly bots in
// `fPlayer`, bombs in `bomb`, each named by template (or bomb) and number.
void PopulateLevel(bk::Runtime& rt, const LevelMap& map, const BuiltLevel& level, LevelInfo& info) {
  kit::WaypointGroup* route = PatrolRoute(map, level);
  int soldiers = 0;
  for (const auto& e : map.enemies) {
    // 'E' is the sheet's soldier; 's' and 'A' post an easy or a hard one in its place.
    const std::string kind = e.code == 's' ? kSoldierEasy : e.code == 'A' ? kSoldierHard : map.soldier;
    PostSoldier(SpawnNpc(rt, kind, "soldier" + std::to_string(soldiers), level.enmies, e.position), route, soldiers);
    ++soldiers;
  }

  bk::GameObject* zombies = rt.CreateObject("zombies", level.root);
  int zombieCount = 0;
  for (const auto& z : map.zombies)
    if (kit::NpcAi* ai = SpawnNpc(rt, z.code == 'x' ? kZombieFast : kZombie, "zombie" + std::to_string(zombieCount++),
                                  zombies, z.position))
      ai->standWatch = true;

  // Friendly bots run the patrol route ahead of the player and fight what they meet.
  int bots = 0;
  for (const auto& f : map.friends) {
    kit::NpcAi* ai = SpawnNpc(rt, kBotFriendly, "botFriendly" + std::to_string(bots++), level.fPlayer, f.position);
    if (ai && route) {
      ai->waypointGroup = route;
      ai->walkOnPatrol = false;
    } else if (ai) {
      ai->standWatch = true;
    }
  }

  bk::GameObject* bombs = rt.CreateObject("bomb", level.root);
  for (size_t i = 0; i < map.bombs.size(); ++i) BuildBomb(rt, bombs, static_cast<int>(i), map.bombs[i], map.defuse);

  info.levelObject = level.root;
  info.startingPoint = &level.startingPoint->transform();
  info.fPlayer = level.fPlayer;
  info.enmies = level.enmies;
  info.zombies = zombies;
  info.bomb = bombs;
  info.timmer = map.timer;
  info.mapIndex = map.map;
}

// Stands in for a sheet that does not parse, so the level list keeps its length.
constexpr const char* kFallbackSheet =
    "name fallback\ntimer 60\ngrid\n#########\n#...E...#\n#.c...c.#\n#...z...#\n#...B...#\n#...S...#\n#########\nend\n";

}  // namespace

void BuildQuickMatch(bk::Runtime& rt, bk::Scene&) {
  std::vector<bk::Handle<bk::GameObject>> maps;
  for (int i = 0; i < kEnvironmentCount; ++i) maps.emplace_back(BuildEnvironment(rt, i));

  // Created before the levels so their Starts run first: the bake, then the manager's set-up
  // (which groups are active) before any NPC or bomb counts itself.
  auto* nav = rt.CreateObject("LevelNavigation")->AddComponent<LevelNavigation>();
  auto* manager = rt.CreateObject("QuickMatchManager")->AddComponent<QuickMatchManager>();
  bk::GameObject* levels = rt.CreateObject("levels");
  nav->level = levels;

  const auto& sources = QuickMapSources();
  for (size_t i = 0; i < sources.size(); ++i) {
    std::string err;
    auto map = ParseLevelMap(sources[i].second, &err, SheetKind::QuickMatch);
    if (!map) {
      rt.log().Error("level sheet " + sources[i].first + ": " + err + "; level " + std::to_string(i) + " is a test strip");
      map = ParseLevelMap(kFallbackSheet, &err, SheetKind::QuickMatch);
    }
    if (map->map >= kEnvironmentCount) {
      rt.log().Error("level sheet " + sources[i].first + ": no environment " + std::to_string(map->map) + "; using 0");
      map->map = 0;
    }
    const EnvironmentLook& look = Environment(map->map);
    BuiltLevel level = BuildLevel(rt, *map, "level" + std::to_string(i), levels, look.wall, look.cover, look.floor);
    LevelInfo info;
    PopulateLevel(rt, *map, level, info);
    manager->levelInfos.push_back(info);
  }

  // The player starts at the origin; the manager puts it on the level's start and the look
  // hook turns it to the start's facing.
  PlayerOptions playerOptions = LevelPlayerOptions(rt);
  kit::PlayerController* player = SpawnPlayer(rt, glm::vec3(0.f), 0.f, playerOptions);
  BuildHud(rt, player);

  manager->maps = maps;
  manager->player = &player->transform();
}

}  // namespace content
