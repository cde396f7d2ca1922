// Piloting the player to the goal.
#include "app/Autopilot.h"

#include <cmath>
#include <ostream>

#include "app/AdCommands.h"
#include "app/Driver.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/QuickMatchManager.h"
#include "kit/KitMath.h"
#include "kit/Layers.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"

namespace bk {
namespace {

constexpr float kSightRange = 28.f;   // units: how far the pilot picks fights
constexpr double kReplanSeconds = 0.5;

kit::PlayerController* FindPlayer(Runtime& rt) {
  GameObject* p = rt.FindObject("Player");
  return p && p->activeInHierarchy() ? p->GetComponent<kit::PlayerController>() : nullptr;
}

GameObject* ActiveGoal(Runtime& rt) {
  for (Scene* s : rt.LoadedScenes())
    for (auto& o : s->Objects())
      if (o->name == "GameWinTrigger" && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// The nearest armed bomb of a quick match's level, if it has bombs out. `atBomb`: the player
// stands on it and should hold still until it is defused.
bool ArmedBomb(const QuickMatchManager& qm, const glm::vec3& feet, glm::vec3* target, bool* atBomb) {
  if (qm.levelIndex < 0 || static_cast<size_t>(qm.levelIndex) >= qm.levelInfos.size()) return false;
  GameObject* bombs = qm.levelInfos[static_cast<size_t>(qm.levelIndex)].bomb.Get();
  if (!bombs || !bombs->activeInHierarchy()) return false;
  float best = 1e9f;
  for (GameObject* b : bombs->children()) {
    const float d = glm::distance(feet, b->transform().position());
    if (b->activeSelf() && d < best) best = d, *target = b->transform().position();
  }
  if (best >= 1e9f) return false;
  *atBomb = glm::length(glm::vec2(target->x - feet.x, target->z - feet.z)) < 0.7f;
  return true;
}

// Yaw and pitch (degrees) that face along `d`.
glm::vec2 FacingOf(const glm::vec3& d) { return kit::math::YawPitchOf(kit::math::LookRotation(d)); }

}  // namespace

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

bool Autopilot::FindTarget(const glm::vec3& eye, glm::vec3* aimAt) {
  auto& registry = rt_.Service<kit::NpcRegistry>();
  float best = kSightRange;
  bool found = false;
  for (auto& h : registry.Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || !npc->gameObject().activeInHierarchy() || npc->faction < kit::kFactionHostile) continue;
    auto* damage = npc->gameObject().GetComponent<kit::NpcDamage>();
    if (!damage || !damage->isAlive) continue;
    const glm::vec3 chest = npc->transform().position() + glm::vec3(0, 1.3f, 0);
    const float d = glm::distance(eye, chest);
    if (d >= best) continue;
    // Only what a player could see: nothing solid in between.
    auto hit = rt_.Service<PhysicsWorld>().Raycast(eye, glm::normalize(chest - eye), d - 0.5f,
                                                   LayerBit(kit::layers::kDefault));
    if (hit) continue;
    best = d;
    *aimAt = chest;
    found = true;
  }
  return found;
}

bool Autopilot::Steer() {
  kit::PlayerController* player = FindPlayer(rt_);
  if (!player || player->isDead()) return false;
  kit::PlayerInput* input = player->input.Get();
  kit::LookCamera* look = player->look.Get();
  if (!input || !look) return false;
  const glm::vec3 feet = player->FeetPosition();
  const glm::vec3 eye = player->cameraTransform ? player->cameraTransform->position() : feet + glm::vec3(0, 1.6f, 0);

  glm::vec3 aimAt;
  if (FindTarget(eye, &aimAt)) {
    const glm::vec2 facing = FacingOf(aimAt - eye);
    look->SetLook(facing.x, facing.y);
    input->frame.fire = true;
    ++shotFrames_;
    return true;
  }

  // A player low on health spends a medkit (the HUD's button does nothing at full health).
  if (player->health < 45.f)
    if (UiManager* hud = UiManager::instance.Get()) hud->HealPlayer();

  // A quick match is won at its bombs, else by its last kill; a story level at its goal. (A
  // quick-match scene has no goal: skip looking for one among its many objects.)
  QuickMatchManager* quick = QuickMatchManager::instance.Get();
  glm::vec3 target;
  bool atBomb = false;
  if (quick && ArmedBomb(*quick, feet, &target, &atBomb)) {
    if (atBomb) return true;  // stand on it until it is defused
  } else if (GameObject* goal = quick ? nullptr : ActiveGoal(rt_)) {
    target = goal->transform().position();
  } else if (!NearestHostile(feet, &target)) {
    return true;  // nothing to walk to: wait for the next bot
  }
  if (rt_.time.unscaledTimeExact >= nextPlanAt_) {
    path_ = rt_.Service<NavMesh>().FindPath(feet, target);
    nextPlanAt_ = rt_.time.unscaledTimeExact + kReplanSeconds;
  }
  // Head for the first corner that is not underfoot; straight at the goal without a mesh.
  glm::vec3 next = target;
  for (const glm::vec3& c : path_)
    if (glm::length(glm::vec2(c.x - feet.x, c.z - feet.z)) > 0.6f) {
      next = c;
      break;
    }
  look->SetLook(FacingOf(glm::vec3(next.x - feet.x, 0.f, next.z - feet.z)).x, 0.f);
  input->AddMove({0.f, 1.f});
  return true;
}

void RegisterAutopilotCommands(Driver& driver) {
  driver.Register({"autopilot-goal", "autopilot-goal [TIMEOUT]", 0, 1,
                   [](const std::vector<std::string>& a) {
                     return a.size() > 1 ? Driver::CheckDuration(a[1]) : std::string();
                   },
                   [](Driver& d, const std::vector<std::string>& a) {
                     double timeout = 120;
                     if (a.size() > 1) Driver::IsNumber(a[1], &timeout);
                     Autopilot pilot(d.runtime());
                     const int64_t limit = Driver::FramesFor(timeout);
                     for (int64_t i = 0; i < limit; ++i) {
                       if (WinPanelShown()) {
                         d.out() << "autopilot: reached the win panel after " << i << " frames, "
                                 << pilot.shotsFired() << " frames of fire\n";
                         return Driver::Result::Pass();
                       }
                       if (PlayerHandlesAds(d)) continue;  // a revive offer or an ad on screen
                       if (!pilot.Steer()) return Driver::Result::Fail("the player died or is missing");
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
                     const int64_t limit = static_cast<int64_t>(std::ceil(timeout * 60));
                     for (int64_t i = 0; i < limit; ++i) {
                       const bool won = WinPanelShown(), lost = LosePanelShown();
                       if (won || lost) {
                         UiManager* hud = UiManager::instance.Get();
                         d.out() << "autopilot: match " << (won ? "won" : "lost") << " after " << i << " frames ("
                                 << i / 60 << " s): enemies down " << hud->enemyDown << ", friends down "
                                 << hud->frindlyDown << ", target " << hud->numberOFEnemiesToKill << ", "
                                 << pilot.shotsFired() << " frames of fire\n";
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
