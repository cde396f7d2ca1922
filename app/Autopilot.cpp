// Piloting the player to the goal.
#include "app/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/AdCommands.h"
#include "app/Driver.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/MatchMode.h"
#include "kit/KitMath.h"
#include "kit/Layers.h"
#include "kit/combat/HitLocation.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace bk {
namespace {

constexpr float kSightRange = 28.f;   // units: how far the pilot picks fights
constexpr double kReplanSeconds = 0.5;
constexpr double kStuckSeconds = 3.0;  // this long within a unit of one spot counts as stopped
constexpr double kHuntSeconds = 5.0;   // how long a stopped fighter seeks enemies instead
constexpr double kUnstickAfter = 1.5;  // seconds walking on one spot before stepping aside
constexpr float kHealBelow = 45.f;     // health at which the fighter presses the medkit button
constexpr float kBackOffBelow = 55.f;  // health below which it fights backing away
constexpr double kGrenadeHoldSeconds = 3.0;  // after a throw: past the grenade's 2.5 s fuse
}  // namespace

// Looks the player up afresh on each call, so no pointer is kept across a scene change. An
// inactive object or a missing controller gives null, which makes Steer return false.
kit::PlayerController* FindPlayer(Runtime& rt) {
  GameObject* p = rt.FindObject("Player");
  return p && p->activeInHierarchy() ? p->GetComponent<kit::PlayerController>() : nullptr;
}

// The nearest place among the mode's objectives of that kind, if any has one.
std::optional<glm::vec3> NearestObjective(const std::vector<MatchObjective>& objectives, MatchObjective::Kind kind,
                                          const glm::vec3& feet) {
  std::optional<glm::vec3> best;
  for (const MatchObjective& o : objectives)
    if (o.kind == kind && o.position && (!best || glm::distance(feet, *o.position) < glm::distance(feet, *best)))
      best = o.position;
  return best;
}

bool HasObjective(const std::vector<MatchObjective>& objectives, MatchObjective::Kind kind) {
  for (const MatchObjective& o : objectives)
    if (o.kind == kind) return true;
  return false;
}

// Yaw and pitch (degrees) that face along `d`.
glm::vec2 FacingOf(const glm::vec3& d) { return kit::math::YawPitchOf(kit::math::LookRotation(d)); }

// Where a player aims at a figure in view: its head when it has a head box, else the chest.
glm::vec3 HeadOf(kit::NpcAi& npc, const glm::vec3& chest) {
  std::vector<GameObject*> open{&npc.gameObject()};
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    if (o->name == "head" && o->GetComponent<kit::HitLocation>()) return o->transform().position();
    for (GameObject* c : o->children()) open.push_back(c);
  }
  return chest;
}

// A missing HUD or a HUD without a win panel counts as not shown, so this can be polled while no
// level is loaded.
bool WinPanelShown() {
  UiManager* hud = UiManager::instance.Get();
  return hud && hud->gameWinPanel && hud->gameWinPanel->activeInHierarchy();
}

bool LosePanelShown() {
  UiManager* hud = UiManager::instance.Get();
  return hud && hud->gameLosePanel && hud->gameLosePanel->activeInHierarchy();
}

bool Autopilot::NearestHostile(const glm::vec3& feet, glm::vec3* where) {
  float best = 1e9f;
  for (auto& h : rt_.Service<kit::NpcRegistry>().Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || npc->faction < kit::kFactionHostile || !npc->IsAlive()) continue;
    const float d = glm::distance(feet, npc->FootPosition());
    if (d < best) {
      best = d;
      *where = npc->FootPosition();
    }
  }
  return best < 1e9f;
}

