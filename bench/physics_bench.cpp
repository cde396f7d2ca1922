// Benchmarks for physics: a frame with 50 awake dynamic boxes and a walking character over a
// small walled level (median and p99 per frame), and ray casts through that level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace {

using namespace bk;

GameObject* Box(Runtime& rt, GameObject* parent, glm::vec3 pos, glm::vec3 size) {
  GameObject* o = rt.CreateObject("Box", parent);
  o->transform().localPosition = pos;
  o->AddComponent<BoxCollider>(size);
  return o;
}

// A 40 x 40 floor, a ring of 40 wall and cover boxes, and 4 trigger volumes.
void BuildRange(Runtime& rt) {
  GameObject* level = rt.CreateObject("Level");
  Box(rt, level, {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(i) / 40.f * 6.2832f;
    Box(rt, level, {std::cos(a) * 15.f, 1.f, std::sin(a) * 15.f}, {1.5f, 2, 1.5f});
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* zone = Box(rt, level, {-10.f + i * 7.f, 1, -8}, {3, 2, 3});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
  }
}

// Walks its controller round a circle at sprint speed.
class Circler : public Behaviour {
 public:
  CharacterController* cc = nullptr;

 protected:
  void Update() override {
    const float t = runtime().time.time;
    const float dt = runtime().time.deltaTime;
    const glm::vec3 dir(std::cos(t), 0.f, std::sin(t));
    cc->Move(dir * 8.f * dt + glm::vec3(0.f, -dt, 0.f));
  }
};

void Percentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// 50 crates: spread over the floor (`spacing` 2.5), or packed into two-high piles (1.2), the
// heavy case for Bullet's solver.
std::vector<Rigidbody*> Crates(Runtime& rt, float spacing) {
  std::vector<Rigidbody*> out;
  const int perLayer = spacing > 2.f ? 50 : 25;
  const int side = spacing > 2.f ? 10 : 5;
  for (int i = 0; i < 50; ++i) {
    const int layer = i / perLayer, k = i % perLayer;
    const float origin = -0.5f * spacing * static_cast<float>(side - 1);  // centred, inside the ring
    const glm::vec3 pos(origin + (k % side) * spacing, 0.5f + layer * 1.1f, origin + (k / side) * spacing);
    out.push_back(Box(rt, nullptr, pos, {1, 1, 1})->AddComponent<Rigidbody>());
  }
  return out;
}

CharacterController* CirclingPlayer(Runtime& rt) {
  GameObject* player = rt.CreateObject("Player");
  player->transform().localPosition = {9, 0, 0};
  auto* cc = player->AddComponent<CharacterController>();
  cc->center = {0, 0.9f, 0};
  player->AddComponent<Circler>()->cc = cc;
  return cc;
}

// One whole frame (rt.Step): physics sync and step, the character's Move, trigger checks.
// The crates are kept awake, the worst case: nothing gets to sleep.
void BM_FrameWith50AwakeBoxesAndCharacter(benchmark::State& state) {
  Runtime rt;
  rt.log().SetEcho(false);
  BuildRange(rt);
  std::vector<Rigidbody*> boxes = Crates(rt, state.range(0) / 10.f);
  CirclingPlayer(rt);
  for (int i = 0; i < 120; ++i) rt.Step();  // let them land

  std::vector<double> us;
  for (auto _ : state) {
    for (Rigidbody* b : boxes) b->WakeUp();
    const auto t0 = std::chrono::steady_clock::now();
    rt.Step();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Percentiles(state, us);
}
BENCHMARK(BM_FrameWith50AwakeBoxesAndCharacter)
    ->ArgName("spacing_x10")
    ->Arg(25)
    ->Arg(12)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// The same scene left alone: crates come to rest and sleep, as most of a match's props do.
void BM_FrameWithSleepingBoxesAndCharacter(benchmark::State& state) {
  Runtime rt;
  rt.log().SetEcho(false);
  BuildRange(rt);
  Crates(rt, 1.2f);
  CirclingPlayer(rt);
  for (int i = 0; i < 600; ++i) rt.Step();

  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    rt.Step();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Percentiles(state, us);
}
BENCHMARK(BM_FrameWithSleepingBoxesAndCharacter)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The sync cost of a big static level: N boxes that never move, one walking character.
void BM_FrameStaticLevel(benchmark::State& state) {
  Runtime rt;
  rt.log().SetEcho(false);
  GameObject* level = rt.CreateObject("Level");
  Box(rt, level, {0, -0.5f, 0}, {200, 1, 200});
  for (int i = 0; i < state.range(0); ++i)
    Box(rt, level, {-90.f + (i % 30) * 6.f, 1.f, -90.f + (i / 30) * 6.f}, {2, 2, 2});
  CirclingPlayer(rt);
  for (int i = 0; i < 60; ++i) rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(BM_FrameStaticLevel)->Arg(300)->Unit(benchmark::kMicrosecond);

// A shot across the range: a 100-unit ray through the level, masked to one layer.
void BM_Raycast(benchmark::State& state) {
  Runtime rt;
  rt.log().SetEcho(false);
  BuildRange(rt);
  PhysicsWorld& physics = rt.Service<PhysicsWorld>();
  rt.Step();
  float a = 0;
  for (auto _ : state) {
    a += 0.1f;
    benchmark::DoNotOptimize(physics.Raycast({0, 1, 0}, {std::cos(a), 0.f, std::sin(a)}, 100.f, 270337u));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
