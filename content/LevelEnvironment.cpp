// Environment looks and the level bake.
#include "content/LevelEnvironment.h"

#include <cmath>
#include <string>

#include "content/LevelProps.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

const EnvironmentLook kEnvironments[kEnvironmentCount] = {
    {"desert outpost", {0.46f, 0.40f, 0.33f}, {0.86f, 0.72f, 0.55f}, {1.0f, 0.92f, 0.78f}, {50, 35, 0},
     {0.62f, 0.50f, 0.36f, 1}, {0.48f, 0.42f, 0.30f, 1}, {0.76f, 0.64f, 0.46f, 1}, {0.70f, 0.55f, 0.40f, 1}},
    // Every environment is lit so that a figure reads against its ground at 30 units: the dusk
    // and the night keep their colour in the sky and the fog, not in how little light there is.
    {"town at dusk", {0.46f, 0.44f, 0.50f}, {0.62f, 0.52f, 0.58f}, {1.0f, 0.80f, 0.62f}, {35, 120, 0},
     {0.80f, 0.74f, 0.72f, 1}, {0.58f, 0.44f, 0.34f, 1}, {0.56f, 0.55f, 0.54f, 1}, {0.44f, 0.40f, 0.48f, 1}},
    {"industrial yard", {0.42f, 0.44f, 0.48f}, {0.36f, 0.40f, 0.48f}, {0.90f, 0.94f, 1.0f}, {60, 210, 0},
     {0.62f, 0.64f, 0.66f, 1}, {0.78f, 0.50f, 0.18f, 1}, {0.42f, 0.43f, 0.45f, 1}, {0.28f, 0.30f, 0.36f, 1}},
    {"frozen pass", {0.46f, 0.50f, 0.58f}, {0.78f, 0.84f, 0.92f}, {0.95f, 0.97f, 1.0f}, {35, 300, 0},
     {0.62f, 0.66f, 0.72f, 1}, {0.36f, 0.42f, 0.50f, 1}, {0.60f, 0.64f, 0.70f, 1}, {0.62f, 0.68f, 0.76f, 1}},
};

}  // namespace

const EnvironmentLook& Environment(int index) {
  return kEnvironments[index >= 0 && index < kEnvironmentCount ? index : 0];
}

bk::GameObject* BuildEnvironment(bk::Runtime& rt, int index) {
  const EnvironmentLook& look = Environment(index);
  bk::GameObject* root = rt.CreateObject("map" + std::to_string(index));
  auto* settings = root->AddComponent<bk::RenderSettings>();
  settings->ambientLight = look.ambient;
  settings->fog = true;
  settings->fogColor = look.fog;
  settings->fogStartDistance = 25.f;
  settings->fogEndDistance = 140.f;
  // A sky from the fog's colour at the horizon to a deeper one overhead, with the sun in it.
  static const glm::vec3 kZenith[kEnvironmentCount] = {
      {0.42f, 0.60f, 0.84f}, {0.24f, 0.26f, 0.46f}, {0.26f, 0.34f, 0.50f}, {0.46f, 0.62f, 0.84f}};
  settings->sky = true;
  settings->skyColor = kZenith[index >= 0 && index < kEnvironmentCount ? index : 0];
  bk::GameObject* sun = rt.CreateObject("sun", root);
  sun->transform().SetLocalEulerAngles(look.sunAngles);
  sun->AddComponent<bk::Light>()->color = look.sun;
  // Far scenery around the play area: a ring of hills or blocks, purely visual.
  bk::GameObject* far = rt.CreateObject("scenery", root);
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) / 16.f * 6.2831853f;
    bk::GameObject* o = rt.CreateObject("far" + std::to_string(i), far);
    const float h = 8.f + static_cast<float>((i * 7) % 5) * 4.f;
    o->transform().localPosition = {std::cos(a) * 70.f, h * 0.5f - 1.f, std::sin(a) * 70.f};
    o->transform().localScale = {18.f, h, 18.f};
    // Dunes and snowdrifts are round; town and yard blocks square.
    const bool round = index == 0 || index == 3;
    o->AddComponent<bk::MeshRenderer>(round ? bk::PrimitiveType::Sphere : bk::PrimitiveType::Box, look.far);
  }
  AddEnvironmentSpinners(rt, root, index);
  return root;
}

void LevelNavigation::Start() {
  bk::GameObject* root = level.Get();
  if (!root) return;
  for (bk::GameObject* child : root->children())
    if (child->activeInHierarchy()) runtime().Service<bk::NavMesh>().BakeFromColliders(*child);
}

}  // namespace content