int Autopilot::FindTarget(const glm::vec3& eye, glm::vec3* aimAt) {
  auto& registry = rt_.Service<kit::NpcRegistry>();
  sightings_.clear();
  bool odd = false;  // a distance the ray cannot take as it is (NaN, or no room for the ray)
  for (auto& h : registry.Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || !npc->gameObject().activeInHierarchy() || npc->faction < kit::kFactionHostile) continue;
    auto* damage = npc->gameObject().GetComponent<kit::NpcDamage>();
    if (!damage || !damage->isAlive) continue;
    const glm::vec3 chest = npc->transform().position() + glm::vec3(0, 1.3f, 0);
    const float d = glm::distance(eye, chest);
    if (d >= kSightRange) continue;
    odd = odd || !(d > 0.5f);
    sightings_.push_back({d, npc, chest});
  }
  // Only what a player could see: nothing solid in between.
  auto clear = [&](const Sighting& s) {
    return !rt_.Service<PhysicsWorld>().Raycast(eye, glm::normalize(s.chest - eye), s.distance - 0.5f,
                                                LayerBit(kit::layers::kDefault));
  };
  int seen = 0;
  if (odd) {
    // Every candidate looked at in turn, as a degenerate ray warns and a NaN never compares.
    float best = kSightRange;
    for (const Sighting& s : sightings_) {
      if (!clear(s)) continue;
      ++seen;
      if (s.distance >= best) continue;
      best = s.distance;
      *aimAt = HeadOf(*s.npc, s.chest);
    }
    return std::min(seen, 2);
  }
  // Nearest first (the registry's order among equals): the first in clear sight is the target,
  // and the rays stop once a second one is seen.
  std::stable_sort(sightings_.begin(), sightings_.end(),
                   [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
  for (const Sighting& s : sightings_) {
    if (!clear(s)) continue;
    if (++seen == 1) *aimAt = HeadOf(*s.npc, s.chest);
    if (seen == 2) break;
  }
  return seen;
}

// Fire at the target as a player under fire would: side-step back and forth so bursts miss,
// back off while badly hurt (out of the crossfire, towards where it came from), and lob a
// grenade at a group.
void Autopilot::Fight(kit::PlayerController& player, const glm::vec3& eye, const glm::vec3& aimAt, int inSight) {
  kit::PlayerInput* input = player.input.Get();
  kit::LookCamera* look = player.look.Get();
  const double now = rt_.time.unscaledTimeExact;
  const float range = glm::distance(eye, aimAt);
  glm::vec2 facing = FacingOf(aimAt - eye);
  if (inSight >= 2 && range > 7.f && range < 20.f && now >= nextGrenadeAt_) {
    look->SetLook(facing.x, facing.y + 12.f);  // a lob carries
    input->frame.grenade = true;
    nextGrenadeAt_ = now + 6.0;
    holdUntil_ = now + kGrenadeHoldSeconds;
    return;
  }
  look->SetLook(facing.x, facing.y);
  input->frame.fire = true;
  ++shotFrames_;
  const float side = 0.f;
  const float back = player.health < kBackOffBelow ? -1.f : 0.f;
  input->AddMove({side, back});
}

bool Autopilot::Steer() {
  kit::PlayerController* player = FindPlayer(rt_);
  if (!player || player->isDead()) return false;
  kit::PlayerInput* input = player->input.Get();
  kit::LookCamera* look = player->look.Get();
  if (!input || !look) return false;
  // A loot box it walked into waits for a choice: take the first weapon offered, as a hurried
  // player would (or close the panel when it offers none).
  if (UiManager* hud = UiManager::instance.Get())
    if (GameObject* panel = hud->lootBoxPanel.Get(); panel && panel->activeInHierarchy()) {
      GameObject* first = hud->buttons.empty() ? nullptr : hud->buttons.front().Get();
      if (first) hud->UnlockButtonClick(first);
      else hud->CloseLootBox();
    }
  const glm::vec3 feet = player->FeetPosition();
  const glm::vec3 eye = player->cameraTransform ? player->cameraTransform->position() : feet + glm::vec3(0, 1.6f, 0);

  TrackProgress(feet);
  // A hurt fighter uses a medkit, as a player taps the HUD's medkit button.
  if (fight_ && player->health < kHealBelow && rt_.time.unscaledTimeExact >= nextHealAt_) {
    if (UiManager* hud = UiManager::instance.Get()) hud->HealPlayer();
    nextHealAt_ = rt_.time.unscaledTimeExact + 1.0;
  }
  glm::vec3 aimAt;
  if (fight_) {
    if (const int inSight = FindTarget(eye, &aimAt)) {
      // A short-reaching weapon (a flamer) fires only at what it reaches: until then the pilot
      // walks on towards the bots, round the cover the way a player would.
      const kit::WeaponSwitcher* switcher = player->weaponSwitcher.Get();
      const kit::Weapon* weapon = switcher ? switcher->CurrentWeapon() : nullptr;
      if (!weapon || glm::distance(eye, aimAt) <= weapon->stats.range * 0.85f) {
        Fight(*player, eye, aimAt, inSight);
        lastFightAt_ = rt_.time.unscaledTimeExact;
        return true;
      }
    }
  }

  // The mode says what wins: its bombs, its goal, else the kills.
  const MatchMode* mode = MatchMode::Current(rt_);
  const std::vector<MatchObjective> objectives = mode ? mode->Objectives() : std::vector<MatchObjective>{};
  const std::optional<glm::vec3> bomb = NearestObjective(objectives, MatchObjective::Kind::DefuseBombs, feet);
  const std::optional<glm::vec3> goal = NearestObjective(objectives, MatchObjective::Kind::ReachGoal, feet);
  glm::vec3 target;
  if (bomb) {
    target = *bomb;
    // Standing on it: hold still until it is defused.
    if (glm::length(glm::vec2(target.x - feet.x, target.z - feet.z)) < 0.7f) {
      // Standing on it until it is defused is holding still on purpose, not being stopped.
      anchor_ = feet;
      anchorAt_ = rt_.time.unscaledTimeExact;
      stopped_ = false;
      return true;
    }
  } else if (goal) {
    target = Destination(feet, *goal);  // the goal, or whoever holds the way to it
  } else if (!NearestHostile(feet, &target)) {
    return true;  // nothing to walk to: wait for the next bot
  }
  // A grenade of its own is on its way: no walking after it into the blast (it may have
  // bounced back off a wall) until it has gone off.
  if (rt_.time.unscaledTimeExact < holdUntil_) {
    anchor_ = feet;
    anchorAt_ = rt_.time.unscaledTimeExact;
    return true;
  }
  if (rt_.time.unscaledTimeExact >= nextPlanAt_) {
    path_ = rt_.Service<NavMesh>().FindPath(feet, target);
    corner_ = path_.size() > 1 ? 1 : 0;
    nextPlanAt_ = rt_.time.unscaledTimeExact + kReplanSeconds;
  }
  // Head for the corners in turn, moving on from each once it is underfoot; straight at the
  // goal without a mesh. (The path's first point is where the player stood when it was planned:
  // never walk back to it, nor to a corner already reached.)
  while (corner_ < path_.size() && glm::length(glm::vec2(path_[corner_].x - feet.x, path_[corner_].z - feet.z)) <= 0.6f)
    ++corner_;
  const glm::vec3 next = corner_ < path_.size() ? path_[corner_] : target;
  look->SetLook(FacingOf(glm::vec3(next.x - feet.x, 0.f, next.z - feet.z)).x, 0.f);
  // Caught on a wall's corner: a fighter steps off it sideways and back, then walks on. (The
  // runner of a story level is not helped: being stopped at a shut door is what it reports. A
  // quick match has no doors, so there a snag says nothing and the runner steps off it too.)
  const double now = rt_.time.unscaledTimeExact;
  const bool doors = HasObjective(objectives, MatchObjective::Kind::ReachGoal);
  if ((fight_ || (mode && !doors)) && now - std::max(anchorAt_, lastFightAt_) > kUnstickAfter && now >= unstickUntil_) {
    unstickUntil_ = now + 0.8;
    unstickSide_ = -unstickSide_;
  }
  if (now < unstickUntil_) {
    input->AddMove({0.8f * unstickSide_, -0.6f});
    return true;
  }
  input->AddMove({0.f, 1.f});
  if (!fight_) input->frame.sprint = true;
  return true;
}

void Autopilot::TrackProgress(const glm::vec3& feet) {
  const double now = rt_.time.unscaledTimeExact;
  if (anchorAt_ < 0 || glm::distance(feet, anchor_) > 1.f) {
    anchor_ = feet;
    anchorAt_ = now;
    stopped_ = false;
    return;
  }
  if (now - anchorAt_ >= kStuckSeconds && !stopped_) {
    stopped_ = true;
    // A fighter whose way is shut goes looking for whoever holds it.
    if (fight_) huntUntil_ = now + kHuntSeconds;
  }
}

glm::vec3 Autopilot::Destination(const glm::vec3& feet, const glm::vec3& goal) {
  if (!fight_ || rt_.time.unscaledTimeExact >= huntUntil_) return goal;
  float best = 1e9f;
  glm::vec3 at = goal;
  for (auto& h : rt_.Service<kit::NpcRegistry>().Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || !npc->gameObject().activeInHierarchy() || npc->faction < kit::kFactionHostile || !npc->IsAlive()) continue;
    const float d = glm::distance(feet, npc->transform().position());
    if (d < best) {
      best = d;
      at = npc->transform().position();
    }
  }
  return at;
}

