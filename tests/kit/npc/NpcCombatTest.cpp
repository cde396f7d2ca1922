// NPC fighting: reaction time, burst fire, aim error by skill, cover, strafing, melee, and the
// attack gate.
#include <gtest/gtest.h>

#include <vector>

#include "tests/kit/npc/NpcTestWorld.h"

namespace kit {
namespace {

using test::NpcOptions;
using test::NpcWorld;

// One NPC against the stand-in player 20 units in front, on open ground; records when shots
// leave the gun.
struct Duel {
  // The crate has to stand before Bake so that the navmesh takes it into account. The huge hit
  // points keep the shooter alive, and cover is off by default so that ducking away does not
  // disturb the tests of bursts and strafing.
  explicit Duel(const std::string& skill, float coverChance = 0.f, bool crate = false) {
    w.Floor();
    // Spans x 1.25 to 3.75, beside the straight line to the player at x 0, so the NPC must move to
    // use it. At 1.3 high it is lower than the 1.6 eye height used below, so it hides a crouching
    // figure.
    if (crate) w.Crate({2.5f, 0, 1.5f}, {2.5f, 1.3f, 1.f});
    w.Bake();
    w.Player({0, 0, 20});
    ai = w.Npc("shooter", {0, 0, 0}, NpcOptions{.hitPoints = 1e6f, .skill = skill});
    // Overrides the value that came with the named skill, so it has to follow the creation of the
    // NPC.
    ai->skill.coverChance = coverChance;
    ai->standWatch = true;
  }
  // Steps one frame at a time to give each shot the time of its frame. Repeated calls go on from
  // where the last one ended, adding to the same shot list.
  void Run(float seconds) {
    for (int64_t i = 0, n = bk::test::FramesFor(seconds); i < n; ++i) {
      const int before = ai->weapon->shotsFired;
      w.rt.Step();
      if (ai->weapon->shotsFired > before) shotTimes.push_back(w.rt.time.time);
      // The negative start value means "not seen yet", so the first sighting is stored and later
      // ones leave it alone.
      if (ai->target() && firstSight < 0) firstSight = w.rt.time.time;
    }
  }
  // Hits on the player per recorded shot; without shots it gives 0 instead of dividing by zero.
  float HitRatio() const { return shotTimes.empty() ? 0.f : static_cast<float>(w.player->hits) / shotTimes.size(); }

