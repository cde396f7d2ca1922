// Benchmarks for the weapon shop: building the shop with its 38 list entries, models and
// icons, and one frame of the main menu while the player drags the preview round.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/WeaponShop.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/WeaponManager.h"
#include "game/frontend/WeaponRotatorZone.h"
#include "game/state/CommonInfo.h"

namespace {

// The shop as the menu builds it, into an empty scene each time (icons are drawn once per
// runtime and cached, as in the game after the first menu visit).
void BM_ShopBuild38(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.RegisterScene("Empty", [](bk::Runtime&, bk::Scene&) {});
  size_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rt.LoadSceneAsync("Empty");
    rt.Step();
    bk::GameObject* canvas = bk::MakeCanvas(rt, "MainMenuCanvas");
    state.ResumeTiming();
    WeaponManager* shop = content::BuildWeaponShop(rt, canvas);
    entries = shop->buttons.size();
  }
  state.counters["entries"] = static_cast<double>(entries);
  CommonInfo::ResetToProcessDefaults();
}
BENCHMARK(BM_ShopBuild38)->Unit(benchmark::kMillisecond);

// One menu frame with the shop open and a finger turning the model on the stand.
void BM_MenuFramePreviewTurning(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kMainMenuScene);
  rt.Step();
  auto centre = [&](const char* name) {
    return rt.FindObject(name)->GetComponent<bk::RectTransform>()->ScreenRect().center();
  };
  const glm::vec2 open = centre("OpenWeaponManager");
  rt.events().PointerDown(1, open);
  rt.events().PointerUp(1, open);
  rt.Step();
  glm::vec2 at = centre("WeaponRotatorZone");
  rt.events().PointerDown(1, at);
  float dir = 6.f;
  for (auto _ : state) {
    at.x += dir;
    if (at.x > 1100.f || at.x < 700.f) dir = -dir;
    rt.events().PointerMove(1, at);
    rt.Step();
  }
  const WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get();
  state.counters["dragging"] = zone && zone->isDraging ? 1 : 0;
  rt.events().PointerUp(1, at);
  CommonInfo::ResetToProcessDefaults();
}
BENCHMARK(BM_MenuFramePreviewTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
