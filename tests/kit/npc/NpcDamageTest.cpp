// NPC damage: the order of a killing hit, one death per NPC, hit locations, the limp body.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kit/combat/Explosion.h"
#include "kit/weapons/WeaponStats.h"
#include "tests/kit/npc/NpcTestWorld.h"

namespace kit {
namespace {

using test::NpcOptions;
using test::NpcWorld;

class NpcDamageTest : public ::testing::Test {
 protected:
  NpcDamageTest() {
    w.Floor();
    w.Bake();
  }
  NpcWorld w;
};

TEST_F(NpcDamageTest, DeathEventFiresOnceInsideTheHitBeforeTheKitsOwnDeath) {
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  auto* npc = ai->gameObject().GetComponent<NpcDamage>();
  std::vector<std::string> seen;
  auto& hooks = w.rt.Service<Hooks>();
  hooks.npcDied = [&](NpcDamage& d) {
    // Still alive and not yet limp: the kit's own death comes after the event.
    seen.push_back(std::string("hook alive=") + (d.isAlive ? "1" : "0") + " state=" + NpcStateName(ai->state()) +
                   " ragdoll=" + (d.ragdollRequested ? "1" : "0"));
  };
  npc->onDeath.AddListener([&](NpcDamage&) { seen.push_back("listener"); });
  w.Run(0.1f);
  ASSERT_TRUE(npc->isAlive);

  NpcWorld::Shoot(*ai, "torso", 60.f, 5.f);
  EXPECT_TRUE(seen.empty());
  NpcWorld::Shoot(*ai, "torso", 60.f, 5.f);
  ASSERT_EQ(seen.size(), 2u);  // raised inside the hit, not at the next frame
  EXPECT_NE(seen[0].find("alive=1"), std::string::npos);
  EXPECT_EQ(seen[0].find("state=dead"), std::string::npos);
  EXPECT_NE(seen[0].find("ragdoll=0"), std::string::npos);
  EXPECT_EQ(seen[1], "listener");
  EXPECT_FALSE(npc->isAlive);
  EXPECT_EQ(ai->state(), NpcState::Dead);
  EXPECT_TRUE(npc->ragdollRequested);

  // Further hits, of any kind, are ignored: no second event, hit points stay where they were.
  const float hp = npc->hitPoints;
  NpcWorld::Shoot(*ai, "head", 500.f, 3.f);
  NpcWorld::Shoot(*ai, "legs", 10.f, 3.f, true);
  npc->ApplyDamage(DamageInfo{50.f});
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(npc->hitPoints, hp);
}

// Hit boxes scale the player's bullets; an NPC's shot, a blast or fire reaches the body as it is.
TEST_F(NpcDamageTest, HitLocationsScaleOnlyThePlayersBullets) {
  bk::GameObject* shooter = w.rt.CreateObject("shooter");
  shooter->tag = kPlayerTag;
  struct Case {
    const char* part;
    bool player;
    DamageCause cause;
    float expectedLoss;
  };
  const Case cases[] = {{"head", true, DamageCause::Bullet, 40.f},     {"torso", true, DamageCause::Bullet, 10.f},
                        {"legs", true, DamageCause::Bullet, 7.f},      {"head", false, DamageCause::Bullet, 10.f},
                        {"legs", false, DamageCause::Bullet, 10.f},    {"head", true, DamageCause::Explosion, 10.f},
                        {"legs", true, DamageCause::Explosion, 10.f},  {"head", true, DamageCause::Fire, 10.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + (c.player ? " player " : " npc ") + DamageCauseName(c.cause));
    NpcAi* ai = w.Npc("target", {0, 0, 0}, NpcOptions{.hitPoints = 1000.f});
    auto* npc = ai->gameObject().GetComponent<NpcDamage>();
    bk::GameObject* o = std::string(c.part) == "head" ? ai->gameObject().Find("torso/head") : ai->gameObject().Find(c.part);
    DamageInfo info;
    info.amount = 10.f;
    info.cause = c.cause;
    if (c.player) info.attacker = shooter;
    o->GetComponent<HitLocation>()->ApplyDamage(info);
    EXPECT_FLOAT_EQ(1000.f - npc->hitPoints, c.expectedLoss);
    w.rt.Destroy(&ai->gameObject());
    w.Run(0.02f);
  }
}

// A rocket going off just in front of a soldier's face: the blast reaches the body once, at
// the rocket's falloff, not multiplied by the head box it happens to be nearest.
TEST_F(NpcDamageTest, ARocketAtTheHeadDealsItsBlastNotAHeadShot) {
  bk::GameObject* shooter = w.rt.CreateObject("shooter");
  shooter->tag = kPlayerTag;
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0}, NpcOptions{.hitPoints = 1000.f});
  auto* npc = ai->gameObject().GetComponent<NpcDamage>();
  w.Run(0.05f);
  const WeaponStats rocket = StatsFor(WeaponClass::RocketLauncher);
  HitLocation& head = *ai->gameObject().Find("torso/head")->GetComponent<HitLocation>();
  const glm::vec3 centre = head.transform().position() + ai->transform().forward() * 0.4f;
  DamageInfo cause;
  cause.attacker = shooter;
  EXPECT_EQ(Detonate(w.rt, centre, BlastSpec{rocket.blastRadius, rocket.blastDamage}, cause, false), 1);
  const float k = 0.4f / rocket.blastRadius;
  const float blast = rocket.blastDamage * (1.f - k * (1.f - BlastSpec{}.minDamageFraction));
  EXPECT_NEAR(1000.f - npc->hitPoints, blast, 0.05f * blast) << "about " << blast << ", not x" << head.multiplier;
  EXPECT_FALSE(head.headShotCounted);
}

