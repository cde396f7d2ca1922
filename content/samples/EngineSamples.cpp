// The engine samples. Each builder uses the engine alone, so it reads as the module's own
// example; the stage (camera, light, floor, a caption) is shared.
#include "content/samples/EngineSamples.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace content {
namespace {

// A camera looking at the origin from `eye`, a sun, a 30 x 30 floor and a caption at the top.
bk::GameObject* Stage(bk::Runtime& rt, const char* caption, glm::vec3 eye = {0, 9, -14}) {
  bk::GameObject* world = rt.CreateObject("world");
  bk::GameObject* cam = rt.CreateObject("camera", world);
  // The yaw and pitch below are worked out from the eye position, so `eye` must not be the origin,
  // where normalising would divide by zero.
  cam->tag = "MainCamera";
  cam->transform().localPosition = eye;
  const glm::vec3 look = glm::normalize(-eye);  // at the origin; +X turns the view down, as for the sun
  // The nav sample's eye {0, 16, -12} is 20 units out, so look is {0, -0.8, 0.6}: asin(0.8) gives
  // a pitch of about 53 degrees and atan2(0, 0.6) a yaw of 0.
  cam->transform().SetLocalEulerAngles(
      {glm::degrees(std::asin(-look.y)), glm::degrees(std::atan2(look.x, look.z)), 0.f});
  cam->AddComponent<bk::Camera>()->backgroundColor = {0.12f, 0.14f, 0.18f, 1};
  bk::GameObject* sun = rt.CreateObject("sun", world);
  sun->transform().SetLocalEulerAngles({50.f, 30.f, 0.f});
  sun->AddComponent<bk::Light>();
  bk::GameObject* floor = rt.CreateObject("floor", world);
  // Half the floor's height of 1 lies below this centre, which puts its top at y = 0; the samples
  // stand their objects on that level.
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->transform().localScale = {30, 1, 30};
  floor->AddComponent<bk::BoxCollider>(glm::vec3(1.f));
  floor->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::vec4(0.42f, 0.44f, 0.4f, 1));
  // Builders find this object again by the name "canvas", so they must call Stage first and the
  // name must stay the same.
  bk::GameObject* canvas = bk::MakeCanvas(rt, "canvas");
  bk::MakeText(rt, "caption", canvas, {0, -60}, {1600, 80}, caption, 40, bk::TextAnchor::MiddleCenter,
               bk::Anchors::At({0.5f, 1.f}));
  return world;
}

// Makes something to look at only: callers add a collider themselves. The size goes into the
// scale, which is why they pass a unit box as the collider's size.
bk::GameObject* Box(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec3 at, glm::vec3 size,
                    glm::vec4 color) {
  bk::GameObject* o = rt.CreateObject(name, parent);
  o->transform().localPosition = at;
  o->transform().localScale = size;
  o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, color);
  return o;
}

// --- scene: a parent turning its children, and a routine counting seconds of game time ---

class Turntable : public bk::Behaviour {
 public:
  // At 45 the table takes 8 seconds for a full turn.
  float degreesPerSecond = 45.f;
  // Tested each time it is used, so the count carries on if the label is gone or was never set.
  bk::Handle<bk::Text> readout;

 protected:
  void Start() override { StartRoutine(CountSeconds()); }
  void Update() override {
    // Scaling by deltaTime keeps the speed the same at any frame rate: a 1/60 s frame turns 0.75
    // degrees. Only the parent turns; the children follow through their local positions.
    transform().localRotation =
        glm::angleAxis(glm::radians(degreesPerSecond * runtime().time.deltaTime), glm::vec3(0, 1, 0)) *
        transform().localRotation;
  }

 private:
  bk::Routine CountSeconds() {
    // The loop has no exit. It waits before it writes, so the builder's "0 s" stays up for the
    // first second.
    for (int s = 1;; ++s) {
      co_await bk::WaitForSeconds(1);
      if (bk::Text* t = readout.Get()) t->text = std::to_string(s) + " s of game time";
      if (s == 2) runtime().log().Info("scene sample: the routine counted 2 seconds");
    }
  }
};

