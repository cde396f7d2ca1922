// The team arena: building "TDMMode" with its navmesh, and a team-deathmatch match (3 + 3
// bots and the autopilot) simulated headless, in simulated seconds per wall-clock second,
// with how long the player goes without a hostile bot in clear sight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "content/TDMModeScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "kit/Layers.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcAnimator.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/PlayerController.h"

namespace {

using Clock = std::chrono::steady_clock;

void LoadArena(bk::Runtime& rt, TDM mode, int target) {
  CommonInfo::tDM = mode;
  CommonInfo::numberOfEnemiesToKillTDM = target;
  rt.LoadSceneAsync(content::kTDMScene);
  rt.Step();
}

// The whole scene swap: sheet, geometry, navmesh bake, spawners, player, HUD, first frame.
void BM_TDMArenaBuildAndBake(benchmark::State& state) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  content::RegisterScenes(rt);
  for (auto _ : state) LoadArena(rt, TDM::TeamDeathMatch, 40);
}
BENCHMARK(BM_TDMArenaBuildAndBake)->Unit(benchmark::kMillisecond)->Iterations(20);

// A hostile bot the player could see now: alive, within 40 units, nothing solid between.
bool HostileInSight(bk::Runtime& rt) {
  bk::GameObject* p = rt.FindObject("Player");
  if (!p) return false;
  const glm::vec3 eye = p->transform().position() + glm::vec3(0, 1.6f, 0);
  for (auto& h : rt.Service<kit::NpcRegistry>().Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || npc->faction < kit::kFactionHostile || !npc->IsAlive()) continue;
    const glm::vec3 chest = npc->AimPoint();
    const float d = glm::distance(eye, chest);
    if (d > 40.f) continue;
    if (!rt.Service<bk::PhysicsWorld>().Raycast(eye, (chest - eye) / d, d - 0.5f, bk::LayerBit(kit::layers::kDefault)))
      return true;
  }
  return false;
}

// Team deathmatch to 40 as the demo plays it, until it is decided (or 5 minutes).
void BM_TDMMatchHeadless(benchmark::State& state) {
  double simulated = 0, wall = 0, longestGap = 0, kills = 0, fighting = 0, hiding = 0;
  std::vector<double> us;
  for (auto _ : state) {
    bk::Runtime rt(3);
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
    LoadArena(rt, TDM::TeamDeathMatch, 40);
    bk::Autopilot pilot(rt);
    int frames = 0, unseen = 0;
    const auto t0 = Clock::now();
    for (; frames < 60 * 300; ++frames) {
      UiManager* hud = UiManager::instance.Get();
      if (hud && hud->matchDecided()) break;
      pilot.Steer();
      const auto s0 = Clock::now();
      rt.Step();
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - s0).count());
      if (frames % 12 == 0) {  // five looks a second, outside the timed step
        state.PauseTiming();
        unseen = HostileInSight(rt) ? 0 : unseen + 12;
        for (auto& h : rt.Service<kit::NpcRegistry>().Npcs())  // how bots fight: from cover or in the open
          if (kit::NpcAi* ai = h.Get(); ai && ai->state() == kit::NpcState::Attack) {
            fighting += 1;
            hiding += ai->animator && ai->animator->crouching;
          }
        longestGap = std::max(longestGap, unseen / 60.0);
        state.ResumeTiming();
      }
    }
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += frames / 60.0;
    if (UiManager* hud = UiManager::instance.Get()) kills += hud->enemyDown + hud->frindlyDown;
  }
  std::sort(us.begin(), us.end());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["step_p50_us"] = us.empty() ? 0 : us[us.size() / 2];
  state.counters["step_p99_us"] = us.empty() ? 0 : us[us.size() * 99 / 100];
  state.counters["kills_per_min"] = kills / (simulated / 60.0);
  state.counters["longest_unseen_s"] = longestGap;
  state.counters["attack_in_cover_pct"] = fighting > 0 ? 100.0 * hiding / fighting : 0;
}
BENCHMARK(BM_TDMMatchHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
