// Chapters that must be fought, checked on the built story scene: the start is out of every
// enemy's sight while the chapter opens and while the player sprints out of it, the goal sits
// behind a guarded door, the door opens when its guards fall (and not before), and the minimap
// marks those guards apart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/LevelMap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/props/LevelDoor.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/player/PlayerController.h"
#include "services/minimap/Minimap.h"
#include "tests/content/DesignSweep.h"
#include "tests/content/WayOut.h"
#include "tests/support/TestSupport.h"

namespace {

class ChapterDesignTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    CommonInfo::levelToLoad = GetParam();
    content::RegisterScenes(rt);
    rt.LoadSceneAsync(content::kStoryScene);
    rt.Step();
    chapter = rt.FindObject("chapter" + std::to_string(GetParam()));
    ASSERT_NE(chapter, nullptr);
    player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }

  template <class T>
  std::vector<T*> Under(const char* group) {
    std::vector<T*> found;
    for (bk::GameObject* g : chapter->children())
      if (g->name == group)
        for (bk::GameObject* o : g->children())
          if (T* c = o->GetComponent<T>()) found.push_back(c);
    return found;
  }

  bk::Runtime rt;
  bk::GameObject* chapter = nullptr;
  kit::PlayerController* player = nullptr;
};

// Rays from every enemy's eyes to the player's head and chest, ten times a second for the
// first three seconds, must all meet a wall: however the patrols walk, nobody sees the start.
TEST_P(ChapterDesignTest, NoEnemySeesTheStartDuringTheFirstThreeSeconds) {
  const auto npcs = Under<kit::NpcAi>("enmies");
  ASSERT_FALSE(npcs.empty());
  auto& physics = rt.Service<bk::PhysicsWorld>();
  for (int tick = 0; tick < 30; ++tick) {
    bk::test::RunSeconds(rt, 0.1);
    const glm::vec3 feet = player->FeetPosition();
    for (kit::NpcAi* npc : npcs) {
      const glm::vec3 eye = npc->EyePosition();
      for (float height : {1.0f, 1.6f}) {
        const glm::vec3 at = feet + glm::vec3(0, height, 0);
        const float d = glm::distance(eye, at);
        const bool blocked = physics.Raycast(eye, (at - eye) / d, d - 0.3f, npc->sightMask).has_value();
        ASSERT_TRUE(blocked) << npc->gameObject().name << " sees the start at " << (tick + 1) * 0.1 << " s";
      }
    }
  }
  EXPECT_EQ(player->health, 100.f) << "nobody reached the start to hurt the player either";
}

// Nor does anyone notice a player who sprints straight out along the way to the goal: for the
// first three seconds the lane bends or cover hides it from every enemy, as each one looks.
TEST_P(ChapterDesignTest, NoEnemySeesASprintOutOfTheStartDuringTheFirstThreeSeconds) {
  const auto npcs = Under<kit::NpcAi>("enmies");
  ASSERT_FALSE(npcs.empty());
  bk::GameObject* goal = nullptr;
  for (bk::GameObject* g : chapter->children())
    if (g->name == "GameWinTrigger") goal = g;
  ASSERT_NE(goal, nullptr);
  const glm::vec3 to = goal->transform().position();
  const auto way = designtest::WayThrough(rt, player->FeetPosition(), {to});
  ASSERT_LT(glm::distance(way.back() * glm::vec3(1, 0, 1), to * glm::vec3(1, 0, 1)), 1.5f) << "no way to the goal";
  std::string err;
  const auto sheet = content::ParseLevelMap(content::StoryChapterSheets()[static_cast<size_t>(GetParam())].text, &err);
  ASSERT_TRUE(sheet) << err;
  for (const auto& s : designtest::SightingsOnASprint(rt, *player, way, npcs, 3.0))
    ADD_FAILURE() << "chapter" << GetParam() << ": " << s.enemy << " at " << designtest::CellOf(*sheet, s.enemyAt)
                  << " sees the sprint at " << s.seconds << " s, the player at " << designtest::CellOf(*sheet, s.playerAt);
}

