// The team-mode arena played through the real scene: the manager's set-up per mode, the bot
// spawners' rules against the shared side counts, restarts, and how a match is decided.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "content/Content.h"
#include "content/NpcTemplates.h"
#include "content/TDMModeScene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "engine/ui/Text.h"
#include "game/hud/UiManager.h"
#include "game/modes/TDMManager.h"
#include "game/modes/TDMSpawner.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace {

constexpr const char* kTestArena = "TDMModeUnderTest";

struct TDMArenaTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
    // The real arena, adjusted before it wakes (the builder runs inside a build scope).
    rt.RegisterScene(kTestArena, [this](bk::Runtime& r, bk::Scene& s) {
      content::BuildTDMMode(r, s);
      manager = r.FindObject("TDMManager")->GetComponent<TDMManager>();
      player = r.FindObject("Player")->GetComponent<kit::PlayerController>();
      if (immortal) player->maxHealth = player->health = 1e9f;
      if (testMode) {
        manager->isTesting = true;
        manager->tDM = *testMode;
        manager->numberOfEnemiesToKill = testTarget;
      }
      if (adjust) adjust(r);
    });
  }

  // Plays the arena in `mode` to `target` through the testing flag.
  void Play(TDM mode, int target = 1000) {
    testMode = mode;
    testTarget = target;
    rt.LoadSceneAsync(kTestArena);
    rt.Step();
  }
  void Run(double seconds) { bk::test::RunSeconds(rt, seconds); }
  TDMSpawner* Spawner(const char* side, int i) {
    return rt.FindObject(side)->Find("TDMSpawner" + std::to_string(i))->GetComponent<TDMSpawner>();
  }
  // Leaves only spawner 0 of the enemy side running, with the settings of a fresh spawner.
  static void OneDefaultEnemySpawner(bk::Runtime& r) {
    bk::GameObject* side = r.FindObject("enemySpawner");
    for (int i = 1; bk::GameObject* o = side->Find("TDMSpawner" + std::to_string(i)); ++i) o->SetActive(false);
    auto* sp = side->Find("TDMSpawner0")->GetComponent<TDMSpawner>();
    const TDMSpawner fresh;
    sp->spawnDelay = fresh.spawnDelay;
    sp->maxActiveNpcs = fresh.maxActiveNpcs;
    sp->firstWaypoint = fresh.firstWaypoint;
  }
  void Kill(kit::NpcAi& ai) {
    kit::DamageInfo hit;
    hit.amount = 1e6f;
    ai.gameObject().GetComponent<kit::NpcDamage>()->ApplyDamage(hit);
  }
  void KillAll(int faction) {
    for (auto& h : rt.Service<kit::NpcRegistry>().Npcs())
      if (kit::NpcAi* ai = h.Get(); ai && ai->faction == faction && ai->IsAlive()) Kill(*ai);
  }
  int Alive(int faction) { return rt.Service<kit::NpcRegistry>().CountAlive(faction); }
  // Bots of a faction that are made and not yet dead (a new bot counts before its first frame).
  int Standing(int faction) {
    int n = 0;
    for (auto& h : rt.Service<kit::NpcRegistry>().Npcs())
      if (kit::NpcAi* ai = h.Get(); ai && ai->faction == faction && ai->state() != kit::NpcState::Dead) ++n;
    return n;
  }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::Runtime rt{11};
  TDMManager* manager = nullptr;
  kit::PlayerController* player = nullptr;
  bool immortal = true;  // the player survives, so the match runs as long as a test needs
  std::function<void(bk::Runtime&)> adjust;
  std::optional<TDM> testMode;
  int testTarget = 1000;
};

TEST(TDMSpawnerDefaults, AFreshSpawnerHasTheRulesDefaults) {
  const TDMSpawner s;
  EXPECT_FALSE(s.forEnemy);
  EXPECT_EQ(s.spawnDelay, 30.f);
  EXPECT_EQ(s.spawnTime, -1024.f);
  EXPECT_EQ(s.firstWaypoint, 1);
  EXPECT_TRUE(s.unlimitedSpawning);
  EXPECT_FALSE(s.huntPlayer);
  EXPECT_EQ(s.maxActiveNpcs, 3);
  EXPECT_EQ(s.NpcsToSpawn, 5);
  EXPECT_EQ(s.spawnedNpcAmt, 0);
  EXPECT_FALSE(s.pauseSpawning);
  EXPECT_TRUE(s.Npcs.empty());
}

