// Frame time of the window game on the renderer it will meet at worst: 30 lit, moving
// primitives under fog and a HUD canvas, drawn offscreen at 1280x720 by whatever GL is there
// (Mesa's llvmpipe on a machine without a GPU). Prints the median and 99th percentile of
// whole frames (events, one step, 3D, UI, present, GPU finish) and the peak RSS.
//
//   taskset -c 0,1 build/bench/window/bk_window_bench [--frames N] [--size WxH] [--no-world] [--no-hud]
//                                                     [--scene NAME] [--shop]
//
// --no-world / --no-hud leave out the 3D scene or the canvas, to see what each costs.
// --scene NAME measures one of the game's scenes instead, with the autopilot playing it
// ("TDMMode" is played as team deathmatch to 40).
// --shop (with --scene MainMenu) opens the weapon shop and keeps a finger turning the model
// on the preview stand every frame.
//
// Exit code 0 when the goals hold (median < 8 ms, p99 < 16.7 ms, peak RSS < 120 MB), 1 when
// one is missed, 2 when no GL context can be made.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/WindowHost.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"
#include "app/Autopilot.h"
#include "content/Content.h"
#include "game/state/CommonInfo.h"

namespace {

using bk::Anchors;
using bk::GameObject;
using bk::Runtime;

// Spins and bobs its object, so every frame moves every shape.
class Spinner : public bk::Behaviour {
 public:
  // Seconds added to the shared clock. BuildWorld gives each shape a different value, so they
  // don't all move in step.
  float phase = 0;

 protected:
  // The pose is computed afresh from the clock instead of being accumulated, so it depends only on
  // time and phase. The bob replaces y with a value between 0.7 and 1.7, while x and z stay where
  // BuildWorld put them.
  void Update() override {
    const float t = runtime().time.time + phase;
    transform().SetLocalEulerAngles({t * 40.f, t * 70.f, 0.f});
    glm::vec3 p = transform().localPosition;
    p.y = 1.2f + 0.5f * std::sin(t * 2.f);
    transform().localPosition = p;
  }
};

void BuildWorld(Runtime& r) {
  GameObject* cam = r.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 4, -14};
  cam->transform().SetEulerAngles({12, 0, 0});
  cam->AddComponent<bk::Camera>()->backgroundColor = {0.45f, 0.6f, 0.8f, 1.f};
  GameObject* sun = r.CreateObject("Sun");
  sun->transform().SetEulerAngles({45, -30, 0});
  sun->AddComponent<bk::Light>();
  auto* env = r.CreateObject("Environment")->AddComponent<bk::RenderSettings>();
  env->fog = true;
  // Same colour as the camera's background, so whatever the fog swallows blends into the empty
  // backdrop.
  env->fogColor = {0.45f, 0.6f, 0.8f};
  // The camera stands at z = -14 and the shapes' rows run from z = 0 to z = 12, so every shape is
  // more than 10 units away and falls inside the fog range.
  env->fogStartDistance = 10;
  env->fogEndDistance = 60;

  GameObject* ground = r.CreateObject("Ground");
  ground->transform().localScale = {4, 1, 4};
  ground->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Plane, glm::vec4(0.35f, 0.5f, 0.3f, 1.f));
  const bk::PrimitiveType types[] = {bk::PrimitiveType::Box, bk::PrimitiveType::Sphere, bk::PrimitiveType::Capsule,
                                     bk::PrimitiveType::Cylinder};
  for (int i = 0; i < 30; ++i) {
    GameObject* o = r.CreateObject("shape" + std::to_string(i));
    // Six columns, 3 units apart and centred on x = 0, by five rows going away from the camera.
    // For example, i = 13 is column 1, row 2, which gives x = -4.5 and z = 6.
    o->transform().localPosition = {static_cast<float>(i % 6) * 3.f - 7.5f, 1.2f, static_cast<float>(i / 6) * 3.f};
    const float hue = static_cast<float>(i) / 30.f;
    // Three sine waves about a third of a turn apart give each shape its own tint, and the 0.5 +
    // 0.5 scaling keeps each channel within 0 to 1. Shape 0 comes out near (0.5, 0.93, 0.06).
    o->AddComponent<bk::MeshRenderer>(types[i % 4], glm::vec4(0.5f + 0.5f * std::sin(hue * 6.28f),
                                                              0.5f + 0.5f * std::sin(hue * 6.28f + 2.1f),
                                                              0.5f + 0.5f * std::sin(hue * 6.28f + 4.2f), 1.f));
    o->AddComponent<Spinner>()->phase = static_cast<float>(i) * 0.37f;
  }
}