namespace {
// The wall time a pilot's run took and its speed against the game time it played, for the
// headless speed figures: timed inside the command, so start-up and loading never count.
class RunClock {
 public:
  std::string Report(int64_t frames) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char text[96];
    std::snprintf(text, sizeof text, "%.1f ms of wall time, %.0fx real time", wall * 1e3,
                  wall > 0 ? static_cast<double>(frames) / 60.0 / wall : 0.0);
    return text;
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
}  // namespace

void RegisterAutopilotCommands(Driver& driver) {
  driver.Register({"autopilot-goal", "autopilot-goal [TIMEOUT]", 0, 1,
                   [](const std::vector<std::string>& a) {
                     return a.size() > 1 ? Driver::CheckDuration(a[1]) : std::string();
                   },
                   [](Driver& d, const std::vector<std::string>& a) {
                     double timeout = 120;
                     if (a.size() > 1) Driver::IsNumber(a[1], &timeout);
                     Autopilot pilot(d.runtime());
                     const RunClock clock;
                     const int64_t limit = Driver::FramesFor(timeout);
                     for (int64_t i = 0; i < limit; ++i) {
                       if (WinPanelShown()) {
                         d.out() << "autopilot: reached the win panel after " << i << " frames, "
                                 << pilot.shotsFired() << " frames of fire, " << clock.Report(i) << "\n";
                         return Driver::Result::Pass();
                       }
                       if (PlayerHandlesAds(d)) continue;  // a revive offer or an ad on screen
                       if (!pilot.Steer()) return Driver::Result::Fail("the player died or is missing");
                       d.RunFrames(1);
                     }
                     return Driver::Result::Fail("no win within " + std::to_string(timeout) + " s");
                   },
                   true});
  // The check that a level must be fought: the same path, sprinted, never a shot.
  driver.Register({"autopilot-run", "autopilot-run [TIMEOUT]", 0, 1,
                   [](const std::vector<std::string>& a) {
                     return a.size() > 1 ? Driver::CheckDuration(a[1]) : std::string();
                   },
                   [](Driver& d, const std::vector<std::string>& a) {
                     double timeout = 60;
                     if (a.size() > 1) Driver::IsNumber(a[1], &timeout);
                     Autopilot runner(d.runtime(), false);
                     const int64_t limit = Driver::FramesFor(timeout);
                     for (int64_t i = 0; i < limit; ++i) {
                       if (WinPanelShown()) {
                         d.out() << "autopilot-run: reached the win panel after " << i << " frames without a shot\n";
                         return Driver::Result::Pass();
                       }
                       // No second life for the runner: it turns the revive offer down.
                       if (UiManager* hud = UiManager::instance.Get())
                         if (GameObject* offer = hud->revivePanel.Get(); offer && offer->activeInHierarchy())
                           hud->CloseRevivePanel();
                       if (!runner.Steer())
                         return Driver::Result::Fail("the player died after " + std::to_string(i) + " frames");
                       if (runner.Stopped())
                         return Driver::Result::Fail("the player is stopped after " + std::to_string(i) + " frames");
                       d.RunFrames(1);
                     }
                     return Driver::Result::Fail("no win within " + std::to_string(timeout) + " s");
                   },
                   true});
  driver.Register({"autopilot-play", "autopilot-play SECONDS", 1, 1,
                   [](const std::vector<std::string>& a) {
                     return Driver::IsNumber(a[1]) ? std::string() : "'" + a[1] + "' is not a number";
                   },
                   [](Driver& d, const std::vector<std::string>& a) {
                     double seconds = 0;
                     Driver::IsNumber(a[1], &seconds);
                     Autopilot pilot(d.runtime());
                     for (int64_t i = 0, n = static_cast<int64_t>(std::ceil(seconds * 60)); i < n; ++i) {
                       pilot.Steer();
                       d.RunFrames(1);
                     }
                     return Driver::Result::Pass();
                   }});
  driver.Register({"autopilot-match", "autopilot-match [TIMEOUT]", 0, 1,
                   [](const std::vector<std::string>& a) {
                     return a.size() > 1 && !Driver::IsNumber(a[1]) ? "'" + a[1] + "' is not a number" : std::string();
                   },
                   [](Driver& d, const std::vector<std::string>& a) {
                     double timeout = 600;
                     if (a.size() > 1) Driver::IsNumber(a[1], &timeout);
                     Autopilot pilot(d.runtime());
                     const RunClock clock;
                     const int64_t limit = static_cast<int64_t>(std::ceil(timeout * 60));
                     for (int64_t i = 0; i < limit; ++i) {
                       const bool won = WinPanelShown(), lost = LosePanelShown();
                       if (won || lost) {
                         UiManager* hud = UiManager::instance.Get();
                         d.out() << "autopilot: match " << (won ? "won" : "lost") << " after " << i << " frames ("
                                 << i / 60 << " s): enemies down " << hud->enemyDown << ", friends down "
                                 << hud->frindlyDown << ", target " << hud->numberOFEnemiesToKill << ", "
                                 << pilot.shotsFired() << " frames of fire, " << clock.Report(i) << "\n";
                         return Driver::Result::Pass();
                       }
                       if (PlayerHandlesAds(d)) continue;  // a revive offer or an ad on screen
                       pilot.Steer();  // a dead player steers nothing; the lose panel follows
                       d.RunFrames(1);
                     }
                     UiManager* hud = UiManager::instance.Get();
                     return Driver::Result::Fail("the match was not decided within " + std::to_string(timeout) +
                                                 " s (enemies down " + std::to_string(hud ? hud->enemyDown : -1) +
                                                 ", friends down " + std::to_string(hud ? hud->frindlyDown : -1) + ")");
                   },
                   true});
}

}  // namespace bk
