// Render data without a GPU: primitive geometry, the main-camera lookup, projection, the
// render world's bookkeeping, ambient and fog settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

// Builds meshes, cameras, lights and textures in memory and compares their numbers with values
// worked out by hand. ExpectWellFormed is the mesh check shared by the primitive and baking tests;
// it proves every index in range before the later loops read vertices through them. Its ASSERT
// macros leave only the helper, so a caller carries on after a fatal failure. Tests that need a
// scene take a fresh Runtime from the fixture, change objects in it and ask the lookups again,
// calling Step where a destruction has to take effect first.
void ExpectWellFormed(const MeshData& m, const std::string& what) {
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << what;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // With a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1), so three +Z normals
    // give 3; swapping b and c gives -3. A triangle of no area gives 0 and fails too.
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.f) << what << ": triangle " << i / 3 << " faces inwards";
  }
}

TEST(PrimitiveGeometryTest, EachPrimitiveHasItsSizeAndOutwardWinding) {
  struct Case {
    PrimitiveType type;
    glm::vec3 min, max;
  };
  // Extents at unit scale: the capsule and cylinder are two units tall, the plane is ten by ten
  // and flat in Y, and the quad is flat in Z.
  const Case cases[] = {
      {PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveType::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {PrimitiveType::Plane, {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}},
      {PrimitiveType::Quad, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
  };
  for (const Case& c : cases) {
    // A single part with no offset and unit scale makes the mesh's bounds equal to the primitive's
    // own.
    Mesh probe;
    probe.AddPart(c.type, glm::vec3(0.f), glm::vec3(1.f), glm::vec4(1.f));
    const Bounds b = probe.LocalBounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.min[axis], c.min[axis], 1e-4f) << PrimitiveName(c.type) << " axis " << axis;
      EXPECT_NEAR(b.max[axis], c.max[axis], 1e-4f) << PrimitiveName(c.type) << " axis " << axis;
    }
    ExpectWellFormed(PrimitiveGeometry(c.type), PrimitiveName(c.type));
  }
}

TEST(MeshTest, BakedPartsKeepOutwardWindingEvenMirrored) {
  Mesh mesh("crate");
  mesh.BakePart(PrimitiveType::Box, PartMatrix({1, 0, 0}, {0, 45, 0}, {2, 1, 1}), glm::vec4(1, 0, 0, 1));
  // The scale of -1 on X mirrors the sphere, which reverses the winding of its transformed
  // triangles. Baking has to turn them back, or the outward check below fails.
  mesh.BakePart(PrimitiveType::Sphere, PartMatrix({0, 2, 0}, {0, 0, 0}, {-1, 1, 1}), glm::vec4(0, 1, 0, 1));
  // Each bake raises the revision by one.
  EXPECT_EQ(mesh.revision, 2);
  ExpectWellFormed(mesh.triangles, "baked");
  // The first vertex is still the box's red one, so the second bake appends after the first.
  EXPECT_EQ(mesh.triangles.vertices.front().color, glm::vec4(1, 0, 0, 1));
  const Bounds b = mesh.LocalBounds();
  // The sphere's centre is at y = 2 with radius 0.5, so its top at 2.5 is above the box's top at
  // 0.5.
  EXPECT_NEAR(b.max.y, 2.5f, 1e-4f);
  EXPECT_NE(Mesh().id(), Mesh().id());
}

// GoogleTest constructs the fixture anew for each test, so no camera, light or renderer carries
// over between them.
class RenderWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { rt.log().SetEcho(false); }
  // The default tag makes the camera eligible for Camera::Main; pass another tag for one that the
  // lookup must pass over.
  GameObject* CameraObject(const std::string& name, const char* tag = "MainCamera") {
    GameObject* o = rt.CreateObject(name);
    o->tag = tag;
    o->AddComponent<Camera>();
    return o;
  }
  Runtime rt;
};

TEST_F(RenderWorldTest, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(Camera::Main(rt), nullptr);
  CameraObject("Untagged", "Untagged");
  EXPECT_EQ(Camera::Main(rt), nullptr);
  GameObject* first = CameraObject("First");
  GameObject* second = CameraObject("Second");
  EXPECT_EQ(Camera::Main(rt), first->GetComponent<Camera>());
  EXPECT_EQ(Camera::Main(), first->GetComponent<Camera>()) << "the current runtime's";
  first->SetActive(false);
  EXPECT_EQ(Camera::Main(rt), second->GetComponent<Camera>());
  first->SetActive(true);
  EXPECT_EQ(Camera::Main(rt), first->GetComponent<Camera>()) << "creation order, not enable order";
  first->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::Main(rt), second->GetComponent<Camera>());
  // Destruction is deferred, so the Step is needed before the lookup changes. The first camera is
  // still disabled and the untagged one does not count, which leaves none.
  rt.Destroy(second);
  rt.Step();
  EXPECT_EQ(Camera::Main(rt), nullptr);
}

