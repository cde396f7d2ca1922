// The combat kit's frame cost: one fixed step of the "KitRange" scene (30 loose crates,
// targets, barrels, the pool) with the player running a circle, turning and firing, headless.
// Reports the median and 99th percentile of single steps, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "content/SceneBuilders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"

namespace {

struct Range {
  bk::Runtime rt;
  kit::PlayerController* player = nullptr;
  std::vector<bk::Handle<bk::Rigidbody>> bodies;

  Range() {
    rt.log().SetEcho(false);
    rt.RegisterScene("KitRange", content::BuildKitRange);
    rt.LoadSceneAsync("KitRange");
    rt.Step();
    for (auto& o : rt.ActiveScene()->Objects()) {
      if (auto* p = o->GetComponent<kit::PlayerController>()) player = p;
      if (auto* b = o->GetComponent<bk::Rigidbody>()) bodies.emplace_back(b);
    }
    for (int i = 0; i < 60; ++i) rt.Step();  // crates settle, the first weapon comes up
  }
  // The player's controls for frame `i`: a circle at run speed, a slow turn, the trigger held
  // half the time.
  void Feed(int64_t i) {
    kit::InputFrame& f = player->input->frame;
    const float a = static_cast<float>(i) * 0.02f;
    f.move = {std::sin(a), std::cos(a)};
    f.look = {0.4f, 0.f};
    f.fire = (i / 60) % 2 == 0;
  }
};

void Report(benchmark::State& state, std::vector<double>& us, size_t bodies) {
  std::sort(us.begin(), us.end());
  if (us.empty()) return;
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["dynamic_bodies"] = static_cast<double>(bodies);
}

// Crates as they are in play: asleep until something hits them.
void BM_KitRangeStep(benchmark::State& state) {
  Range range;
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  int64_t i = 0;
  for (auto _ : state) {
    range.Feed(i++);
    const auto t0 = std::chrono::steady_clock::now();
    range.rt.Step();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, us, range.bodies.size());
}
BENCHMARK(BM_KitRangeStep)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// The worst case: every crate kept awake and simulated each step.
void BM_KitRangeStepBodiesAwake(benchmark::State& state) {
  Range range;
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  int64_t i = 0;
  for (auto _ : state) {
    range.Feed(i++);
    for (auto& h : range.bodies)
      if (bk::Rigidbody* b = h.Get()) b->WakeUp();
    const auto t0 = std::chrono::steady_clock::now();
    range.rt.Step();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, us, range.bodies.size());
}
BENCHMARK(BM_KitRangeStepBodiesAwake)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
