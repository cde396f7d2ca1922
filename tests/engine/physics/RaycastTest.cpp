// Ray casts and sphere overlaps: layer masks, nearest-first order, triggers, hit boxes on
// children of a character, world transforms of child colliders.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace bk {
namespace {

using test::StaticBox;

// Exercises the physics world's ray casts and sphere overlaps on small scenes whose expected
// distances can be worked out by hand. A test places boxes, capsules or spheres in the fixture's
// runtime, then queries physics() and compares the collider, distance, point or normal it gets
// back. New colliders are queried straight after they are added, while a later change to a
// transform needs rt.Step() or SyncTransforms() before a query is expected to see it.
static_assert(LayerMaskOf({0, 13, 18}) == 270337u);

// GoogleTest builds a new fixture for each test, so no collider or log line carries over from one
// test to the next.
class RaycastTest : public ::testing::Test {
 protected:
  // Turning the echo off still leaves the lines readable through Lines(), which the bad ray test
  // counts.
  RaycastTest() { rt.log().SetEcho(false); }
  PhysicsWorld& physics() { return rt.Service<PhysicsWorld>(); }
  Runtime rt;
};

TEST_F(RaycastTest, LayerMaskDecidesWhatIsHit) {
  struct Case {
    int layer;
    uint32_t mask;
    bool hit;
  };
  // A layer is hit when its bit is set in the mask: 270337 is 1 + 8192 + 262144, bits 0, 13 and
  // 18, so layer 13 is hit and layer 5 is not. Layer 31 covers the top bit of the 32, and a zero
  // mask hits nothing.
  const Case cases[] = {
      {13, 270337u, true}, {5, 270337u, false}, {0, 270337u, true},          {18, 270337u, true},
      {31, kAllLayers, true}, {31, LayerBit(30), false}, {7, 0u, false},
  };
  GameObject* target = StaticBox(rt, "Target", {0, 0, 10}, {2, 2, 2});
  for (const Case& c : cases) {
    // The layer changes on a live collider and no step follows, so the cast has to go by the
    // object's current layer.
    target->layer = c.layer;
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.f, c.mask);
    EXPECT_EQ(hit.has_value(), c.hit) << "layer " << c.layer << " mask " << c.mask;
  }
}

// The boxes are created out of distance order, so a result in creation order would fail here.
TEST_F(RaycastTest, ReturnsTheNearestHitAndAllHitsInOrder) {
  StaticBox(rt, "Far", {15, 0, 0}, {1, 1, 1}, 2);
  StaticBox(rt, "Near", {5, 0, 0}, {1, 1, 1}, 1);
  StaticBox(rt, "Middle", {10, 0, 0}, {1, 1, 1}, 3);

  // The near box is centred at x = 5 and 1 wide, so its face is at 4.5. The distance is in world
  // units: with a direction of length 2 it is still 4.5, not 2.25.
  auto hit = physics().Raycast({0, 0, 0}, {2, 0, 0});  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);

  // Masking out the nearest layer finds the next one; a short ray finds nothing past its end.
  EXPECT_EQ(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.f, ~LayerBit(1))->collider->gameObject().name, "Middle");
  // The ray ends at x = 4, half a unit short of the nearest face.
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 4.f));

  auto all = physics().RaycastAll({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name, "Near");
  EXPECT_EQ(all[1].collider->gameObject().name, "Middle");
  EXPECT_EQ(all[2].collider->gameObject().name, "Far");
  // The faces lie at 4.5, 9.5 and 14.5, so a ray of length 12 reaches the first two.
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {1, 0, 0}, 12.f).size(), 2u);
}