  NpcWorld w;
  NpcAi* ai = nullptr;
  std::vector<float> shotTimes;
  float firstSight = -1;
};

TEST(NpcCombatTest, FiresBurstsAfterItsReactionTime) {
  Duel d("normal");
  d.Run(8.f);
  ASSERT_GE(d.shotTimes.size(), 8u);
  // Allows a reaction up to a fifth shorter than the skill's figure: for 0.5 s, anything from 0.4
  // s passes.
  EXPECT_GE(d.shotTimes.front() - d.firstSight, d.ai->skill.reactionTime * 0.8f);
  // Shots come in bursts of the skill's length, with a pause between bursts.
  int pauses = 0;
  // Each comparison adds 0 or 1. Shots at 1.0, 1.1, 1.2, 2.0 and 2.1 s have one gap above 0.5 s,
  // hence two bursts averaging 2.5 shots.
  for (size_t i = 1; i < d.shotTimes.size(); ++i) pauses += d.shotTimes[i] - d.shotTimes[i - 1] > 0.5f;
  const int bursts = pauses + 1;
  // The run may end in the middle of a burst and pull the average down, hence the tolerance of one
  // shot.
  EXPECT_NEAR(static_cast<float>(d.shotTimes.size()) / bursts, static_cast<float>(d.ai->skill.burstLength), 1.f);
  EXPECT_GT(d.w.player->hits, 0);
}

TEST(NpcCombatTest, AHardEnemyAnswersSoonerAndHitsMoreThanAnEasyOne) {
  Duel easy("easy"), hard("hard");
  easy.Run(10.f);
  hard.Run(10.f);
  // Both lists must hold a shot before front() is read below.
  ASSERT_FALSE(easy.shotTimes.empty());
  ASSERT_FALSE(hard.shotTimes.empty());
  // Measured from each NPC's own first sighting, so a difference in when they noticed the player
  // does not count.
  EXPECT_LT(hard.shotTimes.front() - hard.firstSight, easy.shotTimes.front() - easy.firstSight - 0.4f);
  EXPECT_GT(hard.shotTimes.size(), 2 * easy.shotTimes.size());
  // Both open wide at a new face, so over ten seconds the gap in hits is clear but not wide.
  EXPECT_GT(hard.HitRatio(), easy.HitRatio() + 0.1f);
  EXPECT_GT(hard.w.player->damageTaken, 4.f * easy.w.player->damageTaken);
}

TEST(NpcCombatTest, TakesCoverBehindACrateBetweenBursts) {
  Duel d("normal", 1.f, true);
  const glm::vec3 eye{0, 1.6f, 20};
  bool hidden = false;
  for (int i = 0; i < 60 * 8 && !hidden; ++i) {
    // One frame per call, so that even a short moment behind the crate is caught.
    d.Run(1.f / 60.f);
    if (d.ai->state() != NpcState::Attack) continue;
    // Its head is out of the player's sight (crouched behind the crate).
    const glm::vec3 head = d.ai->gameObject().Find("torso/head")->transform().position();
    const glm::vec3 to = head - eye;
    // The ray stops 0.3 short of the head's centre so that the head itself does not count as an
    // obstacle; whatever it meets before that is cover.
    hidden = d.w.rt.Service<bk::PhysicsWorld>()
                 .Raycast(eye, glm::normalize(to), glm::length(to) - 0.3f, npclayers::kSightMask)
                 .has_value();
  }
  EXPECT_TRUE(hidden);
  EXPECT_GT(d.shotTimes.size(), 0u);
}

TEST(NpcCombatTest, StrafesSidewaysWhileShootingInTheOpen) {
  Duel d("normal", 0.f);
  // Both start at 0, the x where the shooter stands, so the spread covers steps to either side.
  float minX = 0, maxX = 0;
  for (int i = 0; i < 6 * 60; ++i) {
    d.Run(1.f / 60.f);
    minX = std::min(minX, d.ai->FootPosition().x);
    maxX = std::max(maxX, d.ai->FootPosition().x);
  }
  EXPECT_GT(maxX - minX, 1.5f);
  EXPECT_GT(d.shotTimes.size(), 4u);
}

TEST(NpcCombatTest, AZombieClosesInAndStrikes) {
  NpcWorld w;
  w.Floor();
  w.Bake();
  w.Player({0, 0, 12});
  NpcAi* zombie = w.Npc("zombie0", {0, 0, 0}, NpcOptions{.skill = "zombie", .melee = true, .armed = false});
  w.Run(1.f);
  EXPECT_EQ(zombie->state(), NpcState::Melee);
  EXPECT_TRUE(w.RunUntil([&] { return w.player->hits > 0; }, 8.f));
  EXPECT_LT(NpcWorld::Flat(zombie->FootPosition(), w.player->transform().position()), 2.5f);
  EXPECT_FLOAT_EQ(w.player->lastHit.amount, zombie->skill.meleeDamage);
  EXPECT_EQ(w.player->lastHit.attacker.Get(), &zombie->gameObject());
  // Strikes keep their rhythm: no more than one per interval.
  const int hits = w.player->hits;
  w.Run(3.f);
  // The extra one allows for a strike right at the start of the window: at an interval of 1 s,
  // three seconds may hold 3 + 1 = 4.
  EXPECT_LE(w.player->hits - hits, static_cast<int>(3.f / zombie->skill.meleeInterval) + 1);
  EXPECT_GE(w.player->hits - hits, 1);
}

TEST(NpcCombatTest, TheAttackGateStopsEveryNpcFiringFriendsIncluded) {
  NpcWorld w;
  w.Floor();
  w.Bake();
  w.Player({0, 0, 14});
  NpcAi* hostile = w.Npc("foe", {0, 0, 0}, NpcOptions{.hitPoints = 1e6f});
  NpcAi* friendly = w.Npc("friend", {0, 0, 24}, NpcOptions{.faction = 1, .hitPoints = 1e6f, .yawDegrees = 180});
  // Three units from the player, close enough to reach it soon, so the check for zero hits covers
  // melee as well as guns.
  NpcAi* zombie = w.Npc("zombie", {-3, 0, 14}, NpcOptions{.hitPoints = 1e6f, .skill = "zombie", .melee = true, .armed = false});
  bool allowed = false;
  int asked = 0;
  // Captures by reference, so setting `allowed` later opens the gate without installing the hook
  // again.
  w.rt.Service<Hooks>().attackAllowed = [&](NpcAi&) {
    ++asked;
    return allowed;
  };
  for (int i = 0; i < 5 * 60; ++i) {
    w.rt.Step();
    // Tested after each step, because a flag raised for a single frame would be gone by the end of
    // the loop.
    ASSERT_FALSE(hostile->shooting);
    ASSERT_FALSE(friendly->shooting);
  }
  // Shows that the NPCs did want to attack; otherwise the zero counts below would prove nothing
  // about the gate.
  EXPECT_GT(asked, 0);
  EXPECT_EQ(hostile->weapon->shotsFired, 0);
  EXPECT_EQ(friendly->weapon->shotsFired, 0);
  EXPECT_EQ(w.player->hits, 0);
  EXPECT_NE(zombie->state(), NpcState::Dead);

  allowed = true;
  w.Run(3.f);
  EXPECT_GT(hostile->weapon->shotsFired, 0);
  EXPECT_GT(friendly->weapon->shotsFired, 0);
}

TEST(NpcCombatTest, ShotAtItTurnsOnTheShooter) {
  NpcWorld w;
  w.Floor();
  w.Bake();
  NpcDummyTarget* player = w.Player({0, 0, -12});  // behind it, unseen
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  ai->standWatch = true;
  w.Run(0.5f);
  // The player is 12 units behind the NPC and out of its view, so the target found below can only
  // come from the hit.
  ASSERT_EQ(ai->target(), nullptr);
  DamageInfo hit{10.f};
  hit.attacker = &player->gameObject();
  hit.attackerPosition = player->transform().position();
  ai->gameObject().GetComponent<NpcDamage>()->ApplyDamage(hit);
  // No frame passes after the hit: the NPC takes its attacker as target inside ApplyDamage.
  EXPECT_EQ(ai->state(), NpcState::Attack);
  EXPECT_EQ(ai->target(), &player->gameObject());
  w.Run(3.f);
  EXPECT_GT(ai->weapon->shotsFired, 0);  // it turned round and answered
}

}  // namespace
}  // namespace kit