void BuildSceneSample(bk::Runtime& rt, bk::Scene&) {
  Stage(rt, "Scene: a parent turns its three children; a routine counts seconds");
  bk::GameObject* table = rt.CreateObject("turntable");
  for (int i = 0; i < 3; ++i) {
    // The angles are 0, 120 and 240 degrees on a circle of radius 3; child1, for example, lands at
    // about x = -1.5, z = 2.6.
    const float a = glm::radians(120.f * static_cast<float>(i));
    Box(rt, "child" + std::to_string(i), table, {3 * std::cos(a), 0.5f, 3 * std::sin(a)}, glm::vec3(1.f),
        {0.85f, 0.35f + 0.2f * static_cast<float>(i), 0.25f, 1});
  }
  auto* turn = table->AddComponent<Turntable>();
  turn->readout = bk::MakeText(rt, "readout", rt.FindObject("canvas"), {0, 80}, {800, 60}, "0 s", 36,
                               bk::TextAnchor::MiddleCenter, bk::Anchors::At({0.5f, 0.f}));
}

// --- physics: a tower of crates and a ball that knocks it over ---

class RestWatch : public bk::Behaviour {
 protected:
  void Update() override {
    // Nothing is reported until the clock reaches one second, and nothing more after the first
    // report.
    if (reported_ || runtime().time.time < 1.f) return;
    // One body still awake ends this frame's check. Children without a Rigidbody don't count, and
    // only direct children are looked at.
    for (bk::GameObject* c : gameObject().children())
      if (auto* body = c->GetComponent<bk::Rigidbody>(); body && !body->IsSleeping()) return;
    reported_ = true;
    runtime().log().Info("physics sample: every body came to rest");
  }

 private:
  bool reported_ = false;
};

void BuildPhysicsSample(bk::Runtime& rt, bk::Scene&) {
  Stage(rt, "Physics: a ball knocks over a tower of crates; they come to rest");
  bk::GameObject* bodies = rt.CreateObject("bodies");
  for (int i = 0; i < 5; ++i) {
    // Centres are 1.02 apart for crates 1 high (0.5, 1.52, 2.54 and so on), leaving a gap of 0.02
    // so that none starts inside its neighbour.
    bk::GameObject* crate = Box(rt, "crate" + std::to_string(i), bodies, {0, 0.5f + 1.02f * static_cast<float>(i), 0},
                                glm::vec3(1.f), {0.72f, 0.52f, 0.3f, 1});
    crate->AddComponent<bk::BoxCollider>(glm::vec3(1.f));
    crate->AddComponent<bk::Rigidbody>()->mass = 2.f;
  }
  // A child of `bodies` like the crates, so RestWatch waits for the ball too.
  bk::GameObject* ball = rt.CreateObject("ball", bodies);
  ball->transform().localPosition = {-8, 2.5f, 0};
  ball->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, glm::vec4(0.3f, 0.5f, 0.9f, 1));
  ball->AddComponent<bk::SphereCollider>(0.5f);
  auto* body = ball->AddComponent<bk::Rigidbody>();
  // Four times a crate's mass, against 10 for the whole tower.
  body->mass = 8.f;
  body->angularDrag = 2.f;  // it rolls to a stop on the floor instead of off its edge
  body->drag = 0.4f;
  body->SetVelocity({14, 1, 0});
  bodies->AddComponent<RestWatch>();
}

// --- nav: a walker finds its way round a wall to the flag ---

void BuildNavSample(bk::Runtime& rt, bk::Scene&) {
  bk::GameObject* world = Stage(rt, "Navigation: the walker goes round the wall to the flag", {0, 16, -12});
  // Spans x from -6 to 6 on a floor reaching 15 each way, so there is a way round both ends. It
  // must be under `world` with its collider before the bake.
  Box(rt, "wall", world, {0, 1, 0}, {12, 2, 1}, {0.55f, 0.55f, 0.6f, 1})->AddComponent<bk::BoxCollider>(glm::vec3(1.f));
  // The bake is given `world` alone; the flag and walker are made outside it, so they are not part
  // of what it reads. It has to come before SetDestination, which needs the mesh to find a path.
  rt.Service<bk::NavMesh>().BakeFromColliders(*world);
  Box(rt, "flag", nullptr, {0, 1, 6}, {0.3f, 2, 0.3f}, {0.9f, 0.2f, 0.2f, 1});
  bk::GameObject* walker = Box(rt, "walker", nullptr, {0, 0.5f, -6}, {0.8f, 1, 0.8f}, {0.3f, 0.8f, 0.4f, 1});
  auto* agent = walker->AddComponent<bk::NavAgent>();
  // Half the walker's height of 1, as the box's origin is at its centre and not at its feet.
  agent->baseOffset = 0.5f;
  bk::Runtime* runtime = &rt;
  // Added before the destination is set, so an arrival can't come before its listener.
  agent->onArrived.AddListener([runtime] { runtime->log().Info("nav sample: the walker reached the flag"); });
  if (!agent->SetDestination({0, 0, 6})) rt.log().Error("nav sample: no path to the flag");
}

