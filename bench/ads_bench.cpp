// The ad service's cost to a frame while it is idle: every format loaded, nothing on screen,
// no network news. The frame with the service against the same frame without it, and the
// service's own per-frame work (the main-thread queue, both networks' clocks, the ad screen).
#include <benchmark/benchmark.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdManager.h"
#include "services/ads/AdScreen.h"
#include "services/ads/PlacementNetwork.h"
#include "services/ads/UnitNetwork.h"

namespace {

// A runtime whose "Splash" holds the ad service, run until everything has loaded.
void StartIdleAds(bk::Runtime& rt) {
  rt.log().SetEcho(false);
  rt.RegisterScene("Splash", [](bk::Runtime& r, bk::Scene&) {
    r.CreateObject("AdManager")->AddComponent<AdManager>()->isTesting = true;
    r.CreateObject("camera");
  });
  rt.LoadSceneAsync("Splash");
  for (int i = 0; i < 60 * 10; ++i) rt.Step();
}

void BM_FrameWithoutAds(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.RegisterScene("Splash", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("camera"); });
  rt.LoadSceneAsync("Splash");
  rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(BM_FrameWithoutAds)->Unit(benchmark::kNanosecond);

void BM_FrameWithIdleAds(benchmark::State& state) {
  bk::Runtime rt;
  StartIdleAds(rt);
  AdManager* ads = AdManager::instance.Get();
  if (!ads || !ads->IsRewardReady() || !ads->interstitial->IsLoaded()) state.SkipWithError("ads did not load");
  for (auto _ : state) rt.Step();
}
BENCHMARK(BM_FrameWithIdleAds)->Unit(benchmark::kNanosecond);

// Just the ad service's frame hooks, as Step runs them.
void BM_IdleAdServiceHooks(benchmark::State& state) {
  bk::Runtime rt;
  StartIdleAds(rt);
  auto& queue = rt.Service<bk::MainThreadQueue>();
  auto& units = rt.Service<ads::UnitNetwork>();
  auto& placements = rt.Service<ads::PlacementNetwork>();
  auto& screen = rt.Service<ads::AdScreen>();
  double now = rt.time.unscaledTimeExact;
  for (auto _ : state) {
    now += bk::Time::kStep;
    queue.Drain();
    screen.Tick(bk::Time::kStep);
    units.Tick(now);
    placements.Tick(now);
  }
}
BENCHMARK(BM_IdleAdServiceHooks)->Unit(benchmark::kNanosecond);

}  // namespace
