// Character controller: floors, walls at any speed, ledges, slopes, landing, own hit boxes.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace bk {
namespace {

using test::StaticBox;

class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    rt.log().SetEcho(false);
    test::Floor(rt);
  }
  // A player at `feet`, settled on the ground.
  CharacterController* Spawn(const glm::vec3& feet) {
    cc = test::Player(rt, feet);
    walker = test::MakeWalker(cc);
    test::Run(rt, 0.5f);
    return cc;
  }
  glm::vec3 Feet() const { return cc->transform().position(); }

  Runtime rt;
  CharacterController* cc = nullptr;
  test::Walker* walker = nullptr;
};

TEST_F(CharacterTest, WalksOnTheFloorWithoutSinking) {
  Spawn({0, 0, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet().y, 0.f, cc->skinWidth + 0.005f);
  walker->velocity = {4, 0, 0};
  test::Run(rt, 2.f);
  EXPECT_NEAR(Feet().x, 8.f, 0.1f);
  EXPECT_NEAR(Feet().y, 0.f, cc->skinWidth + 0.005f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().x, 4.f, 0.05f);
}

TEST_F(CharacterTest, LandsOnTheFloorFromAHighFall) {
  Spawn({0, 30, 0});
  test::Run(rt, 3.f);  // lands at about 24 units/s, 0.4 units per frame
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_GE(Feet().y, 0.f);
  EXPECT_LT(Feet().y, cc->skinWidth + 0.005f);
}

TEST_F(CharacterTest, WallsBlockAtAnySpeed) {
  StaticBox(rt, "Wall", {3, 1.5f, 0}, {0.1f, 3, 10});
  for (float speed : {8.f, 40.f, 600.f}) {  // 600: past the wall in a single frame
    SCOPED_TRACE(speed);
    Spawn({0, 0, 0});
    walker->velocity = {speed, 0, 0};
    test::Run(rt, 1.f);
    EXPECT_LT(Feet().x, 3.f - 0.05f - cc->radius + 0.001f);
    EXPECT_GT(Feet().x, 3.f - 0.05f - cc->radius - 0.05f);
    EXPECT_NEAR(Feet().y, 0.f, 0.03f);
    rt.Destroy(&cc->gameObject());
  }
}

TEST_F(CharacterTest, SlidesAlongAWallHitAtAnAngle) {
  StaticBox(rt, "Wall", {3, 1.5f, 0}, {0.1f, 3, 40});
  Spawn({0, 0, 0});
  walker->velocity = {6, 0, 3};
  test::Run(rt, 2.f);
  EXPECT_LT(Feet().x, 3.f - 0.05f - cc->radius + 0.001f);
  EXPECT_NEAR(Feet().z, 6.f, 0.2f);  // the along-wall part is kept
}

TEST_F(CharacterTest, ClimbsLedgesUpToTheStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (const Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.ledge);
    GameObject* ledge = StaticBox(rt, "Ledge", {5, c.ledge * 0.5f, 0}, {4, c.ledge, 10});
    Spawn({0, 0, 0});
    walker->velocity = {3, 0, 0};
    test::Run(rt, 2.f);
    if (c.climbs) {
      EXPECT_GT(Feet().x, 3.5f);
      EXPECT_NEAR(Feet().y, c.ledge, 0.03f);
      EXPECT_TRUE(cc->isGrounded());
    } else {
      EXPECT_LT(Feet().x, 3.f - cc->radius + 0.01f);
      EXPECT_NEAR(Feet().y, 0.f, 0.03f);
    }
    rt.Destroy(ledge);
    rt.Destroy(&cc->gameObject());
  }
}

