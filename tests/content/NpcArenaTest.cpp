// The NPC test arena as a whole: it builds with its navmesh and named groups, the squad turns
// on a player who walks into view, the hunting zombie reaches the player, and the bot teams
// fight and are topped up.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/NpcArena.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

class NpcArenaTest : public ::testing::Test {
 protected:
  NpcArenaTest() {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    content::RegisterScenes(rt);
    rt.RegisterScene(content::kNpcArenaScene, content::BuildNpcArena);
    rt.LoadSceneAsync(content::kNpcArenaScene);
    rt.Step();
  }
  ~NpcArenaTest() override { CommonInfo::ResetToProcessDefaults(); }
  void Run(float seconds) { bk::test::RunSeconds(rt, seconds); }
  kit::NpcAi* Npc(const char* name) { return rt.FindObject(name)->GetComponent<kit::NpcAi>(); }
  kit::PlayerController* Player() { return rt.FindObject("Player")->GetComponent<kit::PlayerController>(); }

  bk::Runtime rt;
};

TEST_F(NpcArenaTest, BuildsWithItsNavmeshGroupsAndNpcs) {
  EXPECT_TRUE(rt.Service<bk::NavMesh>().IsReady());
  for (const char* name : {"enmies", "zombies", "fPlayer", "enemyBots", "squadRoute", "friendlyBotSpawner",
                           "enemyBotSpawner", "NpcTestSpawner", "Player", "soldier3", "zombie2"})
    EXPECT_NE(rt.FindObject(name), nullptr) << name;
  rt.Step();
  auto& reg = rt.Service<kit::NpcRegistry>();
  EXPECT_EQ(reg.CountAlive(2), 8);  // squad, zombies, the first enemy bot
  EXPECT_EQ(reg.CountAlive(1), 1);
  for (const auto& line : rt.log().Lines()) EXPECT_NE(line.level, bk::LogLevel::Error) << line.text;
}

TEST_F(NpcArenaTest, TheSquadTurnsOnAPlayerWhoWalksIntoView) {
  Run(1.f);
  for (const char* s : {"soldier0", "soldier1", "soldier2", "soldier3"}) EXPECT_NE(Npc(s)->state(), kit::NpcState::Attack);
  Player()->Teleport({0, 0, 2});
  Run(4.f);
  int engaged = 0;
  for (const char* s : {"soldier0", "soldier1", "soldier2", "soldier3"})
    engaged += Npc(s)->state() == kit::NpcState::Attack && Npc(s)->target() == &Player()->gameObject();
  EXPECT_GE(engaged, 2);
  EXPECT_LT(Player()->health, 100.f);
}

TEST_F(NpcArenaTest, TheHunterZombieReachesThePlayerAndTheBotTeamsFight) {
  auto* friendly = rt.FindObject("friendlyBotSpawner")->GetComponent<kit::NpcSpawner>();
  auto* enemy = rt.FindObject("enemyBotSpawner")->GetComponent<kit::NpcSpawner>();
  bool struck = false;
  // Two minutes of play: the enemy side answers a new face late and opens wide, so its first
  // loss can come after the first minute.
  for (int i = 0; i < 60 * 120 && !(struck && friendly->deaths > 0 && enemy->deaths > 0); ++i) {
    rt.Step();
    struck = struck || Player()->health < 100.f;
  }
  EXPECT_TRUE(struck);
  EXPECT_GT(friendly->deaths, 0);
  EXPECT_GT(enemy->deaths, 0);
  Run(8.f);  // the spawners refill the fallen
  EXPECT_EQ(friendly->AliveCount(), 3);
  EXPECT_EQ(enemy->AliveCount(), 3);
}

}  // namespace
