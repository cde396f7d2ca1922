// Trigger volumes: enter and exit exactly once per body, to both objects, through walking,
// teleporting, deactivation, destruction and colliders enabled later.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"
#include "engine/scene/TimeScaleOwner.h"

namespace bk {
namespace {

using test::TriggerLog;

// Checks that overlaps with a trigger volume reach both objects as matching enter and exit calls,
// counted per body and not per collider. The fixture sets up a floor and a goal volume spanning x
// 4 to 6 and y 0 to 2, with a TriggerLog that records calls as strings. Tests move, disable or
// destroy things, run some frames and compare the logs. The calls arrive while the runtime steps,
// so a change has to be followed by at least one step before its events are read.
class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    rt.log().SetEcho(false);
    test::Floor(rt);
    goal = test::TriggerBox(rt, "Goal", {5, 1, 0}, {2, 2, 2});
    goalLog = goal->AddComponent<TriggerLog>();
  }
  PhysicsWorld& physics() { return rt.Service<PhysicsWorld>(); }

  // A kinematic box (tag "Crate") standing at `pos`.
  GameObject* Crate(const glm::vec3& pos) {
    GameObject* o = test::StaticBox(rt, "Crate", pos, {0.5f, 0.5f, 0.5f});
    // The log records tags, and StaticBox sets just the name and layer.
    o->tag = "Crate";
    // Kinematic, so gravity does not pull it away from where the test puts it.
    o->AddComponent<Rigidbody>()->isKinematic = true;
    return o;
  }

  // goal and goalLog point to objects created in this runtime, so they must not be used once it is
  // gone or the goal is destroyed.
  Runtime rt;
  GameObject* goal;
  TriggerLog* goalLog;
};

TEST_F(TriggerTest, WalkingInStayingAndWalkingOutReportsOnceEach) {
  CharacterController* player = test::Player(rt, {0, 0, 0});
  auto* playerLog = player->gameObject().AddComponent<TriggerLog>();
  test::Walker* walker = test::MakeWalker(player);

  walker->velocity = {8, 0, 0};  // sprint into the volume
  // At 8 units/s and 60 frames a second the player covers about 0.13 units a frame and needs some
  // 38 frames. The limit of 240 ends the loop if it gets stuck on the way.
  for (int i = 0; i < 240 && player->transform().position().x < 5.f; ++i) rt.Step();
  walker->velocity = {};
  test::Run(rt, 1.f);  // stand inside
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Player"}));
  EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter:Goal"}));

  walker->velocity = {8, 0, 0};
  // One second carries the player about 8 units, from x = 5 to around 13, past the volume's far
  // side at 6 and still on the floor, which ends at 20.
  test::Run(rt, 1.f);
  walker->velocity = {};
  test::Run(rt, 0.5f);
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Player", "exit:Player"}));
  EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter:Goal", "exit:Goal"}));
}