// First bot on the first tick; the next only once more than 30 s have passed; none while the
// side has 3 alive; a death frees a place at once when the delay is over.
TEST_F(TDMArenaTest, ADefaultSpawnerSpawnsAtOnceThenEveryThirtySecondsUpToThreeAlive) {
  adjust = OneDefaultEnemySpawner;
  Play(TDM::FreeForAll);
  TDMSpawner* sp = Spawner("enemySpawner", 0);
  EXPECT_EQ(sp->spawnedNpcAmt, 1) << "spawned on the first frame tick";
  EXPECT_EQ(sp->spawnTime, 0.f);
  Run(30.0 - 1.0 / 60);  // the frame starting at exactly 30 s has run: not strictly later
  EXPECT_EQ(sp->spawnedNpcAmt, 1);
  Run(2.0 / 60);
  EXPECT_EQ(sp->spawnedNpcAmt, 2);
  EXPECT_GT(sp->spawnTime, 30.f);
  Run(31);
  EXPECT_EQ(sp->spawnedNpcAmt, 3);
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 3);
  Run(70);
  EXPECT_EQ(sp->spawnedNpcAmt, 3) << "the side is at its limit";
  EXPECT_EQ(Alive(kit::kFactionHostile), 3);
  Kill(*sp->Npcs.front().Get());
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 2);
  Run(2.0 / 60);
  EXPECT_EQ(sp->spawnedNpcAmt, 4) << "the delay was long over";
  EXPECT_EQ(sp->NPCInstance.Get(), &sp->Npcs.back()->gameObject());
}

// Every enemy spawner compares with the one shared count: with all three spawning as fast as
// they may and bots dying in a team fight, the side never has more than 3 alive, and the
// shared counts always equal the live bots.
TEST_F(TDMArenaTest, AllSpawnersOfASideShareOneLimitAndTheCountsMatchTheLiving) {
  adjust = [](bk::Runtime& r) {
    for (const char* side : {"enemySpawner", "frindlySpawner"})
      for (int i = 0; bk::GameObject* o = r.FindObject(side)->Find("TDMSpawner" + std::to_string(i)); ++i)
        o->GetComponent<TDMSpawner>()->spawnDelay = 0.f;
  };
  Play(TDM::TeamDeathMatch);
  int spawns = 0, most = 0;
  for (int f = 0; f < 90 * 60; ++f) {
    rt.Step();
    ASSERT_EQ(CommonInfo::spawnedNPCEnemy, Standing(kit::kFactionHostile)) << "frame " << f;
    ASSERT_EQ(CommonInfo::spawnedNPCFrindly, Standing(kit::kFactionPlayer)) << "frame " << f;
    most = std::max(most, CommonInfo::spawnedNPCEnemy);
    if (f % 600 == 599) KillAll(kit::kFactionHostile);  // the player's share of the kills
  }
  for (int i = 0; i < 3; ++i) spawns += Spawner("enemySpawner", i)->spawnedNpcAmt;
  EXPECT_EQ(most, 3);
  EXPECT_GT(spawns, 12) << "bots died and were replaced";
  EXPECT_GT(UiManager::instance->enemyDown + UiManager::instance->frindlyDown, 12);
}

TEST_F(TDMArenaTest, LimitedSpawningMakesExactlyItsTotalHoweverManyDie) {
  adjust = [](bk::Runtime& r) {
    OneDefaultEnemySpawner(r);
    auto* sp = r.FindObject("enemySpawner")->Find("TDMSpawner0")->GetComponent<TDMSpawner>();
    sp->unlimitedSpawning = false;
    sp->spawnDelay = 1.f;
  };
  Play(TDM::FreeForAll);
  for (int i = 0; i < 40; ++i) {
    Run(1.5);
    KillAll(kit::kFactionHostile);
  }
  TDMSpawner* sp = Spawner("enemySpawner", 0);
  EXPECT_EQ(sp->spawnedNpcAmt, 5);
  EXPECT_EQ(sp->Npcs.size(), 5u);
  EXPECT_EQ(UiManager::instance->enemyDown, 5);
}