// The loot boxes and pickups stand beside the way from the start to the goal, not on it: a
// box's panel freezes the game, and a sprint that has not chosen to stop for a medkit, a
// grenade or a weapon is neither stopped nor stocked up by one.
TEST_P(ChapterDesignTest, LootBoxesAndPickupsStandOffTheWayToTheGoal) {
  bk::GameObject* goal = nullptr;
  bk::GameObject* pickups = nullptr;
  for (bk::GameObject* g : chapter->children()) {
    if (g->name == "GameWinTrigger") goal = g;
    if (g->name == "pickups") pickups = g;
  }
  ASSERT_NE(goal, nullptr);
  ASSERT_NE(pickups, nullptr);
  const auto way = designtest::WayThrough(rt, player->FeetPosition(), {goal->transform().position()});
  ASSERT_GE(way.size(), 2u);
  std::string err;
  const auto sheet = content::ParseLevelMap(content::StoryChapterSheets()[static_cast<size_t>(GetParam())].text, &err);
  ASSERT_TRUE(sheet) << err;
  for (const std::string& what : designtest::PickupsOnTheWay(*pickups, *sheet, way, 0.4f))
    ADD_FAILURE() << "chapter" << GetParam() << ": " << what << " is on the way";
}

// The goal is behind a door that only its guards' deaths open.
TEST_P(ChapterDesignTest, TheGoalsDoorOpensWhenItsGuardsFallAndNotBefore) {
  const auto doors = Under<LevelDoor>("doors");
  ASSERT_FALSE(doors.empty()) << "the goal must be guarded";
  bk::test::RunSeconds(rt, 0.5);
  for (LevelDoor* door : doors) {
    ASSERT_GT(door->GuardsLeft(), 0) << door->gameObject().name;
    EXPECT_FALSE(door->IsOpening());
  }
  kit::DamageInfo kill;
  kill.amount = 10000.f;
  kill.attacker = &player->gameObject();
  for (LevelDoor* door : doors) {
    SCOPED_TRACE(door->gameObject().name);
    const auto& guards = door->Guards();
    for (size_t i = 0; i + 1 < guards.size(); ++i)
      if (kit::NpcDamage* d = guards[i].Get()) d->ApplyDamage(kill);
    bk::test::RunSeconds(rt, 2.0);
    EXPECT_FALSE(door->IsOpening()) << "one guard still stands";
    EXPECT_TRUE(door->gameObject().activeInHierarchy());
    if (kit::NpcDamage* d = guards.back().Get()) d->ApplyDamage(kill);
    bk::test::RunSeconds(rt, 2.0);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(door->gameObject().activeInHierarchy()) << "an open door is out of the way";
  }
}

// The minimap tells the door's guards from the other enemies: they are what the player must
// clear to go on.
TEST_P(ChapterDesignTest, TheDoorsGuardsStandApartOnTheMinimap) {
  bk::test::RunSeconds(rt, 0.5);
  std::set<const bk::GameObject*> guards;
  for (LevelDoor* door : Under<LevelDoor>("doors"))
    for (const auto& g : door->Guards()) guards.insert(&g->gameObject());
  ASSERT_FALSE(guards.empty());
  size_t shown = 0;
  for (const auto& blip : rt.Service<services::Minimap>().ActiveBlips()) {
    const bk::GameObject* o = blip.object.Get();
    if (!o || !o->GetComponent<kit::NpcAi>()) continue;
    ++shown;
    if (guards.count(o)) {
      EXPECT_EQ(blip.color, services::kMinimapGuard) << o->name << " guards a door";
    } else {
      EXPECT_EQ(blip.color, services::kMinimapFoe) << o->name << " guards no door";
    }
  }
  EXPECT_EQ(shown, Under<kit::NpcAi>("enmies").size()) << "every enemy is on the minimap";
}

// The goal's beacon marks it from afar and goes out around a player standing in it, so the view
// is not filled with its colour.
TEST_P(ChapterDesignTest, TheBeaconGoesOutAroundThePlayerInTheGoal) {
  bk::GameObject* beacon = nullptr;
  for (bk::GameObject* g : chapter->children())
    if (g->name == "GameWinTrigger")
      for (bk::GameObject* o : g->children())
        if (o->name == "beacon") beacon = o;
  ASSERT_NE(beacon, nullptr);
  auto* mesh = beacon->GetComponent<bk::MeshRenderer>();
  bk::test::RunSeconds(rt, 0.1);
  EXPECT_TRUE(mesh->enabled()) << "seen from the start";
  player->Teleport(beacon->transform().position() * glm::vec3(1, 0, 1));
  bk::test::RunSeconds(rt, 0.1);
  EXPECT_FALSE(mesh->enabled()) << "the player stands in it";
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, ChapterDesignTest,
                         ::testing::Range(0, LevelsToCheck(content::StoryChapterSheets().size())));

}  // namespace
