// Rigid bodies: falling and settling, time scale, forces, kinematic sync, compounds, settings
// changed at run time.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "engine/scene/TimeScaleOwner.h"

namespace bk {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  RigidbodyTest() { rt.log().SetEcho(false); }
  PhysicsWorld& physics() { return rt.Service<PhysicsWorld>(); }
  Rigidbody* DynamicBox(const glm::vec3& pos, const std::string& name = "Box") {
    return test::StaticBox(rt, name, pos, {1, 1, 1})->AddComponent<Rigidbody>();
  }
  Runtime rt;
};

TEST_F(RigidbodyTest, ABoxFallsAndSettlesOnTheFloor) {
  test::Floor(rt);
  Rigidbody* box = DynamicBox({0, 3, 0});
  rt.Step();
  rt.Step();
  EXPECT_LT(box->transform().position().y, 3.f);  // the pose is written back to the Transform
  test::Run(rt, 4.f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(box->velocity()), 0.05f);
  EXPECT_TRUE(box->IsSleeping());
}

// Bodies of one collision family pass through each other and still land on the floor; a
// family given to a resting stack drops the contact it had at once.
TEST_F(RigidbodyTest, BodiesOfOneCollisionFamilyPassThroughEachOther) {
  test::Floor(rt);
  Rigidbody* a = DynamicBox({0, 0.5f, 0}, "A");
  Rigidbody* b = DynamicBox({0, 1.6f, 0}, "B");
  test::Run(rt, 2.f);
  ASSERT_NEAR(b->transform().position().y, 1.5f, 0.05f) << "no family: B rests on A";
  a->collisionFamily = b->collisionFamily = 7;
  b->WakeUp();
  test::Run(rt, 2.f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f) << "one family: B fell through A to the floor";
  EXPECT_NEAR(a->transform().position().y, 0.5f, 0.05f);
  b->collisionFamily = 8;
  Rigidbody* c = DynamicBox({3, 0.5f, 0}, "C");
  c->collisionFamily = 8;
  Rigidbody* d = DynamicBox({3, 1.6f, 0}, "D");
  test::Run(rt, 2.f);
  EXPECT_NEAR(d->transform().position().y, 1.5f, 0.05f) << "family 0 meets every body";
}