TEST_F(RenderWorldTest, RenderersFollowActivationAndDestruction) {
  GameObject* root = rt.CreateObject("Root");
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 6; ++i) all.push_back(rt.CreateObject("r" + std::to_string(i), root)->AddComponent<MeshRenderer>());
  // One reference is enough for the whole test: Renderers() is read again after each change and
  // must reflect it.
  const RenderWorld& world = rt.Service<RenderWorld>();
  EXPECT_EQ(world.Renderers().size(), 6u);
  all[1]->gameObject().SetActive(false);
  all[4]->SetEnabled(false);
  // The third way out of the list, after a deactivated object and a disabled component. Each hits
  // a different renderer, so 6 - 3 = 3 remain once Step has carried out the destruction.
  rt.Destroy(&all[2]->gameObject());
  rt.Step();
  EXPECT_EQ(world.Renderers().size(), 3u);
  for (MeshRenderer* r : world.Renderers()) EXPECT_TRUE(r->isActiveAndEnabled());
  root->SetActive(false);
  EXPECT_TRUE(world.Renderers().empty()) << "children of an inactive object are not drawn";
  root->SetActive(true);
  // Only the three come back: r1 keeps its own inactive flag and r4 its disabled component,
  // whatever the root does.
  EXPECT_EQ(world.Renderers().size(), 3u);
}

TEST_F(RenderWorldTest, ProjectionMatchesTheCameraAxes) {
  rt.screenWidth = 1280;
  rt.screenHeight = 720;
  GameObject* o = CameraObject("Cam");
  // The camera looks along +Z when unrotated, so the point (0, 1, 0) is ten units straight ahead.
  // It lands on the centre of the 1280 by 720 screen with a z of 10, the distance in world units.
  o->transform().localPosition = {0, 1, -10};
  Camera* cam = o->GetComponent<Camera>();
  const glm::vec3 ahead = cam->WorldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(ahead.x, 640.f, 0.01f);
  EXPECT_NEAR(ahead.y, 360.f, 0.01f);
  EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 1, 0}).x, 640.f) << "+X is to the right";
  EXPECT_LT(cam->WorldToScreenPoint({0, 2, 0}).y, 360.f) << "+Y is up, screen y is down";
  EXPECT_LT(cam->WorldToScreenPoint({0, 1, -20}).z, 0.f) << "behind the camera";
  // The top edge of the view sits at half the vertical field of view.
  const float top = 1.f + 10.f * std::tan(glm::radians(cam->fieldOfView * 0.5f));
  // Screen row 0 is the top. With a 60 degree field, for example, the point would be at y = 1 + 10
  // * 0.577 = 6.77.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 0}).y, 0.f, 0.05f);

  o->transform().SetEulerAngles({0, 90, 0});  // turn right: now looking along +X
  const CameraRay ray = cam->ScreenPointToRay({640, 360});
  EXPECT_NEAR(ray.direction.x, 1.f, 1e-4f);
  // The ray starts on the near plane, not at the camera's position. Through the screen centre,
  // that is exactly the near distance away.
  EXPECT_NEAR(glm::length(ray.origin - glm::vec3(0, 1, -10)), cam->nearClipPlane, 1e-3f);

  // Nonsense lens values still give a usable projection.
  cam->fieldOfView = std::nanf("");
  // Together with the NaN field of view, these would spread through the tangent and the divisions
  // of a projection matrix, so the camera has to replace bad values before using them.
  cam->nearClipPlane = -1;
  cam->farClipPlane = 0;
  const glm::mat4 p = cam->ProjectionMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
}