// Which sides come out in each mode, and what the HUD is told.
TEST_F(TDMArenaTest, FriendlyBotsFightOnlyInTeamDeathmatch) {
  struct Case {
    TDM mode;
    const char* title;
    bool friends, gunGame;
  };
  for (const Case& c : {Case{TDM::FreeForAll, "free for all", false, false}, Case{TDM::GunGame, "gun game", false, true},
                        Case{TDM::TeamDeathMatch, "team deathmatch", true, false}}) {
    SCOPED_TRACE(c.title);
    Play(c.mode, 33);
    bool sawFriend = false, sawEnemy = false;
    for (int i = 0; i < 20; ++i) {
      Run(1);
      sawFriend |= Alive(kit::kFactionPlayer) > 0;
      sawEnemy |= Alive(kit::kFactionHostile) > 0;
    }
    EXPECT_EQ(sawFriend, c.friends);
    EXPECT_TRUE(sawEnemy);
    EXPECT_EQ(CommonInfo::spawnedNPCFrindly > 0, c.friends);
    UiManager* hud = UiManager::instance.Get();
    EXPECT_TRUE(hud->TDMPanel->activeInHierarchy());
    EXPECT_EQ(hud->matchText->text, c.title);
    EXPECT_EQ(hud->targetText->text, "target : 33");
    EXPECT_EQ(hud->isGunGame, c.gunGame);
    EXPECT_EQ(hud->numberOFEnemiesToKill, 33);
  }
}

// Each enemy bot's coin flip: half run to where the player stood, the rest to the route's
// waypoint `firstWaypoint`; the spawner keeps the last flip.
TEST_F(TDMArenaTest, EnemyBotsGoWithEvenOddsToThePlayerOrToTheirFirstWaypoint) {
  adjust = [](bk::Runtime& r) {
    OneDefaultEnemySpawner(r);
    auto* sp = r.FindObject("enemySpawner")->Find("TDMSpawner0")->GetComponent<TDMSpawner>();
    sp->spawnDelay = 0.f;
    sp->maxActiveNpcs = 1;  // one bot at a time, so the last one made is the one watched
  };
  Play(TDM::FreeForAll);
  TDMSpawner* sp = Spawner("enemySpawner", 0);
  const glm::vec3 stop = *sp->waypointGroup->Position(sp->firstWaypoint);
  int hunters = 0, patrollers = 0;
  for (int i = 0; i < 60; ++i) {
    kit::NpcAi* ai = sp->Npcs.back().Get();
    ASSERT_NE(ai, nullptr);
    ASSERT_EQ(sp->Npcs.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(ai->huntPlayer, sp->huntPlayer);
    EXPECT_TRUE(ai->spawned);
    EXPECT_EQ(ai->waypointGroup.Get(), sp->waypointGroup.Get());
    EXPECT_EQ(ai->npcSpawner.Get(), sp->gameObject().GetComponent<kit::NpcSpawner>());
    EXPECT_EQ(ai->state(), kit::NpcState::GoTo);
    const glm::vec3 want = ai->huntPlayer ? player->transform().position() : stop;
    Run(0.5);  // the arrival flash, then the run begins
    const glm::vec3 to = ai->gameObject().GetComponent<bk::NavAgent>()->destination();
    EXPECT_LT(glm::distance(glm::vec2(to.x, to.z), glm::vec2(want.x, want.z)), 0.6f) << i;
    (ai->huntPlayer ? hunters : patrollers) += 1;
    KillAll(kit::kFactionHostile);
    rt.Step();
  }
  EXPECT_GT(hunters, 15);
  EXPECT_GT(patrollers, 15);
  EXPECT_EQ(hunters + patrollers, 60);
}

TEST_F(TDMArenaTest, TheTestingFlagUsesTheScenesModeAndTargetElseTheSharedOnes) {
  CommonInfo::tDM = TDM::TeamDeathMatch;
  CommonInfo::numberOfEnemiesToKillTDM = 40;
  Play(TDM::GunGame, 7);
  EXPECT_EQ(manager->dM, TDM::GunGame);
  EXPECT_EQ(manager->enemeisToKill, 7);
  EXPECT_FALSE(rt.FindObject("frindlySpawner")->activeSelf());
  EXPECT_TRUE(UiManager::instance->isGunGame);

  adjust = nullptr;
  rt.LoadSceneAsync(content::kTDMScene);
  rt.Step();
  EXPECT_EQ(TDMManager::instance->dM, TDM::TeamDeathMatch);
  EXPECT_EQ(TDMManager::instance->enemeisToKill, 40);
  EXPECT_EQ(UiManager::instance->numberOFEnemiesToKill, 40);
  EXPECT_TRUE(rt.FindObject("frindlySpawner")->activeSelf());
}

// Frozen time: no spawns even when one is due, and none of the side's places refill.
TEST_F(TDMArenaTest, TimeScaleZeroSpawnsNothing) {
  Play(TDM::TeamDeathMatch);
  Run(7);  // past every spawner's delay: a freed place would refill on the next tick
  KillAll(kit::kFactionHostile);
  KillAll(kit::kFactionPlayer);
  rt.Service<bk::TimeScaleOwner>().Request("test", 0);
  Run(60);
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 0);
  EXPECT_EQ(CommonInfo::spawnedNPCFrindly, 0);
  rt.Service<bk::TimeScaleOwner>().Request("test", 1);
  Run(2.0 / 60);
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 3);
  EXPECT_EQ(CommonInfo::spawnedNPCFrindly, 3);
}