// A match HUD: bars, counters, icon buttons, the stick, the crosshair.
void BuildHud(Runtime& r) {
  GameObject* canvas = bk::MakeCanvas(r, "Hud");
  const Anchors topLeft = Anchors::At({0, 1}), topRight = Anchors::At({1, 1});
  const Anchors bottomLeft = Anchors::At({0, 0}), bottomRight = Anchors::At({1, 0});
  bk::MakeImage(r, "TopBar", canvas, {0, 0}, {0, 110}, {0, 0, 0, 0.45f}, 0, Anchors{{0, 1}, {1, 1}, {0.5f, 1}});
  bk::MakeImage(r, "HealthIcon", canvas, {30, -25}, {60, 60}, {1, 0.3f, 0.3f, 1}, bk::StandardSprite(r, "icon/heart"),
                topLeft);
  bk::MakeImage(r, "HealthBack", canvas, {110, -35}, {420, 40}, {0.1f, 0.1f, 0.1f, 0.8f}, 0, topLeft);
  bk::Image* health = bk::MakeImage(r, "Health", canvas, {110, -35}, {420, 40}, {0.2f, 0.9f, 0.3f, 1}, 0, topLeft);
  health->type = bk::ImageType::Filled;
  health->fillAmount = 0.7f;
  bk::MakeText(r, "Score", canvas, {-40, -25}, {500, 60}, "Score 12 450", 48, bk::TextAnchor::MiddleRight, topRight);
  bk::MakeText(r, "Timer", canvas, {0, -25}, {300, 60}, "02:47", 52, bk::TextAnchor::MiddleCenter,
               Anchors::At({0.5f, 1}));
  bk::MakeText(r, "Ammo", canvas, {-60, 260}, {360, 60}, "24 / 120", 44, bk::TextAnchor::MiddleRight, bottomRight);
  const char* icons[] = {"icon/shoot", "icon/reload", "icon/jump", "icon/crouch", "icon/bullet", "icon/scope"};
  for (int i = 0; i < 6; ++i) {
    bk::Button* b = bk::MakeButton(r, std::string("Button") + std::to_string(i), canvas,
                                   {-80.f - static_cast<float>(i % 3) * 170.f, 80.f + static_cast<float>(i / 3) * 170.f},
                                   {150, 150}, "", bottomRight);
    b->targetGraphic->color = {1, 1, 1, 0.25f};
    bk::MakeImage(r, "Icon", &b->gameObject(), {0, 0}, {100, 100}, glm::vec4(1.f), bk::StandardSprite(r, icons[i]));
  }
  bk::MakeImage(r, "StickBase", canvas, {80, 80}, {320, 320}, {1, 1, 1, 0.8f}, bk::StandardSprite(r, bk::sprites::kStickBase),
                bottomLeft);
  bk::MakeImage(r, "StickKnob", canvas, {180, 180}, {120, 120}, glm::vec4(1.f),
                bk::StandardSprite(r, bk::sprites::kStickKnob), bottomLeft);
  bk::MakeImage(r, "Crosshair", canvas, {0, 0}, {80, 80}, glm::vec4(1.f), bk::StandardSprite(r, "icon/crosshair"));
  bk::Image* map = bk::MakeImage(r, "Minimap", canvas, {-40, -150}, {260, 260}, {0, 0, 0, 0.5f},
                                 bk::StandardSprite(r, bk::sprites::kCircle), topRight);
  bk::Image* cooldown = bk::MakeImage(r, "Cooldown", &map->gameObject(), {0, 0}, {200, 200}, {1, 0.8f, 0.2f, 0.6f},
                                      bk::StandardSprite(r, bk::sprites::kCircle));
  cooldown->type = bk::ImageType::Filled;
  cooldown->fillMethod = bk::FillMethod::Radial360;
  cooldown->fillAmount = 0.35f;
  bk::MakeText(r, "KillFeed", canvas, {40, -140}, {700, 200}, "Player eliminated soldier3\nbot1 eliminated Player2", 30,
               bk::TextAnchor::UpperLeft, topLeft);
}

