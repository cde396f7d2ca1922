// Explosives and blasts: hit points counted down by float damage, one blast per explosive,
// radius damage once per target with falloff and never through walls, chain reactions,
// pushed crates; slow motion.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "kit/combat/Explosion.h"
#include "kit/combat/Explosive.h"
#include "kit/combat/HitLocation.h"
#include "kit/combat/PracticeTarget.h"
#include "kit/combat/SlowMotion.h"
#include "tests/kit/KitRig.h"
#include "engine/scene/TimeScaleOwner.h"

namespace kit {
namespace {

// Exercises explosives from the hit that sets them off to what their blast does to targets,
// neighbours and loose crates, and then the slow motion service. Damage counts down an explosive's
// hit points, and at zero it goes off and is removed at a later step. Detonate is also called
// directly to check reach, falloff and layers without a barrel. Tests that depend on time advance
// the runtime frame by frame.
class ExplosiveTest : public ::testing::Test {
 protected:
  ExplosiveTest() {
    rt.log().SetEcho(false);
    test::Floor(rt);
  }
  Explosive* Barrel(const std::string& name, glm::vec3 at, float hitPoints = 100.f) {
    // The box is 1 high, so lifting its centre by 0.5 stands it on the floor at the given point.
    bk::GameObject* o = test::Box(rt, name, at + glm::vec3(0, 0.5f, 0), {0.6f, 1.f, 0.6f}, layers::kExplosive);
    auto* e = o->AddComponent<Explosive>();
    e->hitPoints = hitPoints;
    e->blastOffset = glm::vec3(0.f);
    return e;
  }
  bk::Runtime rt;
};

TEST_F(ExplosiveTest, GoesOffOnceWhenItsHitPointsReachZero) {
  struct Case {
    float hitPoints;
    std::vector<float> hits;
    bool goesOff;
  };
  // 99.5 against 100 leaves 0.5 hit points and must not go off, which would fail if damage were
  // rounded to whole numbers. In the fourth case 150 - 100 - 100 passes below zero, which counts
  // the same as reaching it.
  for (const Case& c : {Case{100, {60, 40}, true}, Case{100, {99.5f}, false}, Case{150, {100}, false},
                        Case{150, {100, 100}, true}, Case{0.5f, {0.5f}, true}}) {
    SCOPED_TRACE(testing::Message() << c.hitPoints << " hit points");
    bk::Runtime local;
    local.log().SetEcho(false);
    bk::GameObject* o = local.CreateObject("barrel");
    auto* e = o->AddComponent<Explosive>();
    e->hitPoints = c.hitPoints;
    int blasts = 0;
    e->onExploded.AddListener([&] { ++blasts; });
    for (float h : c.hits) e->ApplyDamage(h);
    if (!c.goesOff) {
      EXPECT_EQ(blasts, 0);
      EXPECT_FALSE(e->exploded());
      continue;
    }
    // The explosive is still there to be hit because it is removed only during the step below.
    e->ApplyDamage(500.f);  // a further hit after it went off changes nothing
    EXPECT_EQ(blasts, 1);
    local.Step();
    EXPECT_EQ(local.FindObject("barrel"), nullptr);
  }
}

TEST_F(ExplosiveTest, ABlastHurtsEachTargetOnceThroughItsNearestPartWithFalloff) {
  // A body with three hit boxes 2 units away, another 5 units away, one out of reach.
  auto* near = rt.CreateObject("near")->AddComponent<test::DamageLog>();
  for (float y : {0.5f, 1.2f, 1.8f}) {
    bk::GameObject* part = test::Box(rt, "part", {2, y, 0}, glm::vec3(0.4f), layers::kHitLocation);
    part->SetParent(&near->gameObject());
    part->AddComponent<HitLocation>()->multiplier = 3.f;
  }
  auto* far = test::Dummy(rt, "far", {5, 0.5f, 0}, glm::vec3(0.4f));
  auto* outside = test::Dummy(rt, "outside", {9, 0.5f, 0}, glm::vec3(0.4f));
  auto* hidden = test::Dummy(rt, "ignoredLayer", {1, 0.5f, 0}, glm::vec3(0.4f), layers::kNpc);
  rt.Step();

  bk::GameObject* thrower = rt.CreateObject("Player");
  thrower->tag = kPlayerTag;
  BlastSpec blast{6.f, 100.f, 0.2f, 0.f};
  DamageInfo cause;
  cause.attacker = thrower;
  EXPECT_EQ(Detonate(rt, {0, 0.5f, 0}, blast, cause, false), 2);
  ASSERT_EQ(near->hits.size(), 1u);
  ASSERT_EQ(far->hits.size(), 1u);
  EXPECT_TRUE(outside->hits.empty());
  EXPECT_TRUE(hidden->hits.empty());
  EXPECT_EQ(near->hits[0].cause, DamageCause::Explosion);
  EXPECT_TRUE(near->hits[0].ByPlayer());
  // The nearest box (at the blast's height) took it, and a blast is not scaled by the box's
  // multiplier: 100 x (1 - 2/6 x 0.8).
  EXPECT_NEAR(near->hits[0].amount, 100.f * (1.f - 2.f / 6.f * 0.8f), 0.5f);
  EXPECT_NEAR(far->hits[0].amount, 100.f * (1.f - 5.f / 6.f * 0.8f), 0.5f);
  EXPECT_GT(far->hits[0].direction.x, 0.9f);
}

TEST_F(ExplosiveTest, BarrelsSetEachOtherOffInTurnAndPushCrates) {
  Explosive* first = Barrel("barrel0", {0, 0, 0});
  Barrel("barrel1", {2, 0, 0});
  Barrel("barrel2", {4, 0, 0});
  Barrel("farBarrel", {30, 0, 0});
  bk::GameObject* crate = test::Box(rt, "crate", {-2, 0.4f, 0}, glm::vec3(0.8f));
  crate->AddComponent<bk::Rigidbody>()->mass = 10.f;
  test::Seconds(rt, 0.5);

  DamageInfo shot;
  shot.amount = 200;
  first->ApplyDamage(shot);
  rt.Step();
  EXPECT_EQ(rt.FindObject("barrel0"), nullptr);
  EXPECT_NE(rt.FindObject("barrel1"), nullptr) << "the next one waits its chain delay";
  test::Seconds(rt, 0.5);
  EXPECT_EQ(rt.FindObject("barrel1"), nullptr);
  EXPECT_EQ(rt.FindObject("barrel2"), nullptr);
  EXPECT_NE(rt.FindObject("farBarrel"), nullptr);
  EXPECT_LT(crate->transform().position().x, -2.2f) << "thrown away from the blast";
}

// Level geometry between the centre and a body shields it; a body with any part in clear line
// is reached through that part; loose bodies behind a wall stay where they are.
TEST_F(ExplosiveTest, WallsShieldFromABlast) {
  // A wall 3 high, 1 thick and 4 long across x = 2; targets 3.5 units either side of the centre.
  test::Box(rt, "wall", {2, 1.5f, 0}, {1, 3, 4});
  struct Target {
    const char* name;
    glm::vec3 at;
    bool reached;
  };
  const Target targets[] = {{"open", {-3.5f, 1, 0}, true}, {"behindWall", {3.5f, 1, 0}, false},
                            {"pastTheWallsEnd", {3.5f, 1, 6}, true}};
  std::vector<test::DamageLog*> logs;
  for (const Target& t : targets) logs.push_back(test::Dummy(rt, t.name, t.at, glm::vec3(0.6f)));
  // A soldier behind low cover: legs hidden, head showing over it.
  test::Box(rt, "cover", {0, 0.55f, -2}, {4, 1.1f, 0.5f});
  auto* crouched = rt.CreateObject("crouched")->AddComponent<test::DamageLog>();
  for (float y : {0.4f, 1.6f}) {
    bk::GameObject* part = test::Box(rt, "part", {0, y, -3}, glm::vec3(0.4f), layers::kHitLocation);
    part->SetParent(&crouched->gameObject());
    part->AddComponent<HitLocation>();
  }
  bk::GameObject* crate = test::Box(rt, "crate", {3.5f, 0.4f, -1}, glm::vec3(0.8f));
  crate->AddComponent<bk::Rigidbody>()->mass = 10.f;
  test::Seconds(rt, 0.5);

  BlastSpec blast{8.f, 100.f, 0.2f, 9.f};
  EXPECT_EQ(Detonate(rt, {0, 1, 0}, blast, DamageInfo{}, false), 3);
  for (size_t i = 0; i < logs.size(); ++i)
    EXPECT_EQ(logs[i]->hits.size(), targets[i].reached ? 1u : 0u) << targets[i].name;
  ASSERT_EQ(crouched->hits.size(), 1u);
  EXPECT_GT(crouched->hits[0].point.y, 1.f) << "reached through its head, over the cover";
  test::Frames(rt, 10);
  EXPECT_NEAR(crate->transform().position().x, 3.5f, 0.05f) << "the wall held the push back too";
}

// A taker whose own body collides with the world and carries hit boxes (a practice target on
// its post) is one entry: one blast, one hit, and its own post does not shield it.
TEST_F(ExplosiveTest, ABlastHitsATargetOnceWhateverNumberOfItsPartsItReaches) {
  bk::GameObject* root = test::Box(rt, "target0", {0, 1, 3}, {0.3f, 2, 0.3f});
  auto* target = root->AddComponent<PracticeTarget>();
  for (float y : {0.6f, 1.2f, 1.8f}) {
    bk::GameObject* box = test::Box(rt, "box", {0, y, 2.8f}, {0.8f, 0.5f, 0.1f}, layers::kHitLocation);
    box->SetParent(root);
    box->AddComponent<HitLocation>()->multiplier = 2.f;
  }
  rt.Step();
  EXPECT_EQ(Detonate(rt, {0, 1, 0}, BlastSpec{6.f, 40.f, 0.2f, 0.f}, DamageInfo{}, false), 1);
  EXPECT_EQ(target->hits, 1);
  EXPECT_LT(target->totalDamage, 40.f);
}

TEST_F(ExplosiveTest, SlowMotionLastsItsRealTimeAndNeverUndoesAPause) {
  auto& slow = rt.Service<SlowMotion>();
  slow.Start(0.3f, 1.f);
  EXPECT_FLOAT_EQ(rt.time.timeScale, 0.3f);
  test::Frames(rt, 59);
  EXPECT_TRUE(slow.active());
  test::Frames(rt, 2);
  EXPECT_FALSE(slow.active());
  EXPECT_FLOAT_EQ(rt.time.timeScale, 1.f);

  slow.Start(0.3f, 1.f);
  rt.Service<bk::TimeScaleOwner>().Request("test", 0.f);  // the game pauses during the effect
  test::Frames(rt, 120);
  EXPECT_FALSE(slow.active());
  EXPECT_FLOAT_EQ(rt.time.timeScale, 0.f);
  slow.Start(0.3f, 1.f);
  EXPECT_FALSE(slow.active()) << "a paused game is not slowed";

  rt.Service<bk::TimeScaleOwner>().Request("test", 1.f);
  slow.Start(0.5f, 10.f);
  slow.Off();
  EXPECT_FLOAT_EQ(rt.time.timeScale, 1.f);
  slow.Start(-1.f, 1.f);
  EXPECT_FALSE(slow.active());
}

}  // namespace
}  // namespace kit
