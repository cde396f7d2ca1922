// Explosives and blasts: hit points counted down by float damage, one blast per explosive,
// radius damage once per target with falloff, chain reactions, pushed crates; slow motion.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "kit/combat/Explosion.h"
#include "kit/combat/Explosive.h"
#include "kit/combat/HitLocation.h"
#include "kit/combat/SlowMotion.h"
#include "tests/kit/KitRig.h"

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
    // The parent stands at the origin, so attaching the part does not move it, and all three parts
    // lead to the same damage recorder.
    part->SetParent(&near->gameObject());
    part->AddComponent<HitLocation>()->multiplier = 3.f;
  }
  auto* far = test::Dummy(rt, "far", {5, 0.5f, 0}, glm::vec3(0.4f));
  auto* outside = test::Dummy(rt, "outside", {9, 0.5f, 0}, glm::vec3(0.4f));
  // At 1 unit this is the closest target of all, so only its layer can keep it from being hurt.
  auto* hidden = test::Dummy(rt, "ignoredLayer", {1, 0.5f, 0}, glm::vec3(0.4f), layers::kNpc);
  rt.Step();

  BlastSpec blast{6.f, 100.f, 0.2f, 0.f};
  DamageInfo cause;
  cause.playerHit = true;
  // Two targets are counted, not four boxes: the three parts of the near body count as one.
  EXPECT_EQ(Detonate(rt, {0, 0.5f, 0}, blast, cause, false), 2);
  ASSERT_EQ(near->hits.size(), 1u);
  ASSERT_EQ(far->hits.size(), 1u);
  EXPECT_TRUE(outside->hits.empty());
  EXPECT_TRUE(hidden->hits.empty());
  EXPECT_TRUE(near->hits[0].explosion);
  EXPECT_TRUE(near->hits[0].playerHit);
  // The nearest box (at the blast's height) took it, times its multiplier: 100 x (1 - 2/6 x 0.8) x 3.
  EXPECT_NEAR(near->hits[0].amount, 100.f * (1.f - 2.f / 6.f * 0.8f) * 3.f, 0.5f);
  // This gives about 33.3, and the near box above gives 220. Distance runs to the centre of the
  // box: its near face at 1.8 units would give 228, outside the tolerance.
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
  // The barrels and the crate get half a second to settle, so that movement seen later comes from
  // the blast.
  test::Seconds(rt, 0.5);

  DamageInfo shot;
  shot.amount = 200;
  shot.playerHit = true;
  first->ApplyDamage(shot);
  rt.Step();
  EXPECT_EQ(rt.FindObject("barrel0"), nullptr);
  EXPECT_NE(rt.FindObject("barrel1"), nullptr) << "the next one waits its chain delay";
  test::Seconds(rt, 0.5);
  EXPECT_EQ(rt.FindObject("barrel1"), nullptr);
  EXPECT_EQ(rt.FindObject("barrel2"), nullptr);
  // It stands 26 units from the nearest barrel in the chain, so the chain must end before it.
  EXPECT_NE(rt.FindObject("farBarrel"), nullptr);
  EXPECT_LT(crate->transform().position().x, -2.2f) << "thrown away from the blast";
}

TEST_F(ExplosiveTest, SlowMotionLastsItsRealTimeAndNeverUndoesAPause) {
  auto& slow = rt.Service<SlowMotion>();
  slow.Start(0.3f, 1.f);
  EXPECT_FLOAT_EQ(rt.time.timeScale, 0.3f);
  // The duration counts real time: 59 frames at 60 per second are just under 1 s, and two more
  // pass it. Counted in slowed time, 61 frames would be only about 0.3 s and the effect would
  // still be running.
  test::Frames(rt, 59);
  EXPECT_TRUE(slow.active());
  test::Frames(rt, 2);
  EXPECT_FALSE(slow.active());
  EXPECT_FLOAT_EQ(rt.time.timeScale, 1.f);

  slow.Start(0.3f, 1.f);
  rt.SetTimeScale(0.f);  // the game pauses during the effect
  test::Frames(rt, 120);
  EXPECT_FALSE(slow.active());
  // The effect has run out, but the scale was changed by someone else in the meantime, so it is
  // not put back to 1.
  EXPECT_FLOAT_EQ(rt.time.timeScale, 0.f);
  slow.Start(0.3f, 1.f);
  EXPECT_FALSE(slow.active()) << "a paused game is not slowed";

  rt.SetTimeScale(1.f);
  slow.Start(0.5f, 10.f);
  // Off ends the effect long before its 10 seconds and restores normal speed at once.
  slow.Off();
  EXPECT_FLOAT_EQ(rt.time.timeScale, 1.f);
  // A negative scale is refused and the effect never becomes active.
  slow.Start(-1.f, 1.f);
  EXPECT_FALSE(slow.active());
}

}  // namespace
}  // namespace kit
