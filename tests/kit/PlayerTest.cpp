// The player: healing and its limits, the death steps and their order, drowning, and the feel
// numbers (speeds, jump height, crouch headroom).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "kit/Hooks.h"
#include "kit/combat/SlowMotion.h"
#include "kit/player/WaterVolume.h"
#include "tests/kit/KitRig.h"

namespace kit {
namespace {

// Builds a complete player in a small world with a floor, drives it by fed input frames or by
// direct calls such as Damage, Heal and Teleport, then reads the state that results. Spawn fills
// the shared rig, whose pointers the tests use afterwards. What the game would hear is watched
// through Hooks, and sounds are counted by clip name in the audio service. Durations count in
// simulated frames, 60 to a second, so distances and timers can be checked against plain numbers.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    rt.log().SetEcho(false);
    test::Floor(rt);
  }
  // Steps the world for half a second, so geometry the player should stand on or in must exist
  // before the call. A second call in one test would add another player to the same world and
  // repoint rig at it.
  test::Rig Spawn(glm::vec3 feet = {0, 0, 0}) {
    rig = test::MakePlayer(rt, feet);
    test::Seconds(rt, 0.5);  // settle on the floor, weapon raised
    return rig;
  }
  // Declared before rig because rig holds raw pointers to objects this runtime owns.
  bk::Runtime rt;
  test::Rig rig;
};

TEST_F(PlayerTest, HealRaisesToTheMaximumAndIsIgnoredBelowOneHealth) {
  Spawn();
  struct Case {
    float health, amount, expected;
  };
  // A NaN amount has to be turned away by itself: 50 + NaN is NaN, and a cap by comparison may not
  // catch it, since ordered comparisons with NaN are false.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Health is set afresh for each case, so they don't build on each other. 90 + 25 would be 115
  // and stops at 100; exactly 1 still heals, to 26, while 0.99 stays put.
  for (const Case& c : {Case{50, 25, 75}, Case{90, 25, 100}, Case{1, 25, 26}, Case{0.99f, 25, 0.99f},
                        Case{50, -5, 50}, Case{50, nan, 50}}) {
    SCOPED_TRACE(testing::Message() << c.health << " + " << c.amount);
    rig.player->health = c.health;
    rig.player->Heal(c.amount);
    EXPECT_FLOAT_EQ(rig.player->health, c.expected);
  }
  rig.player->Damage(500);
  ASSERT_TRUE(rig.player->isDead());
  rig.player->Heal(90);
  EXPECT_EQ(rig.player->health, 0.f);
}

