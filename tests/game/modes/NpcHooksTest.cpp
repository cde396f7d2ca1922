// The game's NPC hooks with the real templates: starts and deaths in quick, bomb, story and
// team matches, head shots, the attack gate after a decided match, and drops from limp bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/GameSounds.h"
#include "content/NpcTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/NpcHooks.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/TDMManager.h"
#include "game/state/CommonInfo.h"
#include "kit/combat/HitLocation.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcDummyTarget.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/NpcWeapon.h"
#include "services/minimap/Minimap.h"
#include "services/minimap/MinimapMarker.h"
#include "tests/support/TestSupport.h"

namespace {

// Stands in for the HUD: counts the calls the hooks make.
class HudSpy : public UiManager {
 public:
  // Plain counters, so a test can tell one call from two and not just whether a call was made.
  int wins = 0, losses = 0, enemyKills = 0, friendlyKills = 0, headShotCalls = 0;
  std::vector<glm::vec3> drops;
  // The base method is not called, so the flag has to be cleared here. It is the one sign of a
  // decided match that stops the NPCs in AfterAWinOrALossNoNpcFires, and GameOver does the same.
  void GameWin() override {
    ++wins;
    canEnemyAttack = false;
  }
  void GameOver() override {
    ++losses;
    canEnemyAttack = false;
  }
  void EnemyKill() override { ++enemyKills; }
  void FrindlyKill() override { ++friendlyKills; }
  void HeadShot() override { ++headShotCalls; }
  // The position is copied out during the call, as the transform may move or go away before the
  // test looks at it.
  void SpawnDropable(bk::Transform& pos) override { drops.push_back(pos.position()); }
};

// The bomb cases differ in where the bomb is declared: BombLevel sets the manager's own flag,
// BombMode sets the mode in CommonInfo. Story has no match manager at all, and Team has the
// TDMManager.
enum class Match { QuickMatch, BombLevel, BombMode, Story, Team };

// One level's world: a floor with a navmesh, the HUD, the match's manager and the hooks, as a
// level build makes them.
class Arena {
 public:
  explicit Arena(Match match, bool withHud = true) {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    bk::GameObject* level = rt.CreateObject("Level");
    bk::GameObject* floor = rt.CreateObject("Floor", level);
    floor->transform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<bk::BoxCollider>(glm::vec3(60, 1, 60));
    rt.Service<bk::NavMesh>().BakeFromColliders(*level);
    if (withHud) hud = rt.CreateObject("UiManager")->AddComponent<HudSpy>();
    if (match == Match::BombMode) CommonInfo::mode = CommonInfo::BOMB_MODE;  // chosen before the level loads
    if (match == Match::QuickMatch || match == Match::BombLevel || match == Match::BombMode) {
      auto* qm = rt.CreateObject("QuickMatchManager")->AddComponent<QuickMatchManager>();
      qm->bomb = match == Match::BombLevel;
    }
    if (match == Match::Team) rt.CreateObject("TDMManager")->AddComponent<TDMManager>();
    InstallNpcHooks(rt);
    content::AddGameSounds(rt);
  }
  ~Arena() { CommonInfo::ResetToProcessDefaults(); }

