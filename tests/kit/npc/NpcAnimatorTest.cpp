// The box figures' limbs: strides widen from a walk to a run, an aiming figure holds its gun
// arm level, and a hit tips the chest back before it recovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/npc/NpcAnimator.h"
#include "tests/support/TestSupport.h"

namespace kit {
namespace {

struct Figure {
  bk::GameObject* root;
  NpcAnimator* anim;
  bk::Transform *chest, *hipL, *shoulderR;
};

Figure MakeFigure(bk::Runtime& rt) {
  Figure f;
  f.root = rt.CreateObject("figure");
  auto pivot = [&](const char* name) { return &rt.CreateObject(name, f.root)->transform(); };
  f.chest = pivot("chest");
  f.hipL = pivot("hipL");
  bk::Transform* hipR = pivot("hipR");
  bk::Transform* shoulderL = pivot("shoulderL");
  f.shoulderR = pivot("shoulderR");
  f.anim = f.root->AddComponent<NpcAnimator>();
  f.anim->chest = f.chest;
  f.anim->hipL = f.hipL;
  f.anim->hipR = hipR;
  f.anim->shoulderL = shoulderL;
  f.anim->shoulderR = f.shoulderR;
  return f;
}

// Pitch of a pivot about its X axis, degrees (positive tips forward / swings back).
float Pitch(const bk::Transform* t) {
  const glm::vec3 fwd = t->localRotation * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(-fwd.y, fwd.z));
}

struct Gait {
  float stride;  // widest leg swing seen, degrees
};
Gait Move(float speed, bool aiming) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  Figure f = MakeFigure(rt);
  f.anim->aiming = aiming;
  Gait g{0.f};
  for (int i = 0; i < 120; ++i) {
    f.root->transform().localPosition.z += speed / 60.f;
    bk::test::RunFrames(rt, 1);
    if (i > 30) g.stride = std::max(g.stride, std::abs(Pitch(f.hipL)));
  }
  return g;
}

TEST(NpcAnimator, StridesWidenFromStandToWalkToRun) {
  const Gait stand = Move(0.f, false), walk = Move(2.f, false), run = Move(5.5f, false);
  EXPECT_LT(stand.stride, 1.f) << "standing still, the legs stay put";
  EXPECT_GT(walk.stride, 15.f);
  EXPECT_GT(run.stride, walk.stride * 1.3f);
}

TEST(NpcAnimator, AimingHoldsTheGunArmLevelAndAHitTipsTheChestBack) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  Figure f = MakeFigure(rt);
  f.anim->aiming = true;
  bk::test::RunFrames(rt, 60);
  EXPECT_NEAR(Pitch(f.shoulderR), -85.f, 1.f) << "the gun arm raised to level";
  const float upright = Pitch(f.chest);
  f.anim->Flinch();
  bk::test::RunFrames(rt, 1);
  EXPECT_LT(Pitch(f.chest), upright - 10.f) << "tipped back by the hit";
  bk::test::RunFrames(rt, 30);
  EXPECT_NEAR(Pitch(f.chest), upright, 0.5f) << "and recovered";
}

}  // namespace
}  // namespace kit
