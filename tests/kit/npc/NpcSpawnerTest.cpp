// The kit's NPC spawner: the spawn routine, the link and its books, and the top-up.
#include <gtest/gtest.h>

#include "tests/kit/npc/NpcTestWorld.h"

namespace kit {
namespace {

using test::NpcWorld;

// Every test starts with a baked floor, a two-stop route and one spawner that sends its NPCs to
// that route. The tests then call Spawn themselves, or switch on autoSpawn and let the frame steps
// do it.
class NpcSpawnerTest : public ::testing::Test {
 protected:
  NpcSpawnerTest() {
    // The floor has to exist before Bake, which builds the navmesh from the colliders under the
    // level object.
    w.Floor();
    w.Bake();
    route = w.Route({{10, 0, 10}, {-10, 0, 10}});
    spawner = w.rt.CreateObject("spawner")->AddComponent<NpcSpawner>();
    spawner->waypointGroup = route;
    // Index 1 is the second stop, (-10, 0, 10). Being different from 0, it shows that the setting
    // is really used.
    spawner->firstWaypoint = 1;
  }
  NpcWorld w;
  WaypointGroup* route = nullptr;
  NpcSpawner* spawner = nullptr;
};

TEST_F(NpcSpawnerTest, ASpawnedNpcArrivesThenRunsToItsFirstWaypointAndPatrols) {
  NpcAi* ai = spawner->Spawn(test::NpcPrefab("bot"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->gameObject().name, "bot0");
  EXPECT_TRUE(ai->spawned);
  EXPECT_EQ(ai->npcSpawner.Get(), spawner);
  EXPECT_FALSE(ai->walkOnPatrol);
  EXPECT_EQ(ai->firstWaypoint, 1);
  EXPECT_EQ(ai->state(), NpcState::GoTo);
  w.Run(0.2f);  // arriving: it does not move yet
  EXPECT_LT(NpcWorld::Flat(ai->FootPosition(), {0, 0, 0}), 0.01f);
  // From the origin to the stop is about 14.1 units, so the NPC must average roughly 1.8 units a
  // second to make it within the 8 seconds.
  EXPECT_TRUE(w.RunUntil([&] { return ai->state() == NpcState::Patrol; }, 8.f));
  EXPECT_LT(NpcWorld::Flat(ai->FootPosition(), {-10, 0, 10}), 1.f);

  EXPECT_EQ(spawner->Spawn(test::NpcPrefab("bot"), {2, 0, 0}, glm::quat(1, 0, 0, 0))->gameObject().name, "bot1");
  EXPECT_EQ(spawner->AliveCount(), 1);  // the second has not started yet
  w.Run(0.1f);
  EXPECT_EQ(spawner->AliveCount(), 2);
}

TEST_F(NpcSpawnerTest, DeathsAreBookedOnceAtTheSpawner) {
  NpcAi* ai = spawner->Spawn(test::NpcPrefab("bot"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  int told = 0;
  spawner->onNpcDied.AddListener([&](NpcAi& dead) {
    ++told;
    EXPECT_EQ(&dead, ai);
  });
  w.Run(0.5f);
  // The first hit of 150 already exceeds the default 100 hit points; the other two strike a dead
  // NPC and must not be booked again.
  for (int i = 0; i < 3; ++i) NpcWorld::Shoot(*ai, "torso", 150.f, 4.f);
  EXPECT_EQ(spawner->deaths, 1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(spawner->AliveCount(), 0);
}

TEST_F(NpcSpawnerTest, AutoSpawnKeepsASideToppedUp) {
  spawner->templates = {test::NpcPrefab("bot")};
  spawner->spawnPoints = {&spawner->transform()};
  spawner->autoSpawn = true;
  spawner->maxAlive = 2;
  spawner->spawnInterval = 1.f;
  // Five seconds at one spawn a second leave time for more than two NPCs, so a count of two shows
  // that maxAlive holds.
  w.Run(5.f);
  ASSERT_EQ(spawner->spawned.size(), 2u);
  NpcWorld::Shoot(*spawner->spawned[0], "torso", 500.f, 4.f);
  w.Run(2.f);
  // The list keeps the dead NPC: three entries, two of them alive.
  EXPECT_EQ(spawner->spawned.size(), 3u);
  EXPECT_EQ(spawner->AliveCount(), 2);
}

TEST_F(NpcSpawnerTest, AHunterSpawnRunsAtThePlayer) {
  w.Player({0, 0, -15});
  spawner->huntPlayer = true;
  NpcAi* ai = spawner->Spawn(test::NpcPrefab("hunter", {.faction = 1}), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(ai->huntPlayer);
  EXPECT_TRUE(w.RunUntil([&] { return NpcWorld::Flat(ai->FootPosition(), {0, 0, -15}) < 2.f; }, 8.f));
}

TEST_F(NpcSpawnerTest, AnEmptyTemplateOrABadFirstWaypointIsLoggedNotFatal) {
  EXPECT_EQ(spawner->Spawn(bk::Prefab{}, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(w.rt.log().Contains("empty template"));
  spawner->firstWaypoint = 7;
  // (9, 0, 9) lies about 1.4 units from stop 0 and 19 from stop 1, so the fallback to the nearest
  // stop has one clear answer.
  NpcAi* ai = spawner->Spawn(test::NpcPrefab("bot"), {9, 0, 9}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(w.RunUntil([&] { return ai->state() == NpcState::Patrol; }, 1.f));
  EXPECT_TRUE(w.rt.log().Contains("first waypoint 7 is not in its group"));
  EXPECT_EQ(ai->currentWaypoint(), 0);  // the nearest stop
}

}  // namespace
}  // namespace kit