  kit::NpcAi* Npc(const char* kind, const std::string& name, glm::vec3 feet, float yaw = 0) {
    bk::GameObject* o = kit::InstantiateAt(rt, content::NpcTemplate(kind), nullptr, feet,
                                           glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    o->name = name;
    return o->GetComponent<kit::NpcAi>();
  }
  void Run(float seconds) { bk::test::RunSeconds(rt, seconds); }

  bk::Runtime rt;
  // Stays null when the arena is built without a HUD, so such a test must not use it.
  HudSpy* hud = nullptr;
};

kit::NpcDamage& DamageOf(kit::NpcAi* ai) { return *ai->gameObject().GetComponent<kit::NpcDamage>(); }
kit::HitLocation& Location(kit::NpcAi* ai, const char* path) {
  return *ai->gameObject().Find(path)->GetComponent<kit::HitLocation>();
}
// The player as an attacker: an object tagged as the player's (these worlds have no player body).
bk::GameObject* Shooter(bk::Runtime& rt) {
  if (bk::GameObject* o = rt.FindObject("shooter")) return o;
  bk::GameObject* o = rt.CreateObject("shooter");
  o->tag = kit::kPlayerTag;
  return o;
}
// A player hit on a location from `distance` units away, big enough to kill from full health.
void PlayerHit(kit::NpcAi* ai, const char* path, float distance, bool explosion = false, float amount = 500.f) {
  kit::HitLocation& loc = Location(ai, path);
  kit::DamageInfo info;
  info.amount = amount;
  info.cause = explosion ? kit::DamageCause::Explosion : kit::DamageCause::Bullet;
  info.attacker = Shooter(ai->runtime());
  info.point = loc.transform().position();
  info.attackerPosition = info.point + glm::vec3(0, 0, distance);
  info.direction = {0, 0, -1};
  loc.ApplyDamage(info);
}

TEST(NpcHooksTest, InAQuickMatchWithoutBombsTheThirdEnemyDeathWins) {
  Arena a(Match::QuickMatch);
  auto& hud = a.hud;
  // The friendly bot is there to show that it does not enter the count: four NPCs start, but only
  // three are counted as enemies.
  kit::NpcAi* friendBot = a.Npc(content::kBotFriendly, "botFriendly0", {-10, 0, 0});
  std::vector<kit::NpcAi*> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(a.Npc(content::kSoldier, "soldier" + std::to_string(i), {4.f * i, 0, 10}));
  a.Run(0.1f);
  EXPECT_EQ(CommonInfo::enemiesAlive, 3);  // enemies only
  EXPECT_TRUE(DamageOf(friendBot).isAlive);

  PlayerHit(enemies[0], "torso", 5);
  // Two deaths take the count from 3 to 1, and the win must not come before the last one. Hitting
  // the second body again must not lower it, or the match would be won with an enemy still
  // standing.
  PlayerHit(enemies[1], "torso", 5);
  EXPECT_EQ(CommonInfo::enemiesAlive, 1);
  EXPECT_EQ(hud->wins, 0);
  PlayerHit(enemies[1], "torso/head", 5);  // a dead one again: nothing
  EXPECT_EQ(CommonInfo::enemiesAlive, 1);
  PlayerHit(enemies[2], "legs", 5);
  EXPECT_EQ(CommonInfo::enemiesAlive, 0);
  EXPECT_EQ(hud->wins, 1);
  for (auto* e : enemies) EXPECT_FALSE(DamageOf(e).isAlive);
}

TEST(NpcHooksTest, BombMatchesAndStoryLevelsNeverWinByDeaths) {
  for (Match m : {Match::BombLevel, Match::BombMode, Match::Story}) {
    SCOPED_TRACE(static_cast<int>(m));
    Arena a(m);
    std::vector<kit::NpcAi*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(a.Npc(content::kSoldier, "soldier" + std::to_string(i), {4.f * i, 0, 10}));
    a.Run(0.1f);
    // Outside a plain quick match the count is not even raised, so it cannot reach zero through a
    // death and set off a win. The enemies themselves still have to die.
    EXPECT_EQ(CommonInfo::enemiesAlive, 0);
    for (auto* e : enemies) PlayerHit(e, "torso", 5);
    EXPECT_EQ(a.hud->wins, 0);
    EXPECT_EQ(a.hud->enemyKills, 0);
    for (auto* e : enemies) EXPECT_FALSE(DamageOf(e).isAlive);
  }
}

TEST(NpcHooksTest, InATeamMatchEachNpcReportsItsDeathOnce) {
  Arena a(Match::Team);
  auto& hud = a.hud;
  CommonInfo::spawnedNPCEnemy = 2;
  CommonInfo::spawnedNPCFrindly = 1;
  kit::NpcAi* e0 = a.Npc(content::kBotEnemy, "botEnemy0", {0, 0, 10});
  kit::NpcAi* e1 = a.Npc(content::kBotEnemy, "botEnemy1", {4, 0, 10});
  kit::NpcAi* f0 = a.Npc(content::kBotFriendly, "botFriendly0", {0, 0, -10});
  TDMManager::instance->enemeisToKill = 10;
  a.Run(0.1f);
  for (int i = 0; i < 4; ++i) PlayerHit(e0, i % 2 ? "torso" : "torso/head", 5);
  kit::DamageInfo stray{500.f};  // an enemy's bullet, twice
  DamageOf(f0).ApplyDamage(stray);
  DamageOf(f0).ApplyDamage(stray);
  a.Run(1.f);
  EXPECT_EQ(hud->enemyKills, 1);
  EXPECT_EQ(hud->friendlyKills, 1);
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 1);
  EXPECT_EQ(CommonInfo::spawnedNPCFrindly, 0);
  EXPECT_EQ(hud->wins, 0);  // a team match is decided by its mode's kill target, not by one death
  PlayerHit(e1, "legs", 5);
  EXPECT_EQ(hud->enemyKills, 2);
  EXPECT_EQ(CommonInfo::spawnedNPCEnemy, 0);
}

TEST(NpcHooksTest, AHeadShotCountsFromUnderFifteenUnitsWithoutAnExplosion) {
  struct Case {
    float distance;
    bool explosion;
    bool counts;
  };
  const Case cases[] = {{14.f, false, true}, {15.f, false, false}, {14.f, true, false}, {3.f, false, true}};
  Arena a(Match::Story);
  auto& hud = a.hud;
  auto& rt = a.rt;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + (c.explosion ? " explosion" : ""));
    ++n;
    kit::NpcAi* ai = a.Npc(content::kSoldier, "soldier" + std::to_string(n), {3.f * n, 0, 10});
    a.Run(0.05f);
    rt.Service<bk::Audio>().ClearPlayed();
    const int before = hud->headShotCalls;
    PlayerHit(ai, "torso/head", c.distance, c.explosion);
    EXPECT_EQ(hud->headShotCalls - before, c.counts ? 1 : 0);
    EXPECT_EQ(Location(ai, "torso/head").headShotCounted, c.counts);
    EXPECT_EQ(rt.Service<bk::Audio>().CountPlayed("headshot"), c.counts ? 1 : 0);
    // The ding says it all; a bullet that lands without one ticks.
    EXPECT_EQ(rt.Service<bk::Audio>().CountPlayed("hit"), c.counts || c.explosion ? 0 : 1);
    if (c.counts) {
      for (const auto& r : rt.Service<bk::Audio>().Played())
        if (r.clip == "headshot") {
          EXPECT_FLOAT_EQ(r.volume, 0.6f);
        }
    }
    // A second killing hit on a head that has counted counts nothing.
    if (c.counts) {
      PlayerHit(ai, "torso/head", 2.f);
      EXPECT_EQ(hud->headShotCalls - before, 1);
    }
  }
}