TEST_F(TriggerTest, TeleportingIntoAVolumeEntersOnceAtTheNextStep) {
  CharacterController* player = test::Player(rt, {-5, 0, 0});
  // Its velocity stays zero, but the walker still moves the controller downwards every frame, so
  // the player is an active one and not an idle capsule.
  test::MakeWalker(player);
  test::Run(rt, 0.5f);
  player->Teleport({5, 0, 0});
  // Teleport itself calls nobody back; the enter comes with the next step.
  EXPECT_TRUE(goalLog->events.empty());
  rt.Step();
  EXPECT_EQ(goalLog->Count("enter:Player"), 1);
  test::Run(rt, 1.f);
  EXPECT_EQ(goalLog->events.size(), 1u);
  player->Teleport({-5, 0, 0});
  rt.Step();
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

// Each way of leaving the world while overlapping reports one exit to whoever survives.
TEST_F(TriggerTest, LeavingTheWorldInsideReportsOneExitToTheSurvivor) {
  enum class Leave { DeactivateBody, DestroyBody, DisableBodyCollider, DeactivateVolume, DestroyVolume, DisableVolumeCollider };
  for (Leave how : {Leave::DeactivateBody, Leave::DestroyBody, Leave::DisableBodyCollider, Leave::DeactivateVolume,
                    Leave::DestroyVolume, Leave::DisableVolumeCollider}) {
    SCOPED_TRACE(static_cast<int>(how));
    // Every way of leaving gets its own runtime, since some of them destroy the volume or the
    // crate. The crate is kinematic, so it stays in the zone without a floor.
    Runtime r;
    r.log().SetEcho(false);
    GameObject* volume = test::TriggerBox(r, "Zone", {0, 0, 0}, {2, 2, 2});
    auto* volumeLog = volume->AddComponent<TriggerLog>();
    GameObject* crate = test::StaticBox(r, "Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    crate->tag = "Crate";
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    auto* crateLog = crate->AddComponent<TriggerLog>();
    test::Run(r, 0.2f);
    // Both sides must have seen the enter first, or the exit checks below would prove nothing.
    ASSERT_EQ(volumeLog->events, (std::vector<std::string>{"enter:Crate"}));
    ASSERT_EQ(crateLog->events, (std::vector<std::string>{"enter:Zone"}));

    switch (how) {
      case Leave::DeactivateBody: crate->SetActive(false); break;
      case Leave::DestroyBody: r.Destroy(crate); break;
      case Leave::DisableBodyCollider: crate->GetComponent<BoxCollider>()->SetEnabled(false); break;
      case Leave::DeactivateVolume: volume->SetActive(false); break;
      case Leave::DestroyVolume: r.Destroy(volume); break;
      case Leave::DisableVolumeCollider: volume->GetComponent<BoxCollider>()->SetEnabled(false); break;
    }
    test::Run(r, 0.5f);
    // Decides whose log is read. After a Destroy the log on the destroyed object must not be
    // touched, so the full comparison uses the side that stayed.
    const bool bodyLeft = how == Leave::DeactivateBody || how == Leave::DestroyBody || how == Leave::DisableBodyCollider;
    if (bodyLeft) {
      EXPECT_EQ(volumeLog->events, (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
      if (how == Leave::DisableBodyCollider) {
        EXPECT_EQ(crateLog->Count("exit:Zone"), 1);  // its object is still live
      }
    } else {
      EXPECT_EQ(crateLog->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
      // Only the collider was switched off, so the volume's object is still live and has to hear
      // the exit as well.
      if (how == Leave::DisableVolumeCollider) {
        EXPECT_EQ(volumeLog->Count("exit:Crate"), 1);
      }
    }
    if (how == Leave::DeactivateBody) {
      crate->SetActive(true);  // back inside: a fresh enter
      test::Run(r, 0.2f);
      EXPECT_EQ(volumeLog->Count("enter:Crate"), 2);
      // Still the one exit from before: coming back adds an enter and must not repeat the exit.
      EXPECT_EQ(volumeLog->Count("exit:Crate"), 1);
    }
  }
}

// An NPC is one body however many hit boxes it carries, and so is a Rigidbody with
// colliders on its children.
TEST_F(TriggerTest, BodiesWithSeveralCollidersReportOnce) {
  // The capsule and two child boxes make three colliders that pass into the goal together. At 5
  // units/s for one second the NPC stops near x = 5, inside the volume, so no exit is due.
  CharacterController* npc = test::Player(rt, {0, 0, 0}, "Enemy");
  test::StaticBox(rt, "Head", {0, 1.6f, 0}, {0.3f, 0.3f, 0.3f}, 0, &npc->gameObject());
  test::StaticBox(rt, "Chest", {0, 1.1f, 0}, {0.5f, 0.5f, 0.3f}, 0, &npc->gameObject());
  test::Walker* walker = test::MakeWalker(npc);
  walker->velocity = {5, 0, 0};
  test::Run(rt, 1.f);
  walker->velocity = {};

  GameObject* crate = rt.CreateObject("Crate");
  crate->tag = "Crate";
  // The base's underside starts at 3 - 0.3 - 0.1 = 2.6, above the volume's top at 2, so the crate
  // begins outside and falls in.
  crate->transform().localPosition = {5, 3, 0};
  crate->AddComponent<Rigidbody>();
  // The collider reported for a compound is one of its pieces; attachedRigidbody() names the body.
  test::StaticBox(rt, "Lid", {0, 0.3f, 0}, {0.6f, 0.2f, 0.6f}, 0, crate)->tag = "Crate";
  test::StaticBox(rt, "Base", {0, -0.3f, 0}, {0.6f, 0.2f, 0.6f}, 0, crate)->tag = "Crate";
  test::Run(rt, 2.f);

  EXPECT_EQ(goalLog->Count("enter:Enemy"), 1);
  EXPECT_EQ(goalLog->Count("enter:Crate"), 1);
  // The total catches what the two counts cannot: a call for the head or chest, which were not
  // given the Enemy tag, or an early exit.
  EXPECT_EQ(goalLog->events.size(), 2u) << ::testing::PrintToString(goalLog->events);
}

// A callback that takes the entering object out of the world must still see a balanced pair.
class Zapper : public Behaviour {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    // This takes the body out of the world while its enter is still being delivered. The matching
    // exit must still come, once.
    other.gameObject().SetActive(false);
  }
  void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(TriggerTest, CallbacksMayDeactivateWhatEntered) {
  auto* zapper = goal->AddComponent<Zapper>();
  GameObject* a = Crate({5, 1, 0});
  // The crates span y 0.75 to 1.25 and 1.25 to 1.75, so both are inside from the start.
  // Deactivating one in its callback must not lose the enter of the other.
  GameObject* b = Crate({5, 1.5f, 0});
  test::Run(rt, 0.2f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(zapper->enters, 2);
  EXPECT_EQ(zapper->exits, 2);
  // Asks for balance and not for a fixed number, because the log shares the goal with the zapper,
  // which deactivates the crate during the same enter.
  EXPECT_EQ(goalLog->Count("enter:Crate"), goalLog->Count("exit:Crate"));
}

TEST_F(TriggerTest, ASleepingBodyInsideStaysInside) {
  GameObject* box = test::StaticBox(rt, "Box", {5, 2, 0}, {0.5f, 0.5f, 0.5f});
  box->tag = "Box";
  auto* rb = box->AddComponent<Rigidbody>();
  test::Run(rt, 5.f);  // falls into the volume, settles on the floor and sleeps there
  EXPECT_TRUE(rb->IsSleeping());
  // Falling asleep must not be taken for leaving, nor may the resting body be reported again.
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Box"}));
}

TEST_F(TriggerTest, ADisabledColliderJoinsTheWorldWhenEnabled) {
  GameObject* ledge = test::StaticBox(rt, "Ledge", {0, 1, 5}, {2, 2, 0.2f});
  auto* col = ledge->GetComponent<BoxCollider>();
  col->SetEnabled(false);
  rt.Step();
  EXPECT_FALSE(col->inWorld());
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}));
  col->SetEnabled(true);
  // No step comes between enabling and casting, so the collider has to be back in the world at
  // once.
  EXPECT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}));

  // A volume enabled around a body that is already inside reports it once.
  auto* volume = goal->GetComponent<BoxCollider>();
  volume->SetEnabled(false);
  // The crate is placed while the volume is off, so the later enter comes from the volume
  // appearing and not from the body moving.
  Crate({5, 1, 0});
  test::Run(rt, 0.2f);
  EXPECT_TRUE(goalLog->events.empty());
  volume->SetEnabled(true);
  test::Run(rt, 0.2f);
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Crate"}));
}

TEST_F(TriggerTest, FrozenTimeReportsNothingNew) {
  GameObject* crate = Crate({-5, 1, 0});
  // Lets physics see the crate outside the volume before time stops.
  rt.Step();
  rt.Service<bk::TimeScaleOwner>().Request("test", 0.f);
  crate->transform().localPosition = {5, 1, 0};
  // The frames go on running at time scale 0, and the crate now stands inside the goal, yet no
  // enter may be reported.
  test::Run(rt, 0.5f);
  EXPECT_TRUE(goalLog->events.empty());
  rt.Service<bk::TimeScaleOwner>().Request("test", 1.f);
  // Once time runs again a single step has to report the overlap that came about during the
  // freeze.
  rt.Step();
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Crate"}));
}

}  // namespace
}  // namespace bk
