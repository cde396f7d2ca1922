// "StoryMode": every story chapter in one scene, over three environments. The manager turns
// on the chapter the story screen chose; the others stay inactive (out of physics too).
#include <string>

#include "content/HudPrefab.h"
#include "content/LevelEnvironment.h"
#include "content/LevelBuilder.h"
#include "content/LevelMap.h"
#include "content/LevelProps.h"
#include "content/NpcTemplates.h"
#include "content/Palette.h"
#include "content/PlayerPrefab.h"
#include "content/SceneBuilders.h"
#include "engine/scene/Runtime.h"
#include "game/modes/GameWinTrigger.h"
#include "game/modes/StoryModeManager.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/PlayerController.h"

namespace content {
namespace {

// The chapter's people: soldiers and zombies in `enmies`, friendly bots in `fPlayer`, named by
// template and number; soldiers walk the chapter's patrol route when it has one.
void PopulateChapter(bk::Runtime& rt, const LevelMap& map, const BuiltLevel& level) {
  kit::WaypointGroup* route = PatrolRoute(map, level);
  int soldiers = 0, zombies = 0, bots = 0;
  for (const auto& e : map.enemies) {
    if (e.code == 'Z' || e.code == 'R') {
      const char* kind = e.code == 'R' ? kZombieFast : kZombie;
      if (auto* ai = SpawnNpc(rt, kind, "zombie" + std::to_string(zombies++), level.enmies, e.position))
        ai->huntPlayer = false;
      continue;
    }
    // The sheet's letter is the soldier's skill: 's' easy, 'E' regular, 'A' hard.
    const char* kind = e.code == 's' ? kSoldierEasy : e.code == 'A' ? kSoldierHard : kSoldier;
    PostSoldier(SpawnNpc(rt, kind, "soldier" + std::to_string(soldiers), level.enmies, e.position), route, soldiers);
    ++soldiers;
  }
  for (const auto& f : map.friends)
    SpawnNpc(rt, kBotFriendly, "botFriendly" + std::to_string(bots++), level.fPlayer, f.position);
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
    const EnvironmentLook& look = Environment(env);
    BuiltLevel level = BuildLevel(rt, *map, "chapter" + std::to_string(i), chapters, look.wall, look.cover, look.floor);
    level.goal->AddComponent<GameWinTrigger>()->gameWinObject = true;
    PopulateChapter(rt, *map, level);
    BuildLevelProps(rt, *map, level);

    ChapterInfos c;
    c.mapIndex = env;
    c.chapterObject = level.root;
    c.startingPoint = &level.startingPoint->transform();
    c.fPlayer = level.fPlayer;
    c.enmies = level.enmies;
    c.weaponIndex = map->weapon;
    infos.push_back(c);
  }


  // The player waits high above the chapters until the manager puts it on the chapter's start
  // (the look hook turns it to the start's facing): the first physics step runs before that,
  // and must not find it inside a volume of the chapter (light shafts, a goal) at the origin.
  PlayerOptions playerOptions = LevelPlayerOptions(rt);
  kit::PlayerController* player = SpawnPlayer(rt, glm::vec3(0.f, 500.f, 0.f), 0.f, playerOptions);
  BuildHud(rt, player);

  auto* manager = rt.CreateObject("StoryModeManager")->AddComponent<StoryModeManager>();
  manager->maps = maps;
  manager->chapterInfos = infos;
  manager->player = &player->transform();
  manager->weapons = player->weaponSwitcher;
}

}  // namespace content
