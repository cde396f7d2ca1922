// Benchmarks for navigation: baking a 60 x 60 level with 40 boxes, and path queries across it.
#include <benchmark/benchmark.h>

#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Runtime.h"

namespace {

using namespace bk;

// A 60 x 60 floor with 40 cover boxes on a jittered grid (fixed seed: every run the same).
GameObject* BuildLevel(Runtime& rt) {
  GameObject* level = rt.CreateObject("Level");
  auto box = [&](glm::vec3 pos, glm::vec3 size) {
    GameObject* o = rt.CreateObject("Box", level);
    o->transform().localPosition = pos;
    o->AddComponent<BoxCollider>(size);
  };
  box({0, -0.5f, 0}, {60, 1, 60});
  Random random(7);
  for (int i = 0; i < 40; ++i) {
    const float x = -25.f + static_cast<float>(i % 8) * 7.f + random.Range(-1.5f, 1.5f);
    const float z = -25.f + static_cast<float>(i / 8) * 11.f + random.Range(-1.5f, 1.5f);
    box({x, 1.f, z}, {random.Range(1.f, 4.f), random.Range(0.5f, 3.f), random.Range(1.f, 4.f)});
  }
  return level;
}

void BM_Bake60x60(benchmark::State& state) {
  Runtime rt;
  rt.log().SetEcho(false);
  GameObject* level = BuildLevel(rt);
  NavMesh& nav = rt.Service<NavMesh>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.BakeFromColliders(*level));
  state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_Bake60x60)->Unit(benchmark::kMillisecond);

// Corner to corner and across: paths of 20 to 80 units round the cover.
void BM_FindPath(benchmark::State& state) {
  Runtime rt;
  rt.log().SetEcho(false);
  NavMesh& nav = rt.Service<NavMesh>();
  nav.BakeFromColliders(*BuildLevel(rt));
  const glm::vec3 ends[][2] = {{{-28, 0, -28}, {28, 0, 28}},
                               {{-28, 0, 28}, {28, 0, -28}},
                               {{0, 0, -28}, {0, 0, 28}},
                               {{-28, 0, 0}, {5, 0, 3}}};
  size_t i = 0, corners = 0;
  for (auto _ : state) {
    const auto& e = ends[i++ % 4];
    corners += nav.FindPath(e[0], e[1]).size();
  }
  state.counters["corners"] = benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

}  // namespace
