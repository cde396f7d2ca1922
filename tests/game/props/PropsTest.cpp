// The level props on a real runtime with real physics: timed starts, spins, the stopper's
// tag test, rockets against colliders, light shafts and the ledge trigger.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"
#include "game/props/EdgeClimbTriggerActivate.h"
#include "game/props/GodRayDisabler.h"
#include "game/props/MovingThings.h"
#include "game/frontend/WeaponRotatorZone.h"
#include "game/props/RPG.h"
#include "game/props/Rotator.h"
#include "game/props/Stopper.h"
#include "kit/combat/Explosive.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own runtime and no objects
// carry over from the test before.
class PropsTest : public ::testing::Test {
 protected:
  // Turns off echoing only; the log still records, and the stopper test searches it afterwards.
  PropsTest() { rt.log().SetEcho(false); }
  // The tests count time in frames, 60 to a second: a two-second wait is 120 calls of Step.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rt.Step();
  }
  bk::GameObject* Wall(glm::vec3 at, const char* tag = "Untagged") {
    bk::GameObject* w = rt.CreateObject("wall");
    w->tag = tag;
    w->transform().localPosition = at;
    // The size is the full extent, so the wall reaches half a unit either side of its centre in z:
    // placed at z = 3, it spans 2.5 to 3.5.
    w->AddComponent<bk::BoxCollider>(glm::vec3(4, 4, 1));
    return w;
  }
  // A kinematic body: a trigger sphere (a rocket) or a solid one (a helicopter, a walker).
  bk::GameObject* Body(const char* name, glm::vec3 at, const char* tag = "Untagged", bool trigger = true) {
    bk::GameObject* o = rt.CreateObject(name);
    o->tag = tag;
    o->transform().localPosition = at;
    o->AddComponent<bk::Rigidbody>()->isKinematic = true;
    // The radius matters to the distances in the tests: a body touches a face when its centre is
    // still 0.3 units away.
    o->AddComponent<bk::SphereCollider>(0.3f)->isTrigger = trigger;
    return o;
  }
  // Owns the objects the helpers return; tests keep plain pointers and never delete them.
  bk::Runtime rt;
};

TEST_F(PropsTest, MovingThingsWaitsThenMovesAlongItsOwnForward) {
  bk::GameObject* o = rt.CreateObject("heli");
  o->transform().SetLocalEulerAngles({0, 90, 0});  // its forward is world +x
  auto* m = o->AddComponent<MovingThings>();
  m->dir = {0, 0, 1};
  m->speed = 5;
  m->wait = 2;
  Run(1);
  m->MoveObject();
  // One frame short of the two-second wait, so any movement here means an early start.
  Run(119);
  EXPECT_NEAR(glm::length(o->transform().position()), 0.f, 1e-4f) << "still for two seconds";
  // Frame 180 in total: 120 of waiting and 60 of moving, which gives 5 units. The 0.1 tolerance
  // leaves room for one frame more or less, about 0.083 units.
  Run(61);
  EXPECT_NEAR(o->transform().position().x, 5.f, 0.1f) << "then 5 units a second";
  EXPECT_NEAR(o->transform().position().z, 0.f, 1e-3f);
}

TEST_F(PropsTest, StopDuringTheWaitDoesNotCancelAndASecondMoveUndoesAStop) {
  bk::GameObject* o = rt.CreateObject("lift");
  auto* m = o->AddComponent<MovingThings>();
  m->dir = {0, 1, 0};
  m->speed = 1;
  m->wait = 1;
  Run(1);
  m->MoveObject();
  Run(30);
  m->Stop();
  // The stop fell at frame 30 and the one-second wait ends at frame 60, so at frame 61 the pending
  // start has already set canMove again.
  Run(31);
  EXPECT_TRUE(m->canMove) << "the pending start still comes";
  // Two starts, a stop between their ends: the second routine sets it moving again.
  m->Stop();
  m->MoveObject();
  Run(30);
  // The waits overlap: the first ends 60 frames after the first call, the second at frame 90. The
  // stop below comes at frame 61, between them, and at frame 91 the second has undone it.
  m->MoveObject();
  Run(31);
  m->Stop();
  EXPECT_FALSE(m->canMove);
  Run(30);
  EXPECT_TRUE(m->canMove);
}

