// "StoryMode": every story chapter in one scene, over three environments. The manager turns
// on the chapter the story screen chose; the others stay inactive (out of physics too).
#include <string>

#include "content/HudPrefab.h"
#include "content/LevelBuilder.h"
#include "content/LevelMap.h"
#include "content/NpcTemplates.h"
#include "content/Palette.h"
#include "content/PlayerPrefab.h"
#include "content/SceneBuilders.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "game/modes/GameWinTrigger.h"
#include "game/modes/StoryModeManager.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/PlayerController.h"

namespace content {
namespace {

struct EnvironmentLook {
  const char* name;
  glm::vec3 ambient, fog, sun;
  glm::vec3 sunAngles;  // degrees
  glm::vec4 wall, cover, floor, far;
};

// Every environment is lit so that a figure reads against its ground at 30 units: the dusk and
// the night keep their colour in the sky and the fog, not in how little light there is.
const EnvironmentLook kEnvironments[] = {
    {"desert outpost", {0.42f, 0.36f, 0.30f}, {0.86f, 0.72f, 0.55f}, {1.0f, 0.92f, 0.78f}, {50, 35, 0},
     {0.62f, 0.50f, 0.36f, 1}, {0.48f, 0.42f, 0.30f, 1}, {0.76f, 0.64f, 0.46f, 1}, {0.70f, 0.55f, 0.40f, 1}},
    {"town at dusk", {0.46f, 0.44f, 0.50f}, {0.62f, 0.52f, 0.58f}, {1.0f, 0.80f, 0.62f}, {35, 120, 0},
     {0.80f, 0.74f, 0.72f, 1}, {0.58f, 0.44f, 0.34f, 1}, {0.56f, 0.55f, 0.54f, 1}, {0.44f, 0.40f, 0.48f, 1}},
    {"industrial yard", {0.42f, 0.44f, 0.48f}, {0.36f, 0.40f, 0.48f}, {0.90f, 0.94f, 1.0f}, {60, 210, 0},
     {0.62f, 0.64f, 0.66f, 1}, {0.78f, 0.50f, 0.18f, 1}, {0.42f, 0.43f, 0.45f, 1}, {0.28f, 0.30f, 0.36f, 1}},
};

bk::GameObject* BuildEnvironment(bk::Runtime& rt, int index) {
  const EnvironmentLook& look = kEnvironments[index];
  bk::GameObject* root = rt.CreateObject("map" + std::to_string(index));
  auto* settings = root->AddComponent<bk::RenderSettings>();
  settings->ambientLight = look.ambient;
  settings->fog = true;
  settings->fogColor = look.fog;
  settings->fogStartDistance = 25.f;
  settings->fogEndDistance = 140.f;
  bk::GameObject* sun = rt.CreateObject("sun", root);
  sun->transform().SetLocalEulerAngles(look.sunAngles);
  sun->AddComponent<bk::Light>()->color = look.sun;
  // Far scenery around the play area: a ring of hills or blocks, purely visual.
  bk::GameObject* far = rt.CreateObject("scenery", root);
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) / 16.f * 6.2831853f;
    bk::GameObject* o = rt.CreateObject("far" + std::to_string(i), far);
    const float h = 8.f + static_cast<float>((i * 7) % 5) * 4.f;
    o->transform().localPosition = {std::cos(a) * 70.f, h * 0.5f - 1.f, std::sin(a) * 70.f};
    o->transform().localScale = {18.f, h, 18.f};
    o->AddComponent<bk::MeshRenderer>(index == 0 ? bk::PrimitiveType::Sphere : bk::PrimitiveType::Box, look.far);
  }
  return root;
}

// Bakes the navmesh of whatever chapter is active once every object exists, before the
// NPCs' first frame, so they path over the level the player is actually in.
class LevelNavigation : public bk::Behaviour {
 public:
  bk::Handle<bk::GameObject> level;

 protected:
  void Start() override {
    bk::GameObject* root = level.Get();
    if (!root) return;
    for (bk::GameObject* chapter : root->children())
      if (chapter->activeInHierarchy()) runtime().Service<bk::NavMesh>().BakeFromColliders(*chapter);
  }
};