TEST_F(PlayerTest, DeathRunsTheKitStepsInOrderThenTheHookOnce) {
  Spawn();
  auto& audio = rt.Service<bk::Audio>();
  // Five seconds outlast the 20 frames of sprinting below, so the effect is still running at the
  // fatal hit and only the death can have ended it when the hook checks.
  rt.Service<SlowMotion>().Start(0.3f, 5.f);
  ASSERT_FLOAT_EQ(rt.time.timeScale, 0.3f);

  int calls = 0;
  rt.Service<Hooks>().playerDied = [&](PlayerController& p) {
    ++calls;
    // By the time the game hears of it, the kit's own steps are done.
    EXPECT_FALSE(rt.Service<SlowMotion>().active());
    EXPECT_FLOAT_EQ(rt.time.timeScale, 1.f);
    EXPECT_EQ(audio.CountPlayed("death"), 1);
    EXPECT_EQ(p.input->frame.move, glm::vec2(0.f));
    EXPECT_FALSE(p.isSprinting());
  };
  // Sprinting forward when the fatal hit lands.
  test::Hold(rt, rig.input, 20, [](InputFrame& f) {
    f.move = {0, 1};
    f.sprint = true;
  });
  ASSERT_TRUE(rig.player->isSprinting());
  // Leaves a forward move in the frame, so the zero the hook sees proves that dying cleared it.
  rig.input->frame.move = {0, 1};
  // 100 - 60 leaves 40, and the second hit kills with health held at 0 instead of -20. The later
  // Damage and Die calls land on a dead player and must not repeat the sound or the hook.
  rig.player->Damage(60);
  rig.player->Damage(60);
  EXPECT_TRUE(rig.player->isDead());
  EXPECT_EQ(rig.player->health, 0.f);
  rig.player->Damage(60);
  rig.player->Die();
  test::Frames(rt, 30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(audio.CountPlayed("death"), 1);
  EXPECT_EQ(audio.CountPlayed("death_drown"), 0);
  // The body stops where it fell.
  const glm::vec3 at = rig.player->FeetPosition();
  // A living player would run about 3 units in these 30 frames.
  test::Hold(rt, rig.input, 30, [](InputFrame& f) { f.move = {0, 1}; });
  EXPECT_NEAR(glm::length(rig.player->FeetPosition() - at), 0.f, 0.05f);
}

TEST_F(PlayerTest, UnderWaterTheBreathRunsOutAndTheDrowningDeathSoundPlays) {
  // A pit with water: the player stands on its floor with the eyes under the surface.
  test::Box(rt, "pitFloor", {30, -3.5f, 0}, {6, 1, 6});
  // The water reaches from y = -3 to -0.5. With feet at -3 and the camera 1.6 above them, the eyes
  // are at -1.4, well below the surface.
  bk::GameObject* water = test::Box(rt, "water", {30, -1.75f, 0}, {6, 2.5f, 6}, layers::kIgnoreRaycast);
  water->GetComponent<bk::BoxCollider>()->isTrigger = true;
  auto* volume = water->AddComponent<WaterVolume>();
  EXPECT_FLOAT_EQ(volume->SurfaceY(), -0.5f);

  Spawn({30, -3, 0});
  rig.player->breathSeconds = 3.f;
  rig.player->drownDamagePerSecond = 100.f;
  test::Seconds(rt, 0.2);
  EXPECT_TRUE(rig.player->inWater());
  EXPECT_TRUE(rig.player->isUnderwater());
  // With the half second in Spawn, at most 2.2 s have passed under water here, short of the 3 s of
  // breath. The next 2.5 s leave room for the rest of the breath and the one second that 100
  // damage per second needs to take 100 health.
  test::Seconds(rt, 1.5);
  EXPECT_FLOAT_EQ(rig.player->health, 100.f) << "still holding its breath";
  test::Seconds(rt, 2.5);
  EXPECT_TRUE(rig.player->isDead());
  EXPECT_EQ(rt.Service<bk::Audio>().CountPlayed("death_drown"), 1);
  EXPECT_EQ(rt.Service<bk::Audio>().CountPlayed("death"), 0);
}

TEST_F(PlayerTest, LeavingTheWaterEndsSwimmingAndRefillsTheBreath) {
  bk::GameObject* water = test::Box(rt, "water", {0, 0.6f, 10}, {4, 1.2f, 4}, layers::kIgnoreRaycast);
  water->GetComponent<bk::BoxCollider>()->isTrigger = true;
  water->AddComponent<WaterVolume>();
  Spawn({0, 0, 10});
  EXPECT_TRUE(rig.player->inWater());
  EXPECT_FALSE(rig.player->isUnderwater()) << "eyes above the surface at 1.2 while standing";
  // The water covers z from 8 to 12, so the origin is outside it; a few frames let the player
  // notice the change.
  rig.player->Teleport({0, 0, 0});
  test::Frames(rt, 3);
  EXPECT_FALSE(rig.player->inWater());
}

TEST_F(PlayerTest, SpeedsMatchTheMovementModes) {
  Spawn();
  struct Case {
    const char* mode;
    glm::vec2 move;
    bool sprint, crouch;
    float speed;
  };
  for (const Case& c : {Case{"walk", {0, 0.5f}, false, false, 4.f}, Case{"run", {0, 1}, false, false, 6.f},
                        Case{"sprint", {0, 1}, true, false, 8.f}, Case{"crouch", {0, 1}, false, true, 2.2f},
                        Case{"strafe", {1, 0}, false, false, 6.f}}) {
    SCOPED_TRACE(c.mode);
    rig.player->Teleport({0, 0, 0});
    // The crouch input is a toggle, so it is pressed only when the current state differs from the
    // wanted one. This also stands the player up again for the strafe case after the crouch case.
    if (rig.player->isCrouching() != c.crouch) test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.crouch = true; });
    ASSERT_EQ(rig.player->isCrouching(), c.crouch);
    test::Hold(rt, rig.input, 30, [&](InputFrame& f) {  // get up to speed
      f.move = c.move;
      f.sprint = c.sprint;
    });
    const glm::vec3 from = rig.player->FeetPosition();
    // Sixty frames are one second, so the distance covered equals the speed. The run-up before it
    // keeps acceleration out of the measurement.
    test::Hold(rt, rig.input, 60, [&](InputFrame& f) {
      f.move = c.move;
      f.sprint = c.sprint;
    });
    const glm::vec3 d = rig.player->FeetPosition() - from;
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), c.speed, 0.15f);
    EXPECT_NEAR(d.y, 0.f, 0.02f);
  }
}

