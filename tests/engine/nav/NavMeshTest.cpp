// Navmesh baking and queries, and agents walking their paths.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

// A 20 x 20 floor (top at y = 0) with a wall across the middle, from z = -6 to 6 at x = 0.
GameObject* WalledLevel(Runtime& rt) {
  // Both boxes are children of the level, so baking from it finds them and destroying it removes
  // them.
  GameObject* level = rt.CreateObject("Level");
  auto box = [&](const char* name, glm::vec3 pos, glm::vec3 size) {
    GameObject* o = rt.CreateObject(name, level);
    o->transform().localPosition = pos;
    o->AddComponent<BoxCollider>(size);
    return o;
  };
  // The floor reaches 10 units each way while the wall ends at z = 6 and -6, leaving a 4-unit gap
  // at either end to walk through.
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  box("Wall", {0, 1.5f, 0}, {1, 3, 12});
  return level;
}

// True when the segment crosses the wall's footprint (grown by the agent radius).
bool CrossesWall(glm::vec3 a, glm::vec3 b) {
  // Samples 101 points along the segment. On a 10-unit leg they are 0.1 apart, much finer than the
  // wall is thick.
  for (int i = 0; i <= 100; ++i) {
    const glm::vec3 p = a + (b - a) * (i / 100.f);
    // Half the wall's 1 x 12 footprint plus a 0.3 margin: |x| < 0.8 and |z| < 6.3. Height is
    // ignored.
    if (std::abs(p.x) < 0.5f + 0.3f && std::abs(p.z) < 6.f + 0.3f) return true;
  }
  return false;
}

class NavTest : public ::testing::Test {
 protected:
  NavTest() { rt.log().SetEcho(false); }
  NavMesh& nav() { return rt.Service<NavMesh>(); }
  Runtime rt;
};

TEST_F(NavTest, PathGoesAroundAnObstacle) {
  GameObject* level = WalledLevel(rt);
  ASSERT_TRUE(nav().BakeFromColliders(*level));
  EXPECT_TRUE(nav().IsReady());
  NavPath path = nav().CalculatePath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // A straight path has two corners, so going round the wall needs at least one more.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(glm::length(path.corners.front() - glm::vec3(-5, 0, 0)), 0.2f);
  EXPECT_LT(glm::length(path.corners.back() - glm::vec3(5, 0, 0)), 0.2f);
  for (size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i])) << "leg " << i;
  // Going from (-5, 0) to the wall's end at (0, 6) and on to (5, 0) takes two legs of about 7.8,
  // some 15.6 in all, against 10 straight through.
  EXPECT_GT(path.Length(), 2.f * std::sqrt(25.f + 36.f));  // at least round the wall's end
}

TEST_F(NavTest, QueriesOnTheMesh) {
  ASSERT_TRUE(nav().BakeFromColliders(*WalledLevel(rt)));
  // Closest point drops a point onto the floor; off the level there is none.
  auto p = nav().ClosestPoint({3, 1, 3});
  // The queries return optionals, so each is asserted before it is dereferenced.
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->y, 0.f, 0.15f);
  EXPECT_FALSE(nav().ClosestPoint({50, 0, 50}));
  // Walking straight through the wall is blocked at its near face (less the agent radius).
  auto hit = nav().Raycast({-5, 0, 0}, {5, 0, 0});
  ASSERT_TRUE(hit);
  // The near face is at x = -0.5 and the agent's radius of 0.4 moves the stop to about -0.9. The
  // tolerance accepts -1.15 to -0.65.
  EXPECT_NEAR(hit->position.x, -0.5f - 0.4f, 0.25f);
  // At z = 8 the line passes the wall's end on open floor, and an unblocked ray returns an empty
  // result.
  EXPECT_FALSE(nav().Raycast({-5, 0, 8}, {5, 0, 8}));
  // Random points stay on the mesh, near the centre asked for.
  for (int i = 0; i < 10; ++i) {
    auto r = nav().RandomPointAround({5, 0, 5}, 2.f);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->y, 0.f, 0.15f);
    // The centre is 5 units from the wall's middle, so a point at or below 0.5 would be in the
    // wall or on its far side.
    EXPECT_GT(r->x, 0.5f);
  }
}

TEST_F(NavTest, ALevelWithoutWalkableGroundLogsAndAnswersEmpty) {
  struct Case {
    const char* what;
    NavBuildInput input;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing", {}});
  NavBuildInput steep;  // one 70-degree slab
  // Rises 8.2 over a run of 3, about 70 degrees. The winding gives an upward-facing normal, so
  // steepness is what rules it out.
  steep.AddTriangle({0, 0, 0}, {0, 0, 10}, {3, 8.2f, 0});
  cases.push_back({"steep", steep});
  NavBuildInput broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 points past the two vertices, so the bake has to reject the input instead of reading
  // out of range.
  broken.indices = {0, 1, 7};
  cases.push_back({"bad index", broken});
  NavBuildInput beam;  // narrower than an agent
  // Half a unit wide, while an agent of radius 0.4 needs 0.8.
  beam.AddBox(glm::scale(glm::mat4(1.f), {0.5f, 1, 10}));
  cases.push_back({"too narrow", beam});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Runtime for each case keeps one case's logged error from satisfying the next.
    Runtime r;
    r.log().SetEcho(false);
    NavMesh& mesh = r.Service<NavMesh>();
    EXPECT_FALSE(mesh.Bake(c.input));
    EXPECT_FALSE(mesh.IsReady());
    bool logged = false;
    // One line must be both an error and about the navmesh; two separate lines would not do.
    for (auto& l : r.log().Lines()) logged |= l.level == LogLevel::Error && l.text.find("navmesh") != std::string::npos;
    EXPECT_TRUE(logged);
    // After a failed bake the queries must still be callable and give empty answers.
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).empty());
    EXPECT_FALSE(mesh.ClosestPoint({0, 0, 0}));
    EXPECT_FALSE(mesh.RandomPointAround({0, 0, 0}, 3.f));
  }
}

