// NPC benchmarks: a 12-against-12 bot fight on a navmesh (median and 99th-percentile cost of
// a fixed step, headless), the growth of a step's cost with 2 to 96 bots a side, and navmesh
// bake times of the NPC arena and the largest story level.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/LevelBuilder.h"
#include "content/LevelMap.h"
#include "content/NpcArena.h"
#include "content/NpcTemplates.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/NpcWeapon.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

bk::GameObject* Box(bk::Runtime& rt, bk::GameObject* parent, glm::vec3 foot, glm::vec3 size) {
  bk::GameObject* o = rt.CreateObject("block", parent);
  o->transform().localPosition = foot + glm::vec3(0.f, size.y * 0.5f, 0.f);
  o->AddComponent<bk::BoxCollider>(size);
  return o;
}

// Two lines of 12 bots, 24 units apart across a 60 x 40 yard with crates between them. The
// bots are made unkillable so the fight lasts the whole measurement: every step has 24 brains
// sensing, moving and shooting.
void BuildFight(bk::Runtime& rt) {
  bk::GameObject* level = rt.CreateObject("Level");
  Box(rt, level, {0, -1, 0}, {60, 1, 40});
  for (int i = 0; i < 10; ++i) Box(rt, level, {-22.5f + 5.f * i, 0, (i % 2 ? 3.f : -3.f)}, {2.f, 1.3f, 1.f});
  for (int i = 0; i < 4; ++i) Box(rt, level, {-18.f + 12.f * i, 0, 0}, {1.f, 2.4f, 1.f});
  rt.Service<bk::NavMesh>().BakeFromColliders(*level);
  for (int side = 0; side < 2; ++side) {
    const char* kind = side == 0 ? content::kBotFriendly : content::kBotEnemy;
    const float z = side == 0 ? -12.f : 12.f;
    for (int i = 0; i < 12; ++i) {
      const glm::quat facing = glm::angleAxis(glm::radians(side == 0 ? 0.f : 180.f), glm::vec3(0, 1, 0));
      bk::GameObject* bot = kit::InstantiateAt(rt, content::NpcTemplate(kind), nullptr, {-22.f + 4.f * i, 0, z}, facing);
      bot->GetComponent<kit::NpcDamage>()->hitPoints = 1e9f;
    }
  }
}

void BM_NpcFight24(benchmark::State& state) {
  bk::Runtime rt(7);
  rt.log().SetEcho(false);
  BuildFight(rt);
  for (int i = 0; i < 120; ++i) rt.Step();  // the lines close in and the shooting starts
  std::vector<double> us;
  us.reserve(4096);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rt.Step();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  int shots = 0, fighting = 0;
  for (auto& h : rt.Service<kit::NpcRegistry>().Npcs()) {
    kit::NpcAi* ai = h.Get();
    if (!ai) continue;
    if (ai->weapon) shots += ai->weapon->shotsFired;
    fighting += ai->state() == kit::NpcState::Attack;
  }
  state.counters["median_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
  state.counters["shots"] = shots;
  state.counters["fighting"] = fighting;
}
BENCHMARK(BM_NpcFight24)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// How the cost of a step grows with the number of bots: N a side in one fixed 100 x 60 yard
// (rows of up to 24, 4 units apart, the sides 24 units apart across crates and pillars),
// unkillable so every step has 2N brains sensing, moving and shooting. Reports the mean step
// and its share per bot; a step that scales keeps the share flat from 8 to 96 a side.
void BuildGrowthYard(bk::Runtime& rt, int perSide) {
  bk::GameObject* level = rt.CreateObject("Level");
  Box(rt, level, {0, -1, 0}, {100, 1, 60});
  for (int i = 0; i < 18; ++i) Box(rt, level, {-42.5f + 5.f * i, 0, (i % 2 ? 3.f : -3.f)}, {2.f, 1.3f, 1.f});
  for (int i = 0; i < 7; ++i) Box(rt, level, {-36.f + 12.f * i, 0, 0}, {1.f, 2.4f, 1.f});
  rt.Service<bk::NavMesh>().BakeFromColliders(*level);
  for (int side = 0; side < 2; ++side) {
    const char* kind = side == 0 ? content::kBotFriendly : content::kBotEnemy;
    const float sign = side == 0 ? -1.f : 1.f;
    const glm::quat facing = glm::angleAxis(glm::radians(side == 0 ? 0.f : 180.f), glm::vec3(0, 1, 0));
    for (int i = 0; i < perSide; ++i) {
      const int row = i / 24, col = i % 24;
      const glm::vec3 at(-46.f + 4.f * col, 0, sign * (12.f + 4.f * row));
      bk::GameObject* bot = kit::InstantiateAt(rt, content::NpcTemplate(kind), nullptr, at, facing);
      bot->GetComponent<kit::NpcDamage>()->hitPoints = 1e9f;
    }
  }
}

void BM_BotGrowth(benchmark::State& state) {
  const int perSide = static_cast<int>(state.range(0));
  bk::Runtime rt(7);
  rt.log().SetEcho(false);
  BuildGrowthYard(rt, perSide);
  for (int i = 0; i < 120; ++i) rt.Step();  // the lines close in and the shooting starts
  // The thread's own CPU time: on a shared machine the wall clock also counts other work.
  auto cpuUs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
  };
  double total = 0;
  int steps = 0;
  for (auto _ : state) {
    const double t0 = cpuUs();
    rt.Step();
    total += cpuUs() - t0;
    ++steps;
  }
  const double mean = steps ? total / steps : 0;
  state.counters["bots"] = 2 * perSide;
  state.counters["step_us"] = mean;
  state.counters["us_per_bot"] = mean / (2 * perSide);
}
BENCHMARK(BM_BotGrowth)->Arg(2)->Arg(8)->Arg(24)->Arg(48)->Arg(96)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_NavBakeNpcArena(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.RegisterScene(content::kNpcArenaScene, content::BuildNpcArena);
  rt.LoadSceneAsync(content::kNpcArenaScene);
  rt.Step();
  bk::GameObject* level = rt.FindObject("Level");
  auto& nav = rt.Service<bk::NavMesh>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.BakeFromColliders(*level, content::NpcArenaNavSettings()));
  state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_NavBakeNpcArena)->Unit(benchmark::kMillisecond);

// Every story chapter's geometry, baked one after another; the counter names the slowest.
void BM_NavBakeLargestStoryLevel(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  std::vector<bk::GameObject*> roots;
  for (const auto& [file, text] : content::StoryMapSources()) {
    std::string err;
    auto map = content::ParseLevelMap(text, &err);
    if (!map) continue;
    roots.push_back(content::BuildLevel(rt, *map, file, nullptr, glm::vec4(1), glm::vec4(1), glm::vec4(1)).root);
  }
  auto& nav = rt.Service<bk::NavMesh>();
  double worst = 0;
  for (auto _ : state) {
    for (bk::GameObject* root : roots) {
      const auto t0 = Clock::now();
      nav.BakeFromColliders(*root);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  state.counters["levels"] = static_cast<double>(roots.size());
  state.counters["slowest_ms"] = worst;
}
BENCHMARK(BM_NavBakeLargestStoryLevel)->Unit(benchmark::kMillisecond);

}  // namespace
