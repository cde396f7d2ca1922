// Benchmarks for the UI: hit testing and a full tap on a menu-sized canvas, and placing one
// deeply nested rect.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"

namespace {

// A grid of N labelled buttons (each an Image, a Button and a child Text) on one canvas.
bk::Button* BuildGrid(bk::Runtime& rt, int n) {
  bk::GameObject* canvas = bk::MakeCanvas(rt, "Canvas");
  bk::Button* first = nullptr;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 pos{-900.f + static_cast<float>(i % 20) * 90.f, -500.f + static_cast<float>(i / 20 % 12) * 85.f};
    bk::Button* b = bk::MakeButton(rt, "b" + std::to_string(i), canvas, pos, {80, 80}, "x");
    if (!first) first = b;
  }
  return first;
}

// The first button is drawn first, so it is the last the front-to-back walk reaches.
void BM_RaycastMenu(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::Button* target = BuildGrid(rt, static_cast<int>(state.range(0)));
  const glm::vec2 at = target->gameObject().GetComponent<bk::RectTransform>()->ScreenRect().center();
  for (auto _ : state) benchmark::DoNotOptimize(rt.events().Raycast(at));
}
BENCHMARK(BM_RaycastMenu)->Arg(50)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_TapButton(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::Button* target = BuildGrid(rt, static_cast<int>(state.range(0)));
  int clicks = 0;
  target->onClick.AddListener([&clicks] { ++clicks; });
  const glm::vec2 at = target->gameObject().GetComponent<bk::RectTransform>()->ScreenRect().center();
  for (auto _ : state) {
    rt.events().PointerDown(0, at);
    rt.events().PointerUp(0, at);
  }
  state.counters["clicks"] = clicks;
}
BENCHMARK(BM_TapButton)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ScreenRectDepth8(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* at = bk::MakeCanvas(rt, "Canvas");
  bk::RectTransform* r = nullptr;
  for (int i = 0; i < 8; ++i) {
    r = bk::MakeRect(rt, "r" + std::to_string(i), at, {5, 5}, {-10, -10}, bk::Anchors::Stretch());
    at = &r->gameObject();
  }
  for (auto _ : state) benchmark::DoNotOptimize(r->ScreenRect());
}
BENCHMARK(BM_ScreenRectDepth8)->Unit(benchmark::kNanosecond);

}  // namespace
