// Tracers keep clear of the eye: a shot passing by or fired from beside the camera is drawn
// only where it is at least a couple of units off, so it stays a thin line on screen. Bullet
// marks stay on still walls, bounded in number, and fade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/combat/Effects.h"
#include "tests/kit/KitRig.h"

namespace {

// The nearest distance from `eye` to the tracer's drawn segment (a box along its local Z).
float Clearance(bk::GameObject& tracer, glm::vec3 eye) {
  const glm::vec3 c = tracer.transform().position();
  const glm::vec3 axis = tracer.transform().rotation() * glm::vec3(0, 0, 1);
  const float half = tracer.transform().localScale.z * 0.5f;
  const float t = std::clamp(glm::dot(eye - c, axis), -half, half);
  return glm::distance(c + axis * t, eye);
}

TEST(Effects, TracersStayClearOfTheMainCamera) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* cam = rt.CreateObject("cam");
  cam->tag = "MainCamera";
  cam->AddComponent<bk::Camera>();
  const glm::vec3 eye(0, 1.6f, 0);
  cam->transform().localPosition = eye;

  struct Case {
    const char* what;
    glm::vec3 from, to;
    bool drawn;
    float length;  // expected drawn length, units (0: not checked)
  };
  const Case cases[] = {
      {"far off to the side: untouched", {10, 1.6f, 20}, {10, 1.6f, -20}, true, 40.f},
      {"an NPC's shot past the player's head: stops short of it", {0, 1.6f, 30}, {0.3f, 1.6f, -10}, true, 0.f},
      {"the player's own shot from beside the eye: starts past it", {0.2f, 1.4f, 0.3f}, {0, 1.6f, 30}, true, 0.f},
      {"all of it by the eye: nothing drawn", {0, 1.5f, 0.5f}, {0, 1.5f, 1.5f}, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bk::GameObject* tracer = kit::SpawnTracer(rt, c.from, c.to, {1, 1, 1, 1});
    ASSERT_EQ(tracer != nullptr, c.drawn);
    if (!tracer) continue;
    EXPECT_GE(Clearance(*tracer, eye), 2.5f - 1e-3f);
    if (c.length > 0) {
      EXPECT_NEAR(tracer->transform().localScale.z, c.length, 1e-3f);
    } else {
      EXPECT_GT(tracer->transform().localScale.z, 20.f) << "the far part of the shot is still drawn";
    }
  }
}

// A blast or puff right by the camera is held to a size that covers at most about a quarter of
// the view, every frame it grows; far off it grows to its full size.
TEST(Effects, PuffsAndBlastsNeverFillTheView) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* cam = rt.CreateObject("cam");
  cam->tag = "MainCamera";
  cam->AddComponent<bk::Camera>();
  kit::SpawnBlast(rt, {0, 0, 3}, 5.f);     // three units in front of the eye
  kit::SpawnBlast(rt, {0, 0, 200}, 5.f);   // across the map
  for (int frame = 0; frame < 30; ++frame) {
    rt.Step();
    for (bk::GameObject* o : {rt.FindObject("blast"), rt.FindObject("blastFlash")}) {
      if (!o) continue;
      const float d = glm::distance(o->transform().position(), glm::vec3(0.f));
      const float diameter = o->transform().localScale.x;
      // The sphere's angular radius, against a 60 degree tall, 16:9 view: a quarter of its area.
      const float angle = std::asin(std::min(1.f, diameter * 0.5f / d));
      const float share = 3.14159f * angle * angle / (1.0472f * 1.0472f * 16.f / 9.f);
      EXPECT_LE(share, 0.25f) << o->name << " at frame " << frame;
    }
  }
}

TEST(Effects, FarBlastsGrowToTheirFullSize) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* cam = rt.CreateObject("cam");
  cam->tag = "MainCamera";
  cam->AddComponent<bk::Camera>();
  bk::GameObject* blast = kit::SpawnBlast(rt, {0, 0, 200}, 5.f);
  for (int frame = 0; frame < 30; ++frame) rt.Step();
  EXPECT_GT(blast->transform().localScale.x, 5.f);
}

}  // namespace

// Bullet marks: flat on the struck face and facing out of it, only on still level geometry,
// at most kMaxDecals per scene (the oldest make way), holding before they fade.
TEST(Effects, BulletMarksLieOnTheWallAreBoundedAndFade) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* wall = kit::test::Box(rt, "wall", {0, 1.5f, 5}, {10, 3, 1});
  bk::GameObject* crate = kit::test::Box(rt, "crate", {3, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<bk::Rigidbody>();
  bk::GameObject* volume = kit::test::Box(rt, "volume", {-3, 0.5f, 0}, {1, 1, 1});
  volume->GetComponent<bk::BoxCollider>()->isTrigger = true;
  bk::GameObject* box = kit::test::Box(rt, "hitbox", {0, 0.5f, -3}, {1, 1, 1}, kit::layers::kHitLocation);
  EXPECT_TRUE(kit::TakesDecal(wall->GetComponent<bk::BoxCollider>()));
  EXPECT_FALSE(kit::TakesDecal(crate->GetComponent<bk::BoxCollider>())) << "a body moves away from its marks";
  EXPECT_FALSE(kit::TakesDecal(volume->GetComponent<bk::BoxCollider>()));
  EXPECT_FALSE(kit::TakesDecal(box->GetComponent<bk::BoxCollider>()));
  EXPECT_FALSE(kit::TakesDecal(nullptr));

  const glm::vec3 face(0, 1.5f, 4.5f), out(0, 0, -1);
  bk::GameObject* first = kit::SpawnDecal(rt, face, out);
  ASSERT_TRUE(first);
  const glm::vec3 facing = first->transform().rotation() * glm::vec3(0, 0, -1);  // the quad's shown side
  EXPECT_NEAR(glm::dot(facing, out), 1.f, 1e-4f);
  EXPECT_LT(first->transform().position().z, 4.5f) << "just off the face, on the shooter's side";
  EXPECT_GT(first->transform().position().z, 4.45f);
  EXPECT_EQ(kit::SpawnDecal(rt, face, glm::vec3(0.f)), nullptr) << "no surface, no mark";
  for (int i = 0; i < kit::kMaxDecals + 10; ++i) kit::SpawnDecal(rt, face + glm::vec3(i * 0.1f - 5, 0, 0), out);
  kit::test::Frames(rt, 1);
  bk::GameObject* pool = rt.FindObject("decals");
  ASSERT_TRUE(pool);
  EXPECT_EQ(static_cast<int>(pool->children().size()), kit::kMaxDecals);
  EXPECT_GT(pool->children().front()->transform().position().x, -5.f + 10 * 0.1f - 0.05f) << "the oldest went";

  auto alpha = [&] { return pool->children().back()->GetComponent<bk::MeshRenderer>()->color.a; };
  const float fresh = alpha();
  kit::test::Seconds(rt, 6.0);
  EXPECT_FLOAT_EQ(alpha(), fresh) << "a mark holds before it fades";
  kit::test::Seconds(rt, 4.0);
  EXPECT_LT(alpha(), fresh * 0.6f);
  kit::test::Seconds(rt, 3.0);
  EXPECT_TRUE(pool->children().empty()) << "and then goes";
}