TEST_F(NavTest, TheMeshGoesAwayWithItsLevel) {
  GameObject* level = WalledLevel(rt);
  ASSERT_TRUE(nav().BakeFromColliders(*level));
  // Nothing tells the NavMesh directly. Destroying the object it was baked from, followed by a
  // step, has to be enough to drop the mesh.
  rt.Destroy(level);
  rt.Step();
  EXPECT_FALSE(nav().IsReady());
  EXPECT_TRUE(nav().FindPath({-5, 0, 0}, {5, 0, 0}).empty());
}

TEST_F(NavTest, BakesInsideASceneBuilderIgnoringMovingAndTriggerColliders) {
  rt.RegisterScene("Range", [](Runtime& r, Scene&) {
    GameObject* level = WalledLevel(r);
    // The crate's top is at y = 1, so if it were baked in, the query at its centre could answer
    // with that height instead of the floor's.
    GameObject* crate = r.CreateObject("Crate", level);  // falls over: not part of the mesh
    crate->transform().localPosition = {5, 0.5f, 5};
    crate->AddComponent<BoxCollider>(glm::vec3(3, 1, 3));
    crate->AddComponent<Rigidbody>();
    GameObject* zone = r.CreateObject("Zone", level);
    zone->transform().localPosition = {-5, 1, 5};
    // The trigger flag is set before the bake below, which has to see it to leave the zone out.
    zone->AddComponent<BoxCollider>(glm::vec3(3, 2, 3))->isTrigger = true;
    // Bakes while the scene is still being built, so colliders added moments ago must count before
    // any step has run.
    r.Service<NavMesh>().BakeFromColliders(*level);
  });
  rt.LoadSceneAsync("Range");
  rt.Step();
  ASSERT_TRUE(nav().IsReady());
  EXPECT_NEAR(nav().ClosestPoint({5, 0, 5})->y, 0.f, 0.15f);   // floor under the crate
  EXPECT_NEAR(nav().ClosestPoint({-5, 0, 5})->y, 0.f, 0.15f);  // floor inside the zone
}

TEST_F(NavTest, AgentsReachTheirDestination) {
  // Runs the same walk for an agent moved through a CharacterController and for one that has only
  // its transform.
  for (bool withController : {true, false}) {
    SCOPED_TRACE(withController ? "controller" : "transform");
    Runtime r;
    r.log().SetEcho(false);
    GameObject* level = WalledLevel(r);
    ASSERT_TRUE(r.Service<NavMesh>().BakeFromColliders(*level));
    GameObject* npc = r.CreateObject("Npc");
    npc->transform().localPosition = {-5, 0, 0};
    if (withController) npc->AddComponent<CharacterController>()->center = {0, 0.9f, 0};
    auto* agent = npc->AddComponent<NavAgent>();
    agent->speed = 4.f;
    int arrivals = 0;
    agent->onArrived.AddListener([&] { ++arrivals; });
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The straight distance is 10, so more than 12 shows the path round the wall being measured.
    // It is available straight after SetDestination, before any step.
    EXPECT_GT(agent->remainingDistance(), 12.f);

    glm::vec3 last = npc->transform().position();
    bool crossed = false;
    // At 4 units/s the route of nearly 16 units takes about 4 s, or 240 steps of 1/60 s. The limit
    // of 600 ends the loop if the agent gets stuck.
    for (int i = 0; i < 600 && agent->hasPath(); ++i) {
      r.Step();
      const glm::vec3 now = npc->transform().position();
      // Checks the whole move between two steps, so jumping across the wall would be noticed as
      // well as standing in it.
      crossed |= CrossesWall(last, now);
      last = now;
      if (i == 30) {  // under way: full speed, facing where it goes
        ASSERT_TRUE(agent->hasPath());
        EXPECT_NEAR(glm::length(agent->desiredVelocity()), agent->speed, 1e-3f);
        EXPECT_GT(glm::dot(npc->transform().forward(), glm::normalize(agent->desiredVelocity())), 0.9f);
      }
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(crossed);
    EXPECT_LT(glm::length(npc->transform().position() - glm::vec3(5, 0, 0)), agent->stoppingDistance + 0.15f);
    EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.f));
    // One more step after arriving shows that the event fires once and does not repeat while the
    // agent rests at its goal.
    r.Step();
    EXPECT_EQ(arrivals, 1);
  }
}

TEST_F(NavTest, StoppedAgentsHoldStillAndAgentsWithoutAMeshSayNo) {
  GameObject* npc = rt.CreateObject("Npc");
  auto* agent = npc->AddComponent<NavAgent>();
  // Without a mesh the request is refused and logged, and the agent is left with no path.
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(rt.log().Contains("no path"));

  // The agent was created before this bake and must be able to use the new mesh.
  ASSERT_TRUE(nav().BakeFromColliders(*WalledLevel(rt)));
  npc->transform().localPosition = {-5, 0, 0};
  ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
  // Stopping holds the agent in place but keeps its path: clearing the flag later resumes the walk
  // without another SetDestination.
  agent->isStopped = true;
  for (int i = 0; i < 30; ++i) rt.Step();
  // Compared exactly, since a stopped agent must not drift at all.
  EXPECT_EQ(npc->transform().position(), glm::vec3(-5, 0, 0));
  agent->isStopped = false;
  for (int i = 0; i < 180; ++i) rt.Step();
  EXPECT_LT(glm::length(npc->transform().position() - glm::vec3(-5, 0, 5)), 0.3f);
}

}  // namespace
}  // namespace bk