TEST(NpcHooksTest, AHeadHitThatDoesNotKillIsNoHeadShot) {
  Arena a(Match::Story);
  auto& hud = a.hud;
  kit::NpcAi* ai = a.Npc(content::kSoldierHard, "soldier0", {0, 0, 10});  // 130 hit points
  a.Run(0.05f);
  // The first hit takes 80 of the 130 points and leaves 50. The second takes another 80 and kills,
  // so it alone is a head shot.
  PlayerHit(ai, "torso/head", 5.f, false, 20.f);  // x4 = 80
  EXPECT_TRUE(DamageOf(ai).isAlive);
  EXPECT_EQ(hud->headShotCalls, 0);
  PlayerHit(ai, "torso/head", 5.f, false, 20.f);
  EXPECT_FALSE(DamageOf(ai).isAlive);
  EXPECT_EQ(hud->headShotCalls, 1);
}

// Only the killing hit can be a head shot: the head of an NPC already killed by a body shot
// pays nothing, however often it is hit.
TEST(NpcHooksTest, ACorpsesHeadIsNoHeadShot) {
  Arena a(Match::Story);
  kit::NpcAi* ai = a.Npc(content::kSoldier, "soldier0", {0, 0, 10});
  a.Run(0.05f);
  PlayerHit(ai, "torso", 5.f);
  ASSERT_FALSE(DamageOf(ai).isAlive);
  a.rt.Service<bk::Audio>().ClearPlayed();
  for (int i = 0; i < 3; ++i) PlayerHit(ai, "torso/head", 5.f);
  EXPECT_EQ(a.hud->headShotCalls, 0);
  EXPECT_FALSE(Location(ai, "torso/head").headShotCounted);
  EXPECT_EQ(a.rt.Service<bk::Audio>().CountPlayed("headshot"), 0);
}

TEST(NpcHooksTest, AfterAWinOrALossNoNpcFires) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Arena a(Match::Story);
    // Everyone has someone to shoot at: the player for the soldier, the bots each other.
    auto* player = kit::NpcDummyTarget::Create(a.rt, {0, 0, 0});
    // The player must outlast the whole fight, as the soldier is expected to have the same target
    // at the end.
    player->immortal = true;
    // The yaws turn each NPC towards its opponent: the soldier looks back along z at the player,
    // and the two bots face each other along x, 12 units apart.
    kit::NpcAi* soldier = a.Npc(content::kSoldierHard, "soldier0", {0, 0, 12}, 180);
    kit::NpcAi* friendly = a.Npc(content::kBotFriendly, "botFriendly0", {-14, 0, 30}, 90);
    kit::NpcAi* enemyBot = a.Npc(content::kBotEnemy, "botEnemy0", {-2, 0, 30}, -90);
    const std::vector<kit::NpcAi*> all = {soldier, friendly, enemyBot};
    // With a million hit points nobody dies during the test, so guns that fall silent cannot be
    // explained by a death.
    for (auto* ai : all) DamageOf(ai).hitPoints = 1e6f;
    auto shots = [&] {
      int n = 0;
      for (auto* ai : all) n += ai->weapon->shotsFired;
      return n;
    };
    a.Run(3.f);
    // Without this the later checks would also pass for NPCs that had never fired.
    ASSERT_GT(shots(), 0);  // the fight is on
    if (win) {
      a.hud->GameWin();
    } else {
      a.hud->GameOver();
    }
    const int fired = shots();
    // The flag is checked on each of 360 steps, so a short burst that starts and ends in between
    // is caught. The shot total afterwards must not have moved either.
    for (int i = 0; i < 6 * 60; ++i) {
      a.rt.Step();
      for (auto* ai : all) ASSERT_FALSE(ai->shooting) << ai->gameObject().name;
    }
    EXPECT_EQ(shots(), fired);
    // Keeping the targets shows that the decided match holds their fire, not that they lost sight
    // of anyone.
    EXPECT_EQ(soldier->target(), &player->gameObject());  // they still see their targets
    EXPECT_NE(friendly->target(), nullptr);
  }
}