// The chapter's people: soldiers and zombies in `enmies`, friendly bots in `fPlayer`, named by
// template and number; soldiers walk the chapter's patrol route when it has one.
void PopulateChapter(bk::Runtime& rt, const LevelMap& map, const BuiltLevel& level) {
  kit::WaypointGroup* route = nullptr;
  if (!map.patrol.empty()) {
    route = level.waypoints->AddComponent<kit::WaypointGroup>();
    for (bk::GameObject* w : level.waypoints->children()) route->waypoints.emplace_back(&w->transform());
  }
  int soldiers = 0, zombies = 0, bots = 0;
  auto spawn = [&](const char* templ, const std::string& name, bk::GameObject* group, glm::vec3 at) {
    bk::GameObject* npc = rt.Instantiate(NpcTemplate(templ), group);
    npc->name = name;
    npc->transform().localPosition = at;
    return npc->GetComponent<kit::NpcAi>();
  };
  for (const auto& e : map.enemies) {
    if (e.code == 'Z' || e.code == 'R') {
      const char* kind = e.code == 'R' ? kZombieFast : kZombie;
      if (auto* ai = spawn(kind, "zombie" + std::to_string(zombies++), level.enmies, e.position)) ai->huntPlayer = false;
      continue;
    }
    const char* kind = e.code == 's' ? kSoldierEasy : e.code == 'A' ? kSoldierHard : kSoldier;
    kit::NpcAi* ai = spawn(kind, "soldier" + std::to_string(soldiers), level.enmies, e.position);
    // Every other soldier patrols; the rest hold their post.
    if (ai && route && soldiers % 2 == 1) {
      ai->waypointGroup = route;
      ai->firstWaypoint = route->Nearest(e.position);
    } else if (ai) {
      ai->standWatch = true;
    }
    ++soldiers;
  }
  for (const auto& f : map.friends) spawn(kBotFriendly, "botFriendly" + std::to_string(bots++), level.fPlayer, f.position);
}

}  // namespace

void BuildStoryMode(bk::Runtime& rt, bk::Scene&) {
  std::vector<bk::Handle<bk::GameObject>> maps;
  for (int i = 0; i < 3; ++i) maps.emplace_back(BuildEnvironment(rt, i));

  // Created before the chapters so its Start (the bake) runs before any NPC's.
  auto* nav = rt.CreateObject("LevelNavigation")->AddComponent<LevelNavigation>();
  bk::GameObject* chapters = rt.CreateObject("chapters");
  nav->level = chapters;
  std::vector<ChapterInfos> infos;
  const auto& sheets = StoryChapterSheets();
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (i > 0 && sheets[i].place >= 0 && sheets[i].place == sheets[i - 1].place)
      rt.log().Error("level sheets " + sheets[i - 1].file + " and " + sheets[i].file + " both claim place " +
                     std::to_string(sheets[i].place) + "; they play in file name order");
    std::string err;
    auto map = ParseLevelMap(sheets[i].text, &err);
    if (!map) {
      rt.log().Error("level sheet " + sheets[i].file + ": " + err + "; chapter " + std::to_string(i) + " is empty");
      map = ParseLevelMap("grid\nS..G\nend\n", &err);
    }
    const int env = map->map < 3 ? map->map : 0;
    const EnvironmentLook& look = kEnvironments[env];
    BuiltLevel level = BuildLevel(rt, *map, "chapter" + std::to_string(i), chapters, look.wall, look.cover, look.floor);
    level.goal->AddComponent<GameWinTrigger>()->gameWinObject = true;
    PopulateChapter(rt, *map, level);

    ChapterInfos c;
    c.mapIndex = env;
    c.chapterObject = level.root;
    c.startingPoint = &level.startingPoint->transform();
    c.fPlayer = level.fPlayer;
    c.enmies = level.enmies;
    c.weaponIndex = map->weapon;
    infos.push_back(c);
  }


  // The player starts at the origin; the manager puts it on the chapter's start and the look
  // hook turns it to the start's facing.
  PlayerOptions playerOptions;
  playerOptions.kitReadouts = false;  // the HUD shows health, medkits and grenades
  kit::PlayerController* player = SpawnPlayer(rt, glm::vec3(0.f), 0.f, playerOptions);
  BuildHud(rt, player);

  auto* manager = rt.CreateObject("StoryModeManager")->AddComponent<StoryModeManager>();
  manager->maps = maps;
  manager->chapterInfos = infos;
  manager->player = &player->transform();
  manager->weapons = player->weaponSwitcher;
}

}  // namespace content