// Rays skip bodies whose own bounds they miss or meet only past the nearest hit so far; what
// they hit must not change: from every side, along an axis, grazing an edge, into a turned box.
TEST_F(RaycastTest, HitsAreTheSameFromEverySideAndAtTheEdges) {
  StaticBox(rt, "Box", {0, 0, 0}, {2, 2, 2});
  StaticBox(rt, "Behind", {0, 0, 6}, {2, 2, 2});
  GameObject* turned = StaticBox(rt, "Turned", {20, 0, 0}, {2, 2, 2});
  turned->transform().SetRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
  // The box was turned after its collider was added, so a step has to bring the new pose into the
  // physics world before the casts.
  rt.Step();
  struct Case {
    glm::vec3 from, dir;
    const char* hit;  // null: a miss
    float distance;
  };
  // The diagonal ray meets the corner (-1, -1) after 9 * sqrt(2) = 12.73. The turned box reaches
  // sqrt(2) = 1.414 from its centre, so a ray at x = 20 hits its edge at 10 - 1.414 = 8.586. At x
  // = 21.3 the face is only 0.114 in front of the centre, giving 9.886, and x = 21.5 lies beyond
  // the edge at 21.414.
  const Case cases[] = {
      {{-10, 0, 0}, {1, 0, 0}, "Box", 9.f},      {{10, 0, 0}, {-1, 0, 0}, "Box", 9.f},
      {{0, 10, 0}, {0, -1, 0}, "Box", 9.f},      {{0, -10, 0}, {0, 1, 0}, "Box", 9.f},
      {{0, 0, -10}, {0, 0, 1}, "Box", 9.f},      {{0, 0, 16}, {0, 0, -1}, "Behind", 9.f},
      {{-10, 0.99f, 0}, {1, 0, 0}, "Box", 9.f},  {{-10, 1.05f, 0}, {1, 0, 0}, nullptr, 0.f},
      {{-10, -10, 0}, {1, 1, 0}, "Box", 12.73f}, {{20, 0, -10}, {0, 0, 1}, "Turned", 8.586f},
      {{21.3f, 0, -10}, {0, 0, 1}, "Turned", 9.886f}, {{21.5f, 0, -10}, {0, 0, 1}, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    auto hit = physics().Raycast(c.from, c.dir);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr) << "from " << c.from.x << "," << c.from.y << "," << c.from.z;
    if (!hit) continue;
    EXPECT_EQ(hit->collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 2e-2f) << c.hit;
  }
}

// The zone's face at z = 4 is in front of the wall's at z = 9, so the default query has to look
// past the nearer collider.
TEST_F(RaycastTest, TriggersAreSkippedUnlessAsked) {
  test::TriggerBox(rt, "Zone", {0, 0, 5}, {2, 2, 2});
  StaticBox(rt, "Wall", {0, 0, 10}, {2, 2, 2});
  EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().name, "Wall");
  EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.f, kAllLayers, QueryTriggers::Collide)->collider->gameObject().name,
            "Zone");
}

// The origin lies inside the first box, and neither that box's near side nor its far side may
// count as a hit, in the single cast or in the list.
TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  StaticBox(rt, "Around", {0, 0, 0}, {2, 2, 2});
  StaticBox(rt, "Ahead", {0, 0, 10}, {2, 2, 2});
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Ahead");
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);

  // A shot from the eye, inside the shooter's own capsule, passes out of it.
  CharacterController* shooter = test::Player(rt, {0, 3, 0});
  // The eye is 1.6 above the feet at y = 3. The check allows a miss or a hit on something else and
  // rules out just the shooter.
  hit = physics().Raycast({0, 4.6f, 0}, {0, 0, 1});
  EXPECT_FALSE(hit && hit->collider == shooter);
}