TEST(NpcHooksTest, EveryLimpNpcThatHeldAGunLeavesExactlyOneDrop) {
  Arena a(Match::Story);
  auto& hud = a.hud;
  std::vector<kit::NpcAi*> armed = {a.Npc(content::kSoldier, "soldier0", {0, 0, 10}),
                                    a.Npc(content::kSoldierEasy, "soldier1", {4, 0, 10}),
                                    a.Npc(content::kBotEnemy, "botEnemy0", {8, 0, 10}),
                                    a.Npc(content::kBotFriendly, "botFriendly0", {12, 0, 10})};
  // The zombie is the counterexample: it goes limp like the others, but the number of drops must
  // equal the number of armed NPCs.
  kit::NpcAi* zombie = a.Npc(content::kZombie, "zombie0", {-4, 0, 10});
  a.Run(0.1f);
  std::vector<glm::vec3> guns;
  // The gun positions are noted while everyone is alive, because the models are switched off once
  // the drop has been made.
  for (auto* ai : armed) guns.push_back(DamageOf(ai).heldGunModel->position());
  for (auto* ai : armed) PlayerHit(ai, "torso", 5);
  PlayerHit(zombie, "torso", 5);
  EXPECT_TRUE(hud->drops.empty());  // the bodies go limp in the next frame tick
  a.Run(2.f);
  for (auto* ai : armed) PlayerHit(ai, "torso", 5);  // more hits on the bodies change nothing
  a.Run(1.f);
  // This has to be an assertion, as the loop below indexes both lists. It also relies on the drops
  // arriving in the order in which the NPCs were killed.
  ASSERT_EQ(hud->drops.size(), armed.size());
  for (size_t i = 0; i < armed.size(); ++i) {
    EXPECT_LT(glm::distance(hud->drops[i], guns[i]), 0.05f);  // where the gun was
    EXPECT_FALSE(DamageOf(armed[i]).heldGunModel->gameObject().activeSelf());
    EXPECT_FALSE(DamageOf(armed[i]).isAnimated);
    EXPECT_FALSE(DamageOf(armed[i]).spawnedGunItem);  // the game's drop, not the kit's
  }
  EXPECT_FALSE(DamageOf(zombie).isAnimated);
}

TEST(NpcHooksTest, ADeadNpcLeavesTheMinimapAndNoHudMeansTheCountersStillMove) {
  // The second argument leaves the HUD out, so the last death, which would win this match, has
  // nobody to report to.
  Arena a(Match::QuickMatch, false);
  auto& rt = a.rt;
  kit::NpcAi* soldier = a.Npc(content::kSoldier, "soldier0", {0, 0, 10});
  kit::NpcAi* zombie = a.Npc(content::kZombie, "zombie0", {4, 0, 10});
  a.Run(0.1f);
  auto& minimap = rt.Service<services::Minimap>();
  EXPECT_EQ(minimap.ActiveBlips().size(), 2u);
  EXPECT_EQ(CommonInfo::enemiesAlive, 2);
  PlayerHit(soldier, "torso", 5);
  PlayerHit(zombie, "torso", 5);
  // No frame is stepped after the hits, so the marker has to go off as part of the death itself,
  // and both blips with it.
  EXPECT_FALSE(soldier->gameObject().GetComponent<services::MinimapMarker>()->isActive);
  ASSERT_EQ(minimap.ActiveBlips().size(), 0u);
  EXPECT_EQ(CommonInfo::enemiesAlive, 0);  // and no HUD to call: nothing breaks
}

}  // namespace