// --- UI: a button counting presses and a slider driving a bar ---

void BuildUiSample(bk::Runtime& rt, bk::Scene&) {
  Stage(rt, "UI: press the button, drag the slider");
  bk::GameObject* canvas = rt.FindObject("canvas");
  bk::Text* count = bk::MakeText(rt, "count", canvas, {0, 120}, {600, 60}, "pressed 0 times");
  bk::Button* button = bk::MakeButton(rt, "PressMe", canvas, {0, 0}, {360, 110}, "Press me");
  // The listener outlives this function, so the count is held on the heap and shared with it; a
  // local int would be gone by the first press.
  auto presses = std::make_shared<int>(0);
  bk::Runtime* runtime = &rt;
  bk::Handle<bk::Text> label = count;
  button->onClick.AddListener([presses, label, runtime] {
    *presses += 1;
    if (bk::Text* t = label.Get()) t->text = "pressed " + std::to_string(*presses) + (*presses == 1 ? " time" : " times");
    runtime->log().Info("ui sample: pressed " + std::to_string(*presses));
  });
  bk::Slider* slider = bk::MakeSlider(rt, "slider", canvas, {0, -140}, {600, 40}, 0.f, 1.f, 0.25f);
  slider->onValueChanged.AddListener([runtime](float v) {
    // Rounded to the nearest percent: 0.666 logs as 67, where a plain cast would give 66.
    runtime->log().Info("ui sample: slider at " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  });
}

// --- audio: a synthesised chime on a source, played again by a button ---

void BuildAudioSample(bk::Runtime& rt, bk::Scene&) {
  Stage(rt, "Audio: a synthesised chime plays at start; the button plays it again");
  auto chime = bk::synth::MakeClip(
      "sample chime", bk::synth::Bell(1.2f, {{0.f, 660.f, 0.6f, 3.f}, {0.f, 990.f, 0.3f, 4.f}, {0.12f, 1320.f, 0.25f, 5.f}}));
  rt.Service<bk::AudioClips>().Add(chime);
  bk::GameObject* speaker = Box(rt, "speaker", nullptr, {0, 0.75f, 0}, {1, 1.5f, 1}, {0.25f, 0.25f, 0.3f, 1});
  auto* source = speaker->AddComponent<bk::AudioSource>(chime);
  // Gives the first chime without a press; the button below calls Play on the same source.
  source->playOnAwake = true;
  bk::Button* again = bk::MakeButton(rt, "PlayAgain", rt.FindObject("canvas"), {0, -300}, {360, 110}, "Play again",
                                     bk::Anchors::At({0.5f, 1.f}));
  bk::Handle<bk::AudioSource> held = source;
  bk::Runtime* runtime = &rt;
  again->onClick.AddListener([held, runtime] {
    // Does nothing if the source no longer exists, though the log line is still written.
    if (bk::AudioSource* s = held.Get()) s->Play();
    runtime->log().Info("audio sample: the chime played again");
  });
}

}  // namespace

// Only hands over each builder under its scene name; no sample is built here.
void RegisterEngineSamples(bk::Runtime& rt) {
  rt.RegisterScene("SceneSample", BuildSceneSample);
  rt.RegisterScene("PhysicsSample", BuildPhysicsSample);
  rt.RegisterScene("NavSample", BuildNavSample);
  rt.RegisterScene("UiSample", BuildUiSample);
  rt.RegisterScene("AudioSample", BuildAudioSample);
}

}  // namespace content