// The kernel keeps a high-water mark for the whole process, so the figure includes start-up and
// warm-up and never drops. It is read after the measured frames to cover them too.
double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Takes the samples by value because it sorts them, which leaves the caller's vector in frame
// order. p is in percent and must lie within 0 to 100, or the index leaves the vector. The rank is
// rounded to the nearest sample: with 600 samples, p = 99 gives 593.01 and so index 593, with six
// samples above it.
float Percentile(std::vector<float> v, float p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::lround(p / 100.f * static_cast<float>(v.size() - 1)))];
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600, width = 1280, height = 720;
  bool world = true, hud = true, shop = false;
  std::string scene;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::max(10, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
        std::fprintf(stderr, "bk_window_bench: --size wants WxH, e.g. 1280x720\n");
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--no-world")) {
      world = false;
    } else if (!std::strcmp(argv[i], "--no-hud")) {
      hud = false;
    } else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) {
      scene = argv[++i];
    } else if (!std::strcmp(argv[i], "--shop")) {
      shop = true;
    } else {
      std::fprintf(stderr, "usage: bk_window_bench [--frames N] [--size WxH] [--no-world] [--no-hud] [--scene NAME] [--shop]\n");
      return 2;
    }
  }
  Runtime rt;
  rt.log().SetEcho(false);
  bk::sdl::WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  bk::sdl::WindowHost host(rt, options);
  std::string error;
  if (!host.Open(&error)) {
    std::fprintf(stderr, "bk_window_bench: %s\n", error.c_str());
    return 2;
  }
  rt.RegisterScene("Bench", [world, hud](Runtime& r, bk::Scene&) {
    if (world) BuildWorld(r);
    if (hud) BuildHud(r);
  });
  if (!scene.empty()) {
    content::RegisterScenes(rt);
    if (!rt.HasScene(scene)) {
      std::fprintf(stderr, "bk_window_bench: no scene '%s'\n", scene.c_str());
      return 2;
    }
    CommonInfo::tDM = TDM::TeamDeathMatch;
    CommonInfo::numberOfEnemiesToKillTDM = 40;
  }
  rt.LoadSceneAsync(scene.empty() ? "Bench" : scene);
  bk::Autopilot pilot(rt);
  // Warm-up: the scene build, shader and texture uploads, llvmpipe's first compiles.
  for (int i = 0; i < 30; ++i) {
    host.Frame();
    host.FinishGpu();
  }
  // The shop open and a finger down on the preview, moving a little every frame below.
  glm::vec2 finger{0.f};
  float sweep = 8.f;
  auto centre = [&rt](const char* name) {
    bk::GameObject* o = rt.FindObject(name);
    return o ? o->GetComponent<bk::RectTransform>()->ScreenRect().center() : glm::vec2(0.f);
  };
  if (shop) {
    const glm::vec2 open = centre("OpenWeaponManager");
    rt.events().PointerDown(1, open);
    rt.events().PointerUp(1, open);
    host.Frame();
    finger = centre("WeaponRotatorZone");
    rt.events().PointerDown(1, finger);
  }
  std::vector<float> ms, step, render;
  ms.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    if (shop) {
      finger.x += sweep;
      if (finger.x > static_cast<float>(width) * 0.9f || finger.x < static_cast<float>(width) * 0.6f) sweep = -sweep;
      rt.events().PointerMove(1, finger);
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (!scene.empty() && !shop) pilot.Steer();
    host.Frame();
    host.FinishGpu();
    ms.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count());
    step.push_back(host.lastTiming().stepMs);
    render.push_back(host.lastTiming().renderMs);
  }
  const float median = Percentile(ms, 50), p99 = Percentile(ms, 99);
  const double rss = PeakRssMb();
  std::printf("window frame time%s%s, %d frames at %dx%d on %s\n", scene.empty() ? "" : " of ", scene.c_str(), frames, host.drawableWidth(), host.drawableHeight(),
              host.glVersion());
  std::printf("  frame   median %6.2f ms   p99 %6.2f ms   max %6.2f ms   (goal: median < 8, p99 < 16.7)\n", median, p99,
              *std::max_element(ms.begin(), ms.end()));
  std::printf("  step    median %6.2f ms\n", Percentile(step, 50));
  std::printf("  render  median %6.2f ms   (CPU side of 3D + UI, before present)\n", Percentile(render, 50));
  std::printf("  peak RSS %.1f MB   (goal: < 120)\n", rss);
  const bool ok = median < 8.f && p99 < 16.7f && rss < 120.0;
  std::printf("%s\n", ok ? "goals met" : "GOALS MISSED");
  return ok ? 0 : 1;
}
