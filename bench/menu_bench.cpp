// The main menu: from the load request to its first frame done (the scene built, every
// component awake and started, balances, settings and the 16 avatar buttons in place), with
// the art already drawn as on every return to the menu; the first visit of a run when nothing
// was drawn before; and the first visit after the splash, which draws the pictures meanwhile.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/frontend/MenuManager.h"

namespace {

struct TempProfile {
  std::string dir;
  TempProfile() {
    std::string p = (std::filesystem::temp_directory_path() / "bk-menu-bench-XXXXXX").string();
    dir = mkdtemp(p.data()) ? p : std::string();
  }
  ~TempProfile() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void Setup(bk::Runtime& rt, const TempProfile& profile) {
  rt.log().SetEcho(false);
  rt.SetStore(std::make_unique<bk::ProfileStore>(profile.dir + "/profile.db", &rt.log()));
  rt.store()->SetInt("Coins", 12500);
  rt.store()->SetString("playerName", "Sgt Rook");
  content::RegisterScenes(rt);
  rt.RegisterScene("Empty", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("empty"); });
}

void BM_MainMenuToFirstFrame(benchmark::State& state) {
  TempProfile profile;
  bk::Runtime rt;
  Setup(rt, profile);
  rt.LoadSceneAsync(content::kMainMenuScene);
  rt.Step();  // the art is drawn once per run
  for (auto _ : state) {
    state.PauseTiming();
    rt.LoadSceneAsync("Empty");
    rt.Step();
    state.ResumeTiming();
    rt.LoadSceneAsync(content::kMainMenuScene);
    rt.Step();
  }
  const MenuManager* menu = MenuManager::instacne.Get();
  state.counters["avatars"] = menu ? static_cast<double>(menu->playerAvatars.size()) : 0;
  state.counters["objects"] = static_cast<double>(rt.ActiveScene()->Objects().size());
}
BENCHMARK(BM_MainMenuToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MainMenuFirstVisit(benchmark::State& state) {
  TempProfile profile;
  for (auto _ : state) {
    bk::Runtime rt;
    state.PauseTiming();
    Setup(rt, profile);
    state.ResumeTiming();
    rt.LoadSceneAsync(content::kMainMenuScene);
    rt.Step();
  }
}
BENCHMARK(BM_MainMenuFirstVisit)->Unit(benchmark::kMillisecond);

// The first visit as the game makes it: after the splash, which drew the pictures meanwhile.
void BM_MainMenuAfterSplash(benchmark::State& state) {
  TempProfile profile;
  for (auto _ : state) {
    bk::Runtime rt;
    state.PauseTiming();
    Setup(rt, profile);
    rt.LoadSceneAsync(content::kStartScene);
    while (!rt.SceneLoadPending() || rt.ActiveSceneName() != content::kStartScene) rt.Step();
    state.ResumeTiming();
    rt.Step();  // the swap to the menu and its first frame
  }
}
BENCHMARK(BM_MainMenuAfterSplash)->Unit(benchmark::kMillisecond);

}  // namespace