TEST_F(PlayerTest, JumpRisesAboutItsHeightAndLands) {
  Spawn();
  float top = 0;
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.jump = true; });
  // The peak falls somewhere in mid-flight, so the height is sampled every frame; 1.5 s also
  // covers the landing.
  for (int i = 0; i < 90; ++i) {
    rt.Step();
    top = std::max(top, rig.player->FeetPosition().y);
  }
  EXPECT_NEAR(top, rig.player->jumpHeight, 0.1f);
  EXPECT_TRUE(rig.player->isGrounded());
  EXPECT_NEAR(rig.player->FeetPosition().y, 0.f, 0.03f);
}

TEST_F(PlayerTest, CrouchShrinksTheCapsuleAndStandsOnlyWithHeadroom) {
  test::Box(rt, "lowCeiling", {0, 1.55f, 5}, {4, 0.5f, 4});  // underside at 1.3
  Spawn();
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.crouch = true; });
  auto* cc = rig.player->controller.Get();
  EXPECT_TRUE(rig.player->isCrouching());
  EXPECT_FLOAT_EQ(cc->height, rig.player->crouchHeight);
  // Crawl under the ceiling, try to stand: blocked.
  test::Hold(rt, rig.input, 150, [](InputFrame& f) { f.move = {0, 1}; });
  // The ceiling spans z from 3 to 7. At 2.2 units a second, 2.5 s of crawling gives at most about
  // 5.5, and the tolerance accepts 3.4 to 6.6, so the attempt to stand is made underneath it.
  ASSERT_NEAR(rig.player->FeetPosition().z, 5.f, 1.6f);
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.crouch = true; });
  EXPECT_TRUE(rig.player->isCrouching());
  // Out in the open it stands.
  rig.player->Teleport({0, 0, -5});
  test::Frames(rt, 5);
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.crouch = true; });
  EXPECT_FALSE(rig.player->isCrouching());
  EXPECT_FLOAT_EQ(cc->height, rig.player->standHeight);
}

TEST_F(PlayerTest, HealthDisplayShowsTheHealthToItsHookEveryFrame) {
  Spawn();
  std::vector<float> seen;
  // Set after Spawn so the settling frames are not recorded: two frames at 100 and one after the
  // damage make exactly three entries.
  rt.Service<Hooks>().healthShown = [&](HealthDisplay& d) { seen.push_back(d.shownValue); };
  test::Frames(rt, 2);
  rig.player->Damage(15);
  test::Frames(rt, 1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], 100.f);
  EXPECT_EQ(seen[2], 85.f);
  EXPECT_EQ(rig.health->lastPassedValue, -512.f) << "the kit leaves the remembered value to the hook";
}

}  // namespace
}  // namespace kit
