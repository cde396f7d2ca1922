// The target-aware crosshair's per-frame look in story chapter 1: one ray cast and at most
// four component look-ups, aimed at open ground and at a soldier (the goal: under 5 µs).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/scene/Runtime.h"
#include "game/hud/ColorCrosshairByTarget.h"
#include "game/state/CommonInfo.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"

namespace {

// Chapter 1 loaded and settled, the player looking at `yaw` degrees, slightly down.
struct Chapter {
  bk::Runtime rt{1};
  ColorCrosshairByTarget* look = nullptr;
  explicit Chapter(float yaw) {
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
    CommonInfo::levelToLoad = 0;
    CommonInfo::levelToUnlock = 1;
    CommonInfo::singleOrMultiMode = CommonInfo::SINGLE_PLAYER;
    CommonInfo::autoShoot = false;
    rt.LoadSceneAsync(content::kStoryScene);
    for (int i = 0; i < 60; ++i) rt.Step();
    bk::GameObject* player = rt.FindObject("Player");
    look = player->GetComponent<ColorCrosshairByTarget>();
    player->GetComponent<kit::PlayerController>()->look->SetLook(yaw, 3.f);
    rt.Step();
  }
};

void BM_CrosshairLookOpenGround(benchmark::State& state) {
  Chapter c(0.f);
  for (auto _ : state) c.look->Look();
  state.counters["faction"] = c.look->lastFaction;
}
BENCHMARK(BM_CrosshairLookOpenGround);

// Soldier 3 of chapter 1 stands 2 units right of the road, 6 units up it: 18 degrees right.
void BM_CrosshairLookAtSoldier(benchmark::State& state) {
  Chapter c(18.4f);
  for (auto _ : state) c.look->Look();
  state.counters["faction"] = c.look->lastFaction;
}
BENCHMARK(BM_CrosshairLookAtSoldier);

}  // namespace
