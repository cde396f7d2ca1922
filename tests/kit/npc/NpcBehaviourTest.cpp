// NPC standing orders and senses: patrol order, walking and running, sight (range, field of
// view, walls), hearing, and standing still on a level without a navmesh.
#include <gtest/gtest.h>

#include <vector>

#include "tests/kit/npc/NpcTestWorld.h"

namespace kit {
namespace {

using test::NpcOptions;
using test::NpcWorld;

// Places NPCs in small worlds, steps the runtime and reads back their state, target and foot
// position. Ground and obstacles have to be in place before Bake, which builds the navmesh from
// them; the player and NPCs follow, and then their orders: a route, a standing watch or a position
// to go to. Run steps for a fixed time, while RunUntil stops once its condition holds and returns
// false if the time limit comes first. Two tests leave the navmesh out or let its bake fail, to
// show what NPCs still do without one.
TEST(NpcBehaviourTest, PatrolsItsRouteInOrderFromTheFirstWaypoint) {
  NpcWorld w;
  w.Floor();
  ASSERT_TRUE(w.Bake());
  WaypointGroup* route = w.Route({{0, 0, 8}, {8, 0, 8}, {8, 0, 0}});
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  ai->waypointGroup = route;
  ai->firstWaypoint = 1;
  // Holds the index from before the first step. It is not part of the patrol, so the comparison
  // below starts at begin() + 1.
  std::vector<int> visited{ai->currentWaypoint()};
  for (int i = 0; i < 60 * 40; ++i) {
    w.rt.Step();
    // Records changes only, so a long walk to one waypoint adds a single entry.
    if (ai->currentWaypoint() != visited.back()) visited.push_back(ai->currentWaypoint());
  }
  // One skipped entry plus the four compared; with fewer, begin() + 5 would run past the end.
  ASSERT_GE(visited.size(), 5u);
  // Indices count from zero and wrap: from waypoint 1 to 2, then to 0 and on to 1 again.
  EXPECT_EQ(std::vector<int>(visited.begin() + 1, visited.begin() + 5), (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(ai->state(), NpcState::Patrol);
}

TEST(NpcBehaviourTest, GoesToAPositionRunningFasterThanWalkingThenResumes) {
  NpcWorld w;
  w.Floor();
  w.Bake();
  NpcAi* runner = w.Npc("runner", {-4, 0, 0});
  NpcAi* walker = w.Npc("walker", {4, 0, 0});
  w.Run(0.1f);
  runner->GoToPosition({-4, 0, 12}, true);
  walker->GoToPosition({4, 0, 12}, false);
  EXPECT_EQ(runner->state(), NpcState::GoTo);
  // Twelve units in at most 4 s need an average of 3 units a second, which the walker must fail to
  // match for the check on it below to pass.
  EXPECT_TRUE(w.RunUntil([&] { return runner->state() != NpcState::GoTo; }, 4.f));
  EXPECT_NEAR(runner->FootPosition().z, 12.f, 0.9f);
  EXPECT_EQ(walker->state(), NpcState::GoTo);  // still on its way
  EXPECT_TRUE(w.RunUntil([&] { return walker->state() != NpcState::GoTo; }, 6.f));
  EXPECT_EQ(walker->state(), NpcState::Watch);  // no route: it holds where it arrived
}

TEST(NpcBehaviourTest, SeesWithinRangeAndFieldOfViewAndNotThroughWalls) {
  struct Case {
    const char* what;
    glm::vec3 player;
    bool wall;
    bool sees;
  };
  const Case cases[] = {
      {"in front", {0, 0, 15}, false, true},
      {"past sight range", {0, 0, 36}, false, false},
      {"behind", {0, 0, -10}, false, false},
      {"behind, touching close", {0, 0, -1.5f}, false, true},
      {"in front behind a wall", {0, 0, 15}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so the wall and the player of one case cannot affect another.
    NpcWorld w;
    w.Floor();
    // The wall spans x -3 to 3 and is 3 high at z 6, so it covers the whole line from the NPC to
    // the player at z 15.
    if (c.wall) w.Crate({0, 0, 6}, {6, 3, 0.5f});
    w.Bake();
    w.Player(c.player);
    NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
    ai->standWatch = true;
    w.Run(1.5f);
    // Target and state are both compared with the expected value, so the unseen cases also fail if
    // the NPC attacks.
    EXPECT_EQ(ai->target() == &w.player->gameObject(), c.sees);
    EXPECT_EQ(ai->state() == NpcState::Attack, c.sees);
  }
}

TEST(NpcBehaviourTest, HearsAShotBehindItAndGoesToLook) {
  NpcWorld w;
  w.Floor();
  w.Bake();
  NpcAi* near = w.Npc("near", {0, 0, 0});
  NpcAi* far = w.Npc("far", {25, 0, 0}, NpcOptions{.skill = "easy"});  // easy ears: 16 units
  near->standWatch = far->standWatch = true;
  w.Run(0.5f);
  const glm::vec3 shot{0, 1, -10};
  // The near NPC is 10 units from the shot. The far one is sqrt(25 * 25 + 10 * 10), about 26.9
  // units away, well past its 16.
  w.rt.Service<NpcRegistry>().ReportShot(shot, 40.f, nullptr);
  // No step lies between the report and this check: the state changes inside the call.
  EXPECT_EQ(near->state(), NpcState::Hunt);
  EXPECT_EQ(far->state(), NpcState::Watch);  // 26 units off: out of its hearing
  w.Run(4.f);
  EXPECT_LT(NpcWorld::Flat(near->FootPosition(), shot), 2.f);
  // Nothing found there: it looks around, then goes back to its post.
  EXPECT_TRUE(w.RunUntil([&] { return NpcWorld::Flat(near->FootPosition(), {0, 0, 0}) < 1.6f; }, 12.f));
}

TEST(NpcBehaviourTest, WithoutANavmeshNpcsStandStillButStillFight) {
  NpcWorld w;
  w.Floor();
  w.rt.Service<bk::NavMesh>();  // never baked: no walkable mesh
  w.Player({0, 0, 12});
  // The route lies behind the NPC and the player in front, so any step towards a waypoint would
  // show in the foot position.
  WaypointGroup* route = w.Route({{0, 0, -8}, {8, 0, -8}});
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  ai->waypointGroup = route;
  w.Run(4.f);
  EXPECT_LT(NpcWorld::Flat(ai->FootPosition(), {0, 0, 0}), 0.05f);
  EXPECT_TRUE(w.rt.log().Contains("NPCs stand still"));
  EXPECT_EQ(ai->state(), NpcState::Attack);
  EXPECT_GT(ai->weapon->shotsFired, 0);
}

TEST(NpcBehaviourTest, AFailedBakeLogsAnErrorAndNpcsStandStill) {
  NpcWorld w;
  w.Block({0, 5, 0}, {0.5f, 10, 0.5f});  // a post, nothing to walk on
  EXPECT_FALSE(w.Bake());
  EXPECT_TRUE(w.rt.log().Contains("no walkable ground"));
  NpcAi* ai = w.Npc("soldier0", {3, 0, 0});
  ai->GoToPosition({10, 0, 0}, true);
  w.Run(2.f);
  // The order is accepted and kept although no path exists: the NPC stays in GoTo without moving.
  EXPECT_EQ(ai->state(), NpcState::GoTo);
  EXPECT_LT(NpcWorld::Flat(ai->FootPosition(), {3, 0, 0}), 0.05f);
}

TEST(NpcBehaviourTest, FactionsFightEveryOtherFactionButTheirOwn) {
  NpcWorld w;
  w.Floor();
  w.Bake();
  w.Player({0, 0, -6});
  NpcAi* friendly = w.Npc("friend", {0, 0, 0}, NpcOptions{.faction = 1});
  NpcAi* hostile = w.Npc("foe", {0, 0, 14}, NpcOptions{.faction = 2, .yawDegrees = 180});
  NpcAi* ally = w.Npc("ally", {4, 0, 14}, NpcOptions{.faction = 2, .yawDegrees = 180});
  NpcAi* third = w.Npc("third", {-8, 0, 20}, NpcOptions{.faction = 3, .yawDegrees = 150});
  // Standing watch keeps them at their posts, with the friendly facing +Z and the others turned
  // back towards it, so who can see whom is set by the placing.
  friendly->standWatch = hostile->standWatch = ally->standWatch = third->standWatch = true;
  w.Run(1.f);
  // The friendly never takes the player; the hostiles never take each other.
  EXPECT_NE(friendly->target(), &w.player->gameObject());
  // The check above also passes with no target at all, so this one makes sure that a target was
  // taken before its faction is looked up.
  ASSERT_NE(friendly->target(), nullptr);
  EXPECT_NE(w.rt.Service<NpcRegistry>().FactionOf(friendly->target()), 1);
  EXPECT_NE(hostile->target(), &ally->gameObject());
  EXPECT_NE(ally->target(), &hostile->gameObject());
  ASSERT_NE(third->target(), nullptr);
  EXPECT_NE(w.rt.Service<NpcRegistry>().FactionOf(third->target()), 3);
  EXPECT_EQ(w.rt.Service<NpcRegistry>().CountAlive(2), 2);
}

}  // namespace
}  // namespace kit
