// Benchmarks for the frame loop: routine scheduling and scene building.
#include <benchmark/benchmark.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace {

class Waiter : public bk::Behaviour {
 public:
  bk::Routine Wait() { co_await bk::WaitForSeconds(1e9); }
};

// Cost of one frame while N routines wait on timers that never expire.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  bk::GameObject* host = rt.CreateObject("host");
  auto* w = host->AddComponent<Waiter>();
  for (int i = 0; i < n; ++i) w->StartRoutine(w->Wait());
  for (auto _ : state) rt.Step();
  state.counters["routines"] = static_cast<double>(rt.scheduler().LiveCount());
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Spinner : public bk::Behaviour {
 protected:
  void Update() override { transform().localPosition.x += 0.01f; }
};

// Building and waking a scene of N objects, each with a behaviour, through a scene load.
void BM_BuildScene(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  rt.RegisterScene("Bench", [n](bk::Runtime& r, bk::Scene&) {
    bk::GameObject* root = r.CreateObject("root");
    for (int i = 0; i < n; ++i) r.CreateObject("o" + std::to_string(i), root)->AddComponent<Spinner>();
  });
  for (auto _ : state) {
    rt.LoadSceneAsync("Bench");
    rt.Step();
  }
}
BENCHMARK(BM_BuildScene)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