TEST_F(PropsTest, SpinningIsLocalAndOutlastsStop) {
  bk::GameObject* o = rt.CreateObject("fan");
  auto* m = o->AddComponent<MovingThings>();
  m->dir = {0, 1, 0};
  m->speed = 90;
  m->canrotate = true;
  // MoveObject is never called and Stop comes first, yet the object turns 90 * 0.5 = 45 degrees in
  // 30 frames: canrotate alone drives the spin.
  m->Stop();
  Run(30);
  EXPECT_NEAR(o->transform().localEulerAngles().y, 45.f, 0.5f);
}

TEST_F(PropsTest, RotatorTurnsThirtyDegreesASecondAboutWorldUpUnlessThePreviewIsDragged) {
  bk::GameObject* parent = rt.CreateObject("tilted");
  // The parent's roll is what tells the two axes apart. Forward starts level, and 30 degrees about
  // the object's own tilted up would give it a y of about 0.32, while a turn about world up keeps
  // it at 0.
  parent->transform().SetLocalEulerAngles({0, 0, 40});  // world up is not the object's up
  bk::GameObject* o = rt.CreateObject("radar", parent);
  o->AddComponent<Rotator>()->dir = {0, 1, 0};
  const glm::vec3 forward0 = o->transform().forward();
  Run(60);
  const glm::vec3 f = o->transform().forward();
  EXPECT_NEAR(f.y, forward0.y, 1e-4f) << "about the world's vertical";
  // Measures the angle between the two headings on the ground plane. Rounding can push the dot
  // product just past 1, where acos gives NaN, hence the clamp. The result has no sign, so the
  // direction of the turn is not checked.
  const float turned = glm::degrees(std::acos(glm::clamp(
      glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(forward0.x, forward0.z))), -1.f, 1.f)));
  EXPECT_NEAR(turned, 30.f, 0.5f);

  // The shop's preview zone: while it reports a drag, the spinner stands still.
  bk::GameObject* zoneObject = rt.CreateObject("WeaponRotatorZone");
  auto* zone = zoneObject->AddComponent<WeaponRotatorZone>();
  // The zone must be registered as soon as it is added, with no step between; the drag checks
  // below mean nothing otherwise.
  ASSERT_EQ(WeaponRotatorZone::instance.Get(), zone);
  zone->isDraging = true;
  Run(30);
  EXPECT_NEAR(glm::distance(o->transform().forward(), f), 0.f, 1e-5f) << "still while dragged";
  zone->isDraging = false;
  Run(1);
  EXPECT_GT(glm::distance(o->transform().forward(), f), 1e-4f);
  // The flag is left set on purpose, so DragActive can only turn false because the zone is gone.
  zone->isDraging = true;
  rt.Destroy(zoneObject);  // a destroyed zone counts as none
  Run(2);
  EXPECT_FALSE(WeaponRotatorZone::DragActive());
}

TEST_F(PropsTest, StopperRunsItsActionsInOrderForHeliOnlyEveryTime) {
  bk::GameObject* s = rt.CreateObject("Stopper");
  s->AddComponent<bk::BoxCollider>(glm::vec3(2))->isTrigger = true;
  auto* stopper = s->AddComponent<Stopper>();
  std::string order;
  stopper->onTriggerEvent = {[&] { order += "a"; }, [&] { order += "b"; }};
  // Both bodies are solid and make the same moves, so the tag is the only difference between them.
  // At z = 5 they are well clear of the box, which ends at z = 1.
  bk::GameObject* other = Body("bird", {0, 0, 5}, "Untagged", false);
  bk::GameObject* heli = Body("heli", {0, 0, 5}, "heli", false);
  Run(1);
  // Leaving and coming back makes a second entry. Each entry by the heli adds "ab"; if the bird
  // counted too, the text would be twice as long.
  for (int pass = 0; pass < 2; ++pass) {
    other->transform().SetPosition({0, 0, 0});
    heli->transform().SetPosition({0, 0, 0});
    Run(2);
    other->transform().SetPosition({0, 0, 5});
    heli->transform().SetPosition({0, 0, 5});
    Run(2);
  }
  EXPECT_EQ(order, "abab");
  EXPECT_TRUE(rt.log().Contains("Stop"));
}