TEST_F(CharacterTest, StandsStillOnAWalkableSlopeAndWalksUpIt) {
  test::Ramp(rt, {2, 0, 0}, 30.f);
  Spawn({6, 4 * std::tan(glm::radians(30.f)) + 0.2f, 0});  // drops onto the ramp
  ASSERT_TRUE(cc->isGrounded());
  const glm::vec3 rest = Feet();
  test::Run(rt, 2.f);
  EXPECT_LT(glm::length(Feet() - rest), 0.01f);
  walker->velocity = {3, 0, 0};
  test::Run(rt, 1.f);
  EXPECT_NEAR(Feet().y - rest.y, 3.f * std::tan(glm::radians(30.f)), 0.2f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterTest, ASteepSlopeBlocksLikeAWall) {
  test::Ramp(rt, {3, 0, 0}, 60.f);
  Spawn({0, 0, 0});
  walker->velocity = {4, 0, 0};
  test::Run(rt, 3.f);
  EXPECT_LT(Feet().y, 0.05f);
  EXPECT_LT(Feet().x, 3.f);
}

// Walkers block each other like walls: straight on at any speed, at a slant (sliding round),
// and one standing on a box above the other passes over its head.
TEST_F(CharacterTest, OtherWalkersBlockAndSlideAside) {
  struct Case {
    glm::vec3 otherFeet, velocity;
    bool blocked;  // stops short of the other; otherwise passes it
  };
  const Case cases[] = {
      {{3, 0, 0}, {8, 0, 0}, true},
      {{3, 0, 0}, {600, 0, 0}, true},
      {{3, 0, 0.3f}, {4, 0, 0}, false},  // off centre: slides round it
      {{3, 2.1f, 0}, {4, 0, 0}, false},  // on a shelf above the head
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherFeet.z + c.otherFeet.y * 10 + c.velocity.x);
    GameObject* ledge = c.otherFeet.y > 0 ? StaticBox(rt, "Ledge", {3, c.otherFeet.y - 0.05f, 0}, {2, 0.1f, 2}) : nullptr;
    CharacterController* other = test::Player(rt, c.otherFeet, "Other");
    Spawn({0, 0, 0});
    walker->velocity = c.velocity;
    test::Run(rt, c.velocity.x > 100 ? 0.2f : 1.5f);
    const float reach = cc->radius + other->radius;
    const glm::vec2 gap(Feet().x - other->transform().position().x, Feet().z - other->transform().position().z);
    if (c.blocked) {
      EXPECT_LT(Feet().x, c.otherFeet.x - reach + 0.001f);
      EXPECT_GT(Feet().x, c.otherFeet.x - reach - 0.06f);
    } else {
      EXPECT_GT(Feet().x, c.otherFeet.x + 0.5f) << "went past";
    }
    if (c.otherFeet.y == 0) {
      EXPECT_GT(glm::length(gap), reach - 0.001f) << "never inside the other";
    }
    EXPECT_NEAR(Feet().y, 0.f, 0.03f);
    rt.Destroy(&cc->gameObject());
    rt.Destroy(&other->gameObject());
    if (ledge) rt.Destroy(ledge);
    rt.Step();
  }
}

TEST_F(CharacterTest, IgnoresItsOwnHitBoxes) {
  Spawn({0, 0, 0});
  StaticBox(rt, "Chest", {0, 1.2f, 0}, {0.9f, 0.6f, 0.9f}, 0, &cc->gameObject());
  walker->velocity = {4, 0, 0};
  test::Run(rt, 1.f);
  EXPECT_NEAR(Feet().x, 4.f, 0.1f);
  EXPECT_NEAR(Feet().y, 0.f, 0.03f);
}

TEST_F(CharacterTest, PushesOutOfGeometryItWasTeleportedInto) {
  Spawn({0, 0, 0});
  StaticBox(rt, "Pillar", {0.5f, 1, 0}, {1, 2, 1});  // appears overlapping the capsule
  cc->Move({0, 0, 0});
  test::Run(rt, 0.2f);
  EXPECT_LT(Feet().x, 0.f - cc->radius + 0.01f);
}

// The probe before each move passes over shapes it can tell in closed form are apart or barely
// touched; what overlaps by more than the slop must still push the capsule out.
TEST_F(CharacterTest, PushesOutOfTurnedBoxesWalkersAndARaisedFloor) {
  struct Case {
    const char* name;
    glm::vec3 pos, size;
    float yawDegrees;
  };
  for (const Case& c : {Case{"turned pillar", {0.5f, 1, 0}, {1, 2, 1}, 30.f},
                        Case{"floor risen under the feet", {0, -0.45f, 0}, {2, 1, 2}, 0.f}}) {
    SCOPED_TRACE(c.name);
    Runtime local;
    local.log().SetEcho(false);
    test::Floor(local);
    CharacterController* p = test::Player(local, {0, 0, 0});
    test::MakeWalker(p);
    test::Run(local, 0.5f);
    GameObject* box = StaticBox(local, "Box", c.pos, c.size);
    box->transform().localRotation = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0));
    test::Run(local, 0.2f);
    const glm::vec3 feet = p->transform().position();
    if (c.yawDegrees != 0.f) EXPECT_LT(feet.x, -0.05f);
    else EXPECT_GE(feet.y, 0.05f - 0.002f);  // lifted onto the risen top, not left 5 cm in it
  }
  // Another walker dropped half into this one: they end apart.
  Spawn({0, 0, 0});
  CharacterController* other = test::Player(rt, {0.3f, 0, 0}, "Other");
  test::MakeWalker(other);
  test::Run(rt, 0.3f);
  const glm::vec3 a = Feet(), b = other->transform().position();
  EXPECT_GE(glm::length(glm::vec2(a.x - b.x, a.z - b.z)), cc->radius + other->radius - 0.01f);
}

TEST_F(CharacterTest, MoveOnAnInactiveControllerWarnsAndDoesNothing) {
  Spawn({0, 0, 0});
  cc->gameObject().SetActive(false);
  EXPECT_EQ(cc->Move({5, 0, 0}), kCollidedNone);
  EXPECT_NEAR(Feet().x, 0.f, 1e-4f);
  EXPECT_TRUE(rt.log().Contains("disabled or inactive"));
}

}  // namespace
}  // namespace bk