TEST_F(NpcDamageTest, BadDamageIsIgnoredAndALocationWithoutAnNpcOnlyLogs) {
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  auto* npc = ai->gameObject().GetComponent<NpcDamage>();
  npc->ApplyDamage(DamageInfo{std::numeric_limits<float>::quiet_NaN()});
  npc->ApplyDamage(DamageInfo{std::numeric_limits<float>::infinity()});
  EXPECT_EQ(npc->hitPoints, 100.f);
  EXPECT_TRUE(w.rt.log().Contains("non-finite"));

  bk::GameObject* stray = w.rt.CreateObject("strayHead");
  stray->AddComponent<bk::BoxCollider>();
  auto* loc = stray->AddComponent<HitLocation>();
  loc->headShotSound = "headshot";
  bk::GameObject* shooter = w.rt.CreateObject("shooter");
  shooter->tag = kPlayerTag;
  DamageInfo hit{30.f};
  hit.attacker = shooter;
  loc->ApplyDamage(hit);
  EXPECT_TRUE(w.rt.log().Contains("hit location 'strayHead' has no owner"));
  EXPECT_FALSE(loc->headShotCounted);
}

TEST_F(NpcDamageTest, ALimpBodyIsHandedToPhysicsAndBackWithTheGun) {
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  auto* npc = ai->gameObject().GetComponent<NpcDamage>();
  w.Run(0.2f);
  bk::Transform* torso = &ai->gameObject().Find("torso")->transform();
  const float standingY = torso->position().y;

  // Without the game's hook, the kit drops a gun item of its own.
  NpcWorld::Shoot(*ai, "torso", 200.f, 5.f);
  EXPECT_TRUE(npc->isAnimated);  // the switch happens in the next frame tick
  w.Run(0.05f);
  EXPECT_FALSE(npc->isAnimated);
  EXPECT_FALSE(ai->gameObject().GetComponent<NpcAnimator>()->enabled());
  EXPECT_FALSE(ai->gameObject().GetComponent<bk::CharacterController>()->enabled());
  for (auto& rb : npc->ragdollBodies) EXPECT_FALSE(rb->isKinematic);
  ASSERT_TRUE(npc->spawnedGunItem);
  EXPECT_FALSE(npc->heldGunModel->gameObject().activeSelf());

  w.Run(2.f);
  EXPECT_LT(torso->position().y, standingY - 0.4f);  // the body fell
  EXPECT_EQ(torso->gameObject().layer, layers::kHitLocation);  // still shot, never blocking the player

  // And back: animated bodies at their rest pose, the gun shown, the kit's item gone.
  bk::Handle<bk::GameObject> item = npc->spawnedGunItem;
  npc->ragdollRequested = false;
  w.Run(0.05f);
  EXPECT_TRUE(npc->isAnimated);
  for (auto& rb : npc->ragdollBodies) EXPECT_TRUE(rb->isKinematic);
  EXPECT_NEAR(torso->localPosition.y, 1.23f, 1e-4f);
  EXPECT_TRUE(npc->heldGunModel->gameObject().activeSelf());
  EXPECT_FALSE(npc->spawnedGunItem);
  EXPECT_FALSE(item);
}