TEST_F(PropsTest, ARocketWithItsOwnExplosiveBlowsAtTheFirstContactWhateverTheTag) {
  Wall({0, 0, 3}, "Finish");
  bk::GameObject* r = Body("rocket", {0, 0, 0});
  auto* e = r->AddComponent<kit::Explosive>();
  // Keeps the object alive after the blast so that exploded() can still be read through e.
  e->destroyOnExplode = false;
  r->AddComponent<RPG>();
  Run(40);  // 10 units a second: the wall's face is 2.5 units off
  EXPECT_TRUE(e->exploded());
}

TEST_F(PropsTest, ARocketWithAHitEffectLeavesOnePerContactAndFliesOn) {
  int effects = 0;
  bk::GameObject* r = Body("rocket", {0, 0, 0});
  auto* rpg = r->AddComponent<RPG>();
  // Runs once for each effect made from the prefab, so the counter equals the number of effects.
  // This rocket has no Explosive of its own, unlike the one in the test above.
  rpg->hitEffect = bk::Prefab{"hitEffect", [&effects](bk::GameObject& root) {
                                ++effects;
                                root.AddComponent<kit::Explosive>()->blast.radius = 0.5f;
                              }};
  Wall({0, 0, 3});
  Wall({0, 0, 8});
  // 150 frames at 10 units a second is 25 units, past both walls. The rocket overlaps each wall
  // for several frames, so a count of 2 also shows that an effect comes per contact and not per
  // frame.
  Run(150);
  EXPECT_EQ(effects, 2);
  EXPECT_GT(r->transform().position().z, 8.f) << "the rocket keeps flying";
}

TEST_F(PropsTest, GodRaysGoForGoodWhenThePlayerWalksInAndTheEdgeTriggerArmsItsCollider) {
  bk::GameObject* rays = rt.CreateObject("GodRayDisabler");
  rays->AddComponent<bk::BoxCollider>(glm::vec3(4))->isTrigger = true;
  rays->AddComponent<GodRayDisabler>();
  bk::GameObject* edge = rt.CreateObject("EdgeClimbTriggerActivate");
  // Ten units along x keeps the two triggers apart: they span -2 to 2 and 8 to 12, so a body is in
  // one at a time.
  edge->transform().localPosition = {10, 0, 0};
  edge->AddComponent<bk::BoxCollider>(glm::vec3(4))->isTrigger = true;
  auto* arm = edge->AddComponent<EdgeClimbTriggerActivate>();
  bk::GameObject* ledge = rt.CreateObject("ledge");
  auto* box = ledge->AddComponent<bk::BoxCollider>();
  // Starts disabled, so finding it enabled later proves the trigger did it.
  box->SetEnabled(false);
  arm->triggerToActivate = box;

  bk::GameObject* crate = Body("crate", {0, 0, 0}, "Untagged", false);
  Run(3);
  EXPECT_TRUE(rays->activeSelf()) << "only the player turns the light off";
  crate->transform().SetPosition({10, 0, 0});
  Run(3);
  EXPECT_TRUE(box->enabled()) << "anything arms the edge";
  // Starts outside both triggers, so the move below is a real entry.
  bk::GameObject* player = Body("Player", {0, 0, 20}, "Player", false);
  Run(1);
  player->transform().SetPosition({0, 0, 0});
  Run(3);
  // The object is switched off, not destroyed, so it can still be asked for its state.
  EXPECT_FALSE(rays->activeSelf());
}

}  // namespace