TEST_F(RaycastTest, HitsCharacterCapsulesAndHitBoxesOnTheirChildren) {
  CharacterController* npc = test::Player(rt, {0, 0, 10}, "Enemy");
  npc->gameObject().layer = 9;
  GameObject* head = StaticBox(rt, "Head", {0, 1.7f, 0}, {0.3f, 0.3f, 0.3f}, 10, &npc->gameObject());
  rt.Step();

  auto body = physics().Raycast({0, 0.9f, 0}, {0, 0, 1}, 100.f, LayerBit(9));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->collider, npc);
  // At y = 0.9 the ray meets the upright side of the capsule, one radius in front of its axis at z
  // = 10.
  EXPECT_NEAR(body->distance, 10.f - npc->radius, 0.01f);

  auto shot = physics().Raycast({0, 1.7f, 0}, {0, 0, 1}, 100.f, LayerBit(10));
  ASSERT_TRUE(shot);
  EXPECT_EQ(&shot->collider->gameObject(), head);

  // The hit box follows the NPC once physics has stepped.
  npc->Move({3, 0, 0});
  rt.Step();
  // The head is 0.3 wide and has moved 3 units along x, so the old line must now miss it. A hit
  // here would mean the child's collider stayed behind when its parent moved.
  EXPECT_FALSE(physics().Raycast({0, 1.7f, 0}, {0, 0, 1}, 100.f, LayerBit(10)));
  EXPECT_TRUE(physics().Raycast({3, 1.7f, 0}, {0, 0, 1}, 100.f, LayerBit(10)));
}

TEST_F(RaycastTest, ChildCollidersUseTheirWorldTransformAndScale) {
  GameObject* parent = rt.CreateObject("Parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  parent->transform().localScale = glm::vec3(2.f);
  StaticBox(rt, "Child", {0, 0, 1}, {1, 1, 1}, 0, parent);  // world centre (12, 0, 0), 2 units wide
  // The turn takes the child's offset (0, 0, 1) to (1, 0, 0) and the scale doubles it, so the
  // centre is at 10 + 2 = 12 and the near face at 11. Without the scale the face would be at 10.5;
  // without the turn the box would span z 1 to 3 and the ray would miss.
  auto hit = physics().Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 11.f, 1e-3f);
}

TEST_F(RaycastTest, MovedStaticCollidersAreSeenAfterTheNextStep) {
  GameObject* door = StaticBox(rt, "Door", {0, 0, 5}, {2, 2, 0.2f});
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
  door->transform().localPosition.x = 10;  // slid open by code
  rt.Step();
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
  door->transform().localPosition.x = 0;
  // Makes the edited transform visible to queries without running a whole step.
  physics().SyncTransforms();
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, BadRaysHitNothingAndWarnOnce) {
  StaticBox(rt, "Box", {0, 0, 0}, {2, 2, 2});
  // A zero direction, a NaN component and a negative length each give an empty result, although a
  // valid ray from here along +z would hit the box.
  EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, 0, 0}));
  EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, NAN, 1}));
  EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, 0, 1}, -1.f));
  EXPECT_TRUE(physics().RaycastAll({0, 0, -5}, {0, 0, 0}).empty());
  int warnings = 0;
  // Matches on the words of the message, so rewording the warning in the engine means changing
  // this too. Four bad casts must leave one line.
  for (auto& l : rt.log().Lines()) warnings += l.text.find("ray cast") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
  StaticBox(rt, "Close", {2, 0, 0}, {1, 1, 1}, 1);
  StaticBox(rt, "Masked", {-2, 0, 0}, {1, 1, 1}, 2);
  // Its near face is at x = 7.5, well outside the radius of 2. The other four colliders come
  // within 1.5 of the origin.
  StaticBox(rt, "Distant", {8, 0, 0}, {1, 1, 1}, 1);
  test::TriggerBox(rt, "Zone", {0, 2, 0}, {1, 1, 1});
  GameObject* ball = rt.CreateObject("Ball");
  ball->transform().localPosition = {0, 0, 2};
  ball->AddComponent<SphereCollider>(0.5f);
  ball->AddComponent<Rigidbody>()->useGravity = false;

  std::vector<std::string> names;
  for (Collider* c : physics().OverlapSphere({0, 0, 0}, 2.f, ~LayerBit(2))) names.push_back(c->gameObject().name);
  // Sorted so that the check does not depend on the order in which the overlaps are returned.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Close"}));
  // With every layer and triggers included, the masked box and the zone join the ball and the
  // close box.
  EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 2.f, kAllLayers, QueryTriggers::Collide).size(), 4u);
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 0.f).empty());
}

}  // namespace
}  // namespace bk
