// Quick matches: building "QuickMatch" (every level, the chosen one's navmesh baked) for the
// largest level, and the autopilot playing a timer match to the win panel, in simulated
// seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "content/LevelMap.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"

namespace {

int LargestLevel() {
  int best = 0;
  float area = 0;
  const auto& sources = content::QuickMapSources();
  for (size_t i = 0; i < sources.size(); ++i) {
    std::string err;
    auto m = content::ParseLevelMap(sources[i].second, &err, content::SheetKind::QuickMatch);
    if (m && m->extent.x * m->extent.y > area) area = m->extent.x * m->extent.y, best = static_cast<int>(i);
  }
  return best;
}

void LoadQuick(bk::Runtime& rt, int level, const char* rules, const char* scenario) {
  CommonInfo::levelToLoad = level;
  CommonInfo::levelToUnlock = level + 1;
  CommonInfo::mode = rules;
  CommonInfo::singleOrMultiMode = CommonInfo::SINGLE_PLAYER;
  CommonInfo::normalOrZombieMode = scenario;
  rt.LoadSceneAsync(content::kQuickMatchScene);
  rt.Step();
}

// The scene swap and its first frame (every Start, the bake of the chosen level).
void BM_QuickMatchSceneLoad(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  content::RegisterScenes(rt);
  const int level = LargestLevel();
  for (auto _ : state) {
    LoadQuick(rt, level, CommonInfo::NORMAL_MODE, CommonInfo::QUICK_MODE);
    rt.Step();
  }
  state.counters["level"] = level;
}
BENCHMARK(BM_QuickMatchSceneLoad)->Unit(benchmark::kMillisecond);

// The autopilot wins the first level's timer match against soldiers.
void BM_QuickTimerAutopilot(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    bk::Runtime rt(1);
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
    LoadQuick(rt, 0, CommonInfo::TIMER_MODE, CommonInfo::QUICK_MODE);
    bk::Autopilot pilot(rt);
    const auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    for (; frames < 60 * 120; ++frames) {
      if (bk::WinPanelShown()) break;
      if (!pilot.Steer()) break;
      rt.Step();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += frames / 60.0;
    if (!bk::WinPanelShown()) state.SkipWithError("the autopilot did not win the timer match");
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_QuickTimerAutopilot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
