// The look camera: the default start facing, the start hook, sensitivity and pitch limits.
#include <gtest/gtest.h>

#include "kit/Hooks.h"
#include "tests/kit/KitRig.h"

namespace kit {
namespace {

// Steps a look camera through its start, input, recoil and timed turns, and compares its yaw and
// pitch with the direction it really faces. The first test hangs a bare camera under a tilted
// body; the others use the complete player from the test rig. Angles are read only after a step,
// because the start facing and the fed input are applied while the runtime runs.
glm::vec3 Forward(const LookCamera& l) { return l.transform().forward(); }

TEST(LookCameraTest, StartsFacingItsParentsYawAndPitchWithoutRoll) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* body = rt.CreateObject("body");
  body->transform().SetLocalEulerAngles({10.f, 30.f, 20.f});  // pitch, yaw, roll
  bk::GameObject* cam = rt.CreateObject("cam", body);
  auto* look = cam->AddComponent<LookCamera>();
  rt.Step();
  EXPECT_NEAR(look->yaw(), 30.f, 0.01f);
  EXPECT_NEAR(look->pitch(), 10.f, 0.01f);
  const glm::vec2 yp = math::YawPitchOf(look->startRotation);
  EXPECT_NEAR(yp.x, 30.f, 0.01f);
  EXPECT_NEAR(yp.y, 10.f, 0.01f);
  // No roll: the camera's right stays level.
  EXPECT_NEAR(cam->transform().right().y, 0.f, 1e-4f);
  // Positive pitch looks down, so 10 degrees gives a forward y of -sin(10°), about -0.17.
  EXPECT_NEAR(Forward(*look).y, -std::sin(glm::radians(10.f)), 1e-4f);
}

TEST(LookCameraTest, TheStartHookDecidesFacingAndSensitivity) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  int calls = 0;
  // Installed before the player is built, so it is in place when the camera starts.
  rt.Service<Hooks>().lookStart = [&](LookCamera& l) {
    ++calls;
    l.startRotation = math::FromYawPitch(-90.f, 0.f);
    l.sensitivity = 5.f;
    l.workingSensitivity = 5.f;
  };
  test::Rig rig = test::MakePlayer(rt, {0, 0, 0});
  rt.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(rig.look->yaw(), -90.f, 0.01f);
  EXPECT_NEAR(rig.root()->transform().forward().x, -1.f, 1e-4f) << "the body turns with the yaw";
  // One look-axis unit at sensitivity 5 turns 5 degrees.
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.look = {1.f, 0.f}; });
  EXPECT_NEAR(rig.look->yaw(), -85.f, 0.01f);
}

TEST(LookCameraTest, PitchStaysWithinItsLimitsAndRecoilSettles) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  test::Rig rig = test::MakePlayer(rt, {0, 0, 0});
  rt.Step();
  // Looking up lowers the pitch, so a large upward input ends at minPitch and a downward one at
  // maxPitch.
  test::Hold(rt, rig.input, 10, [](InputFrame& f) { f.look = {0.f, 100.f}; });  // hard up
  EXPECT_FLOAT_EQ(rig.look->pitch(), rig.look->minPitch);
  test::Hold(rt, rig.input, 10, [](InputFrame& f) { f.look = {0.f, -100.f}; });
  EXPECT_FLOAT_EQ(rig.look->pitch(), rig.look->maxPitch);
  // Brings the view back to level from the lower limit, so that the kick below is measured from 0.
  rig.look->SetLook(0, 0);
  rig.look->AddRecoil(4.f, 0.f);
  rt.Step();
  EXPECT_GT(Forward(*rig.look).y, 0.05f) << "kicked up";
  test::Frames(rt, 60);
  EXPECT_NEAR(Forward(*rig.look).y, 0.f, 1e-3f) << "settled back";
  // Recoil moves the view but is not added to the pitch, so the pitch reads exactly 0 afterwards.
  EXPECT_FLOAT_EQ(rig.look->pitch(), 0.f);
}

TEST(LookCameraTest, AKitTurnCountsAsRotatingUntilItEnds) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  test::Rig rig = test::MakePlayer(rt, {0, 0, 0});
  rt.Step();
  rig.look->TurnTo(350.f, 0.f, 0.5f);  // the short way: 10 degrees left
  EXPECT_TRUE(rig.look->isRotating());
  // 15 frames are half of the 0.5 s turn, so the yaw must lie between 0 and -10.
  test::Frames(rt, 15);
  EXPECT_LT(rig.look->yaw(), 0.f);
  EXPECT_GT(rig.look->yaw(), -10.f);
  test::Frames(rt, 20);
  EXPECT_FALSE(rig.look->isRotating());
  // 35 frames, about 0.58 s, complete the turn. The yaw stays continuous and reads -10, not the
  // 350 that was asked for.
  EXPECT_NEAR(rig.look->yaw(), -10.f, 0.01f);
}

}  // namespace
}  // namespace kit