TEST_F(TDMArenaTest, AnEmptyTemplateOnlyDelaysTheSpawn) {
  adjust = [](bk::Runtime& r) {
    OneDefaultEnemySpawner(r);
    r.FindObject("enemySpawner")->Find("TDMSpawner0")->GetComponent<TDMSpawner>()->npcTemplates = {bk::Prefab{}};
  };
  Play(TDM::FreeForAll);
  Run(2);
  TDMSpawner* sp = Spawner("enemySpawner", 0);
  EXPECT_EQ(sp->spawnedNpcAmt, 0);
  EXPECT_EQ(sp->spawnTime, -1024.f);
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 0);
  sp->npcTemplates = {content::NpcTemplate(content::kBotEnemy)};
  rt.Step();
  EXPECT_EQ(sp->spawnedNpcAmt, 1);
}

// The kill targets decide the match; in gun game each enemy kill hands the player a weapon
// from the catalogue.
TEST_F(TDMArenaTest, EnemyKillsWinFriendlyKillsLoseAndGunGameChangesWeapons) {
  struct Case {
    TDM mode;
    int faction;  // whose bots die
    bool win;
  };
  CommonInfo::weapons = std::make_shared<std::vector<WeaponInfo>>(2);
  (*CommonInfo::weapons)[0].gameplayIndex = 4;
  (*CommonInfo::weapons)[1].gameplayIndex = 9;
  for (const Case& c : {Case{TDM::GunGame, kit::kFactionHostile, true}, Case{TDM::TeamDeathMatch, kit::kFactionHostile, true},
                        Case{TDM::TeamDeathMatch, kit::kFactionPlayer, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.faction);
    Play(c.mode, 4);
    UiManager* hud = UiManager::instance.Get();
    std::set<int> held;
    for (int i = 0; i < 40 && !hud->matchDecided(); ++i) {
      Run(0.5);
      KillAll(c.faction);
      Run(0.6);  // the weapon switch takes a moment
      if (auto* w = player->weaponSwitcher.Get()) held.insert(w->currentSlot);
    }
    Run(2.1);
    EXPECT_EQ(hud->gameWinPanel->activeInHierarchy(), c.win);
    EXPECT_EQ(hud->gameLosePanel->activeInHierarchy(), !c.win);
    EXPECT_GE(c.faction == kit::kFactionHostile ? hud->enemyDown : hud->frindlyDown, 4);
    EXPECT_EQ(hud->enemyKillText->text, std::to_string(hud->enemyDown));
    if (c.mode == TDM::GunGame) {
      EXPECT_TRUE(held.count(4) || held.count(9)) << "a catalogue weapon in hand";
    }
  }
}

TEST_F(TDMArenaTest, ThePlayersDeathLosesTheMatch) {
  immortal = false;
  Play(TDM::TeamDeathMatch, 40);
  Run(2.1);  // past the spawn protection
  player->Damage(1000);
  Run(1.1);
  EXPECT_TRUE(UiManager::instance->gameLosePanel->activeInHierarchy());
  EXPECT_EQ(rt.time.timeScale, 0.f);
}

// Restart (and Next, which has no level list here) reloads the arena with the same mode and
// target, cleared counts and a start point drawn again.
TEST_F(TDMArenaTest, RestartReplaysTheSameModeFromANewStartWithClearedCounts) {
  CommonInfo::tDM = TDM::TeamDeathMatch;
  CommonInfo::numberOfEnemiesToKillTDM = 40;
  rt.LoadSceneAsync(content::kTDMScene);
  rt.Step();
  std::set<std::string> starts;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    TDMManager* m = TDMManager::instance.Get();
    ASSERT_NE(m, nullptr);
    starts.insert(m->pos->gameObject().name);
    EXPECT_EQ(m->dM, TDM::TeamDeathMatch);
    EXPECT_EQ(m->enemeisToKill, 40);
    EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 3) << "the fresh spawns only";
    rt.Step();
    const glm::vec3 at = rt.FindObject("Player")->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(m->pos->position().x, m->pos->position().z)), 0.5f);
    EXPECT_NEAR(rt.FindObject("Player")->GetComponentInChildren<kit::LookCamera>()->yaw(), 90.f, 0.5f);
    Run(3);
    KillAll(kit::kFactionHostile);
    UiManager* hud = UiManager::instance.Get();
    EXPECT_EQ(hud->enemyDown, 3);
    if (round % 2) hud->NextButtonClick(); else hud->Restart();
    rt.Step();
    EXPECT_EQ(UiManager::instance->enemyDown, 0);
  }
  EXPECT_GE(starts.size(), 3u);
}

