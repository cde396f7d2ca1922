// Story chapter 1 as the demo plays it: building the story scene (with its navmesh) and the
// autopilot's run to the goal, in simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"

namespace {

void LoadChapter(bk::Runtime& rt, int chapter) {
  CommonInfo::levelToLoad = chapter;
  CommonInfo::levelToUnlock = chapter + 1;
  CommonInfo::singleOrMultiMode = CommonInfo::SINGLE_PLAYER;
  rt.LoadSceneAsync(content::kStoryScene);
  rt.Step();
}

// Building "StoryMode" for chapter 1 and its first frame (Start, the navmesh bake).
void BM_StorySceneLoad(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  content::RegisterScenes(rt);
  for (auto _ : state) {
    LoadChapter(rt, 0);
    rt.Step();
  }
}
BENCHMARK(BM_StorySceneLoad)->Unit(benchmark::kMillisecond);

// The autopilot plays chapter 1 to the win panel; reports simulated seconds per wall second.
void BM_StoryAutopilot(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    bk::Runtime rt(1);
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
    LoadChapter(rt, 0);
    bk::Autopilot pilot(rt);
    const auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    for (; frames < 60 * 180; ++frames) {
      if (bk::WinPanelShown()) break;
      if (!pilot.Steer()) break;
      rt.Step();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += frames / 60.0;
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_StoryAutopilot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