TEST_F(RigidbodyTest, TimeScaleFreezesAndSlowsTheFall) {
  // Free fall for 30 frames: d = g t² / 2 with t scaled.
  struct Case {
    float scale;
    float drop;
  };
  for (const Case c : {Case{1.f, 0.5f * 9.81f * 0.25f}, Case{0.5f, 0.5f * 9.81f * 0.0625f}, Case{0.f, 0.f}}) {
    Runtime r;
    r.log().SetEcho(false);
    auto* box = test::StaticBox(r, "Box", {0, 10, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    r.Service<bk::TimeScaleOwner>().Request("test", c.scale);
    test::Run(r, 0.5f);
    EXPECT_NEAR(10.f - box->transform().position().y, c.drop, 0.05f) << "scale " << c.scale;
    if (c.scale == 0.f) {
      EXPECT_EQ(box->velocity(), glm::vec3(0.f));
    }
  }
}

TEST_F(RigidbodyTest, ForcesAndImpulsesFollowTheirModes) {
  struct Case {
    ForceMode mode;
    glm::vec3 push;
    glm::vec3 velocityAfterOneFrame;  // mass 2, one 1/60 s step
  };
  const Case cases[] = {
      {ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},
      {ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},
      {ForceMode::Force, {120, 0, 0}, {1, 0, 0}},
      {ForceMode::Acceleration, {60, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = DynamicBox({0, 0, 0});
    rb->mass = 2.f;
    rb->useGravity = false;
    rt.Step();
    rb->AddForce(c.push, c.mode);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f));  // queued until the step
    rt.Step();
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneFrame.x, 1e-3f) << static_cast<int>(c.mode);
    rt.Step();  // a force lasts one step only
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneFrame.x, 1e-3f) << static_cast<int>(c.mode);
    rt.Destroy(&rb->gameObject());
    rt.Step();
  }
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndCarryWhatRestsOnThem) {
  GameObject* lift = test::StaticBox(rt, "Lift", {0, 0, 0}, {4, 0.5f, 4});
  lift->AddComponent<Rigidbody>()->isKinematic = true;
  Rigidbody* crate = DynamicBox({0, 1, 0}, "Crate");
  test::Run(rt, 2.f);
  const float rest = crate->transform().position().y;
  EXPECT_NEAR(rest, 0.75f, 0.03f);
  for (int i = 0; i < 60; ++i) {  // rise 1 unit over a second
    lift->transform().localPosition.y += 1.f / 60.f;
    rt.Step();
  }
  test::Run(rt, 0.5f);
  EXPECT_NEAR(crate->transform().position().y, rest + 1.f, 0.05f);
  EXPECT_NEAR(physics().Raycast({0, 5, 0}, {0, -1, 0})->point.y, rest + 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMakeOneBody) {
  test::Floor(rt);
  GameObject* body = rt.CreateObject("Ragdoll");
  body->transform().localPosition = {0, 3, 0};
  auto* rb = body->AddComponent<Rigidbody>();
  body->AddComponent<SphereCollider>(0.5f);
  test::StaticBox(rt, "Leg", {0, -1, 0}, {2, 1, 2}, 0, body);
  rt.Step();
  EXPECT_EQ(physics().ColliderCount(), 3u);
  EXPECT_EQ(physics().BodyCount(), 2u);  // floor + ragdoll
  test::Run(rt, 4.f);
  // Rests on its leg: the leg's bottom (1.5 below the root) on the floor.
  EXPECT_NEAR(body->transform().position().y, 1.5f, 0.05f);
  EXPECT_EQ(body->Find("Leg")->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

// Ragdoll pieces are Rigidbodies nested in one hierarchy: a child piece moves by its own
// simulation, not also by its parent's.
TEST_F(RigidbodyTest, NestedBodiesMoveOnTheirOwn) {
  test::Floor(rt);
  Rigidbody* hips = DynamicBox({0, 5, 0}, "Hips");
  GameObject* leg = test::StaticBox(rt, "Leg", {3, 0, 0}, {1, 1, 1}, 0, &hips->gameObject());
  auto* legBody = leg->AddComponent<Rigidbody>();
  test::Run(rt, 0.5f);
  EXPECT_NEAR(leg->transform().position().y, hips->transform().position().y, 1e-3f);
  EXPECT_NEAR(legBody->velocity().y, hips->velocity().y, 1e-3f);
  test::Run(rt, 3.f);
  EXPECT_NEAR(hips->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(leg->transform().position().x, 3.f, 0.02f);
}

TEST_F(RigidbodyTest, SettingsChangedAtRunTimeTakeEffect) {
  test::Floor(rt);
  Rigidbody* rb = DynamicBox({0, 5, 0});
  rb->isKinematic = true;  // held in the air, like an NPC before it goes limp
  test::Run(rt, 1.f);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 5.f);
  rb->isKinematic = false;
  test::Run(rt, 3.f);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);

  // Teleporting a dynamic body by its Transform moves it.
  rb->transform().localPosition = {10, 5, 0};
  rt.Step();
  EXPECT_NEAR(rb->transform().position().x, 10.f, 1e-3f);
  EXPECT_LT(rb->transform().position().y, 5.f);

  // A bad mass is reported once and replaced.
  rb->mass = -3.f;
  test::Run(rt, 0.5f);
  EXPECT_TRUE(rt.log().Contains("has mass"));
}

TEST_F(RigidbodyTest, ExplosionPushesNearBodiesAwayAndLeavesFarOnesAlone) {
  Rigidbody* near = DynamicBox({2, 0, 0}, "Near");
  Rigidbody* far = DynamicBox({20, 0, 0}, "Far");
  near->useGravity = far->useGravity = false;
  rt.Step();
  for (Collider* c : physics().OverlapSphere({0, 0, 0}, 5.f))
    if (Rigidbody* rb = c->attachedRigidbody()) rb->AddExplosionForce(10.f, {0, 0, 0}, 5.f, 0.f, ForceMode::Impulse);
  far->AddExplosionForce(10.f, {0, 0, 0}, 5.f, 0.f, ForceMode::Impulse);  // out of range: nothing
  rt.Step();
  EXPECT_NEAR(near->velocity().x, 10.f * (1.f - 2.f / 5.f), 1e-3f);
  EXPECT_EQ(far->velocity(), glm::vec3(0.f));
}

}  // namespace
}  // namespace bk