// The raised walkways are walked: the player goes up a ramp onto the bridge, and the navmesh
// reaches the bridge's top, so bots can take the high route too.
TEST_F(TDMArenaTest, TheBridgeIsReachedUpItsRampOnFootAndByTheNavmesh) {
  Play(TDM::FreeForAll);
  bk::GameObject* deck = rt.FindObject("deck0");
  ASSERT_NE(deck, nullptr);
  const glm::vec3 top = deck->transform().position() + glm::vec3(0, deck->transform().localScale.y * 0.5f, 0);
  bk::GameObject* ramp = rt.FindObject("ramp0");
  const glm::vec3 foot = ramp->transform().position() - glm::vec3(5.f, ramp->transform().position().y, 0);
  auto path = rt.Service<bk::NavMesh>().FindPath(foot, top);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().y, top.y, 0.3f);
  // The north lane is the bridge alone: a bot patrolling it walks over the top.
  auto* north = rt.FindObject("friendlyRoute0")->GetComponent<kit::WaypointGroup>();
  auto lane = rt.Service<bk::NavMesh>().FindPath(*north->Position(1), *north->Position(2));
  ASSERT_FALSE(lane.empty());
  // Walls line the bridge on both sides, so a path that keeps to the lane runs over it.
  for (const glm::vec3& p : lane) EXPECT_GT(p.z, deck->transform().position().z - 4.f) << "left the north lane";
  player->Teleport(foot);
  player->look->SetLook(90.f, 0.f);  // up the ramp, which rises east
  for (int i = 0; i < 240; ++i) {
    player->input->AddMove({0.f, 1.f});
    rt.Step();
  }
  EXPECT_NEAR(player->FeetPosition().y, top.y, 0.15f);
}

}  // namespace