// The limp body falls as one: however it tumbles, the legs keep their place against the torso.
TEST_F(NpcDamageTest, ALimpBodyFallsAsOneBody) {
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  w.Run(0.2f);
  bk::Transform& torso = ai->gameObject().Find("torso")->transform();
  bk::Transform& legs = ai->gameObject().Find("legs")->transform();
  const float standingY = torso.position().y;
  const glm::vec3 offset = glm::inverse(torso.rotation()) * (legs.position() - torso.position());
  NpcWorld::Shoot(*ai, "legs", 200.f, 5.f);
  for (int i = 0; i < 40; ++i) {
    w.Run(0.05f);
    const glm::vec3 now = glm::inverse(torso.rotation()) * (legs.position() - torso.position());
    ASSERT_LT(glm::distance(now, offset), 0.02f) << "the legs came apart from the torso at step " << i;
  }
  EXPECT_LT(torso.position().y, standingY - 0.3f) << "and it fell";
}

// A corpse that has come to rest sleeps whole, so lying bodies cost the simulation nothing; a
// push on one part (a blast at the legs) wakes all of it, and it still moves as one body.
TEST_F(NpcDamageTest, ARestingLimpBodySleepsWholeAndWakesWhole) {
  NpcAi* ai = w.Npc("soldier0", {0, 0, 0});
  w.Run(0.2f);
  auto* npc = ai->gameObject().GetComponent<NpcDamage>();
  NpcWorld::Shoot(*ai, "torso", 200.f, 5.f);
  w.Run(4.f);
  ASSERT_GE(npc->ragdollBodies.size(), 2u);
  for (auto& rb : npc->ragdollBodies) EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject().name << " still simulated";

  bk::Transform& torso = ai->gameObject().Find("torso")->transform();
  bk::Transform& legs = ai->gameObject().Find("legs")->transform();
  const glm::vec3 offset = glm::inverse(torso.rotation()) * (legs.position() - torso.position());
  const glm::vec3 before = torso.position();
  legs.gameObject().GetComponent<bk::Rigidbody>()->AddForce({0, 4, 3}, bk::ForceMode::VelocityChange);
  for (int i = 0; i < 10; ++i) {
    w.Run(0.05f);
    const glm::vec3 now = glm::inverse(torso.rotation()) * (legs.position() - torso.position());
    ASSERT_LT(glm::distance(now, offset), 0.02f) << "the legs came apart from the torso at step " << i;
  }
  EXPECT_GT(glm::distance(torso.position(), before), 0.05f) << "the push on the legs moved the whole body";
}

TEST_F(NpcDamageTest, TheLimpBodyHookRunsOnceAndNotWithoutTwoBodies) {
  int limp = 0;
  w.rt.Service<Hooks>().limpBodyOn = [&](NpcDamage& d) {
    ++limp;
    EXPECT_FALSE(d.ragdollBodies[0]->isKinematic);  // after the kit released the bodies
    EXPECT_TRUE(d.isAnimated);                      // before it counts as limp
  };
  NpcAi* ragdoll = w.Npc("a", {0, 0, 0});
  NpcAi* stiff = w.Npc("b", {3, 0, 0}, NpcOptions{.ragdoll = false});
  w.Run(0.1f);
  NpcWorld::Shoot(*ragdoll, "torso", 500.f, 5.f);
  NpcWorld::Shoot(*stiff, "torso", 500.f, 5.f);
  w.Run(1.f);
  EXPECT_EQ(limp, 1);
  EXPECT_FALSE(ragdoll->gameObject().GetComponent<NpcDamage>()->spawnedGunItem);  // the hook replaced the drop
  EXPECT_TRUE(stiff->gameObject().GetComponent<NpcDamage>()->isAnimated);
  EXPECT_FALSE(stiff->IsAlive());
}

}  // namespace
}  // namespace kit