TEST_F(RenderWorldTest, SceneSettingsAndTheSun) {
  EXPECT_FALSE(RenderSettings::Current(rt).fog) << "defaults without settings";
  EXPECT_EQ(Light::Main(rt), nullptr);
  GameObject* env = rt.CreateObject("Env");
  auto* settings = env->AddComponent<RenderSettings>();
  settings->fog = true;
  settings->ambientLight = glm::vec3(0.5f);
  EXPECT_TRUE(RenderSettings::Current(rt).fog);
  EXPECT_EQ(RenderSettings::Current(rt).ambientLight, glm::vec3(0.5f));
  // An inactive settings object no longer counts, so the defaults are back although its fog field
  // is still true.
  env->SetActive(false);
  EXPECT_FALSE(RenderSettings::Current(rt).fog);

  GameObject* sun = rt.CreateObject("Sun");
  // A positive pitch turns the forward axis +Z towards -Y, and the light shines along that axis.
  sun->transform().SetEulerAngles({90, 0, 0});
  auto* light = sun->AddComponent<Light>();
  EXPECT_EQ(Light::Main(rt), light);
  EXPECT_NEAR(light->Direction().y, -1.f, 1e-5f) << "pitched 90 degrees: shining straight down";
}

TEST_F(RenderWorldTest, TheSunIsTheFirstDirectionalLightAndFlashesAreTheBrightestPointLight) {
  GameObject* o = rt.CreateObject("Lights");
  auto* flash = o->AddComponent<Light>();
  flash->type = LightType::Point;
  // The type is left at its default, which is directional; that is what lets this light be the
  // sun.
  auto* sun = o->AddComponent<Light>();
  auto* bright = o->AddComponent<Light>();
  bright->type = LightType::Point;
  bright->intensity = 3.f;
  EXPECT_EQ(Light::Main(rt), sun) << "a point light created first is no sun";
  EXPECT_EQ(Light::MainPoint(rt), bright);
  bright->SetEnabled(false);
  EXPECT_EQ(Light::MainPoint(rt), flash);
  flash->range = 0.f;
  EXPECT_EQ(Light::MainPoint(rt), nullptr) << "a light of no reach lights nothing";
}

TEST(TextureTest, SidesArePowersOfTwoAndCoordinatesWrap) {
  // Sides round down to a power of two, 100 to 64. By that rule 3000 would give 2048, so the
  // expected 1024 is an upper limit at work.
  Texture t("t", 100, 3000, glm::vec4(0.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(t.width(), 64);
  EXPECT_EQ(t.height(), 1024);
  EXPECT_EQ(t.pixels().size(), 64u * 1024u * 4u);
  t.Set(-1, 1024, glm::vec4(1.f, 0.5f, 0.f, 1.f));  // wraps to the last column of the first row
  // Channels are stored in eight bits, where 0.5 would be 127.5, so the value read back may be off
  // by one step of 1/255.
  EXPECT_NEAR(t.Get(63, 0).g, 0.5f, 1.f / 255.f);
  // 63 + 192 = 255 leaves 63 modulo 64, and -1024 leaves 0 modulo 1024, so both reads reach the
  // same texel.
  EXPECT_EQ(t.Get(63 + 64 * 3, -1024), t.Get(63, 0));
  EXPECT_EQ(Texture("odd", 0, -5).width(), 1) << "nonsense sizes give one texel";
  EXPECT_NE(Texture("a", 1, 1).id(), Texture("b", 1, 1).id());
}

TEST(RenderEnvironmentTest, FogFactorByMode) {
  struct Case {
    FogMode mode;
    bool on;
    float distance, want;
  };
  RenderEnvironment env;
  env.fogStartDistance = 10;
  env.fogEndDistance = 30;
  env.fogDensity = 0.1f;
  // A factor of 1 means no fog. Linear at 20 gives (30 - 20) / (30 - 10) = 0.5. Density times
  // distance is 0.1 * 10 = 1, and squaring 1 changes nothing, so both exponential modes give
  // exp(-1). A NaN distance counts as unfogged.
  const Case cases[] = {
      {FogMode::Linear, false, 100, 1},        {FogMode::Linear, true, 5, 1},
      {FogMode::Linear, true, 20, 0.5f},       {FogMode::Linear, true, 40, 0},
      {FogMode::Exponential, true, 10, std::exp(-1.f)},
      {FogMode::ExponentialSquared, true, 10, std::exp(-1.f)},
      {FogMode::Exponential, true, std::nanf(""), 1},
  };
  for (const Case& c : cases) {
    env.fog = c.on;
    env.fogMode = c.mode;
    EXPECT_NEAR(env.FogFactor(c.distance), c.want, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

}  // namespace
}  // namespace bk
