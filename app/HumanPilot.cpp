// Piloting the player at a person's pace.
#include "app/HumanPilot.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/AdCommands.h"
#include "app/Autopilot.h"
#include "app/Driver.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "game/hud/DamageFeedback.h"
#include "game/hud/UiManager.h"
#include "game/modes/MatchMode.h"
#include "kit/Layers.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcCover.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"

namespace bk {
namespace {

constexpr float kEngageRange = 32.f;      // units: a noticed enemy farther than this is walked towards
constexpr double kForgetSeconds = 0.6;    // out of sight this long, an enemy must be noticed again
constexpr double kReplanSeconds = 0.5;
constexpr double kStuckSeconds = 3.0;
constexpr double kHuntSeconds = 6.0;
constexpr double kUnstickAfter = 1.5;
constexpr float kHealBelow = 60.f;        // a calm moment below this: a medkit
constexpr float kPanicHealBelow = 25.f;   // below this: a medkit even under fire
constexpr float kCoverBelow = 65.f;       // hurt this much in a fight: into cover
constexpr double kCalmAfterHit = 2.0;     // seconds after a hit before sprinting again
constexpr double kGrenadeHoldSeconds = 3.0;

float WrapDegrees(float a) { return std::remainder(a, 360.f); }

}  // namespace

HumanPilot::HumanPilot(Runtime& rt, uint64_t seed) : HumanPilot(rt, seed, Limits{}) {}

HumanPilot::HumanPilot(Runtime& rt, uint64_t seed, Limits limits)
    : rt_(rt), limits_(limits), random_(static_cast<std::mt19937::result_type>(seed * 2654435761u + 17u)) {}

double HumanPilot::Now() const { return rt_.time.unscaledTimeExact; }

float HumanPilot::Roll(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

int HumanPilot::Kills() const {
  int dead = deadHostilesSeen_;
  for (const auto& h : hostilesSeenAlive_) {
    const kit::NpcAi* npc = h.Get();
    if (!npc || !npc->IsAlive()) ++dead;
  }
  return dead;
}

glm::vec2 HumanPilot::Stick(const kit::PlayerController& player, glm::vec2 world) const {
  const float len = glm::length(world);
  if (len < 1e-4f) return glm::vec2(0.f);
  world /= len;
  const kit::LookCamera* look = player.look.Get();
  const float yaw = glm::radians(look ? look->yaw() : 0.f);
  // Facing yaw 0 looks along +z, 90 along +x: forward (sin, cos), right (cos, -sin).
  const float forward = world.x * std::sin(yaw) + world.y * std::cos(yaw);
  const float right = world.x * std::cos(yaw) - world.y * std::sin(yaw);
  return glm::vec2(right, forward);
}

float HumanPilot::TurnTowards(kit::PlayerController& player, float yaw, float pitch) {
  kit::LookCamera* look = player.look.Get();
  if (!look) return 180.f;
  const float step = limits_.turnRate * static_cast<float>(rt_.time.unscaledDeltaTime > 0 ? rt_.time.unscaledDeltaTime : 1.0 / 60);
  const float dy = WrapDegrees(yaw - look->yaw());
  const float dp = pitch - look->pitch();
  const float ny = look->yaw() + std::clamp(dy, -step, step);
  const float np = look->pitch() + std::clamp(dp, -step, step);
  look->SetLook(ny, np);
  return std::max(std::fabs(WrapDegrees(yaw - ny)), std::fabs(pitch - np));
}

std::vector<HumanPilot::View> HumanPilot::Look(kit::PlayerController& player, const glm::vec3& eye) {
  std::vector<View> seen;
  const kit::LookCamera* look = player.look.Get();
  if (!look) return seen;
  float vfov = 60.f;
  if (player.cameraTransform)
    if (auto* cam = player.cameraTransform->gameObject().GetComponent<Camera>()) vfov = cam->fieldOfView;
  const float aspect = rt_.screenHeight > 0 ? static_cast<float>(rt_.screenWidth) / static_cast<float>(rt_.screenHeight) : 16.f / 9.f;
  const float halfV = vfov * 0.5f;
  const float halfH = glm::degrees(std::atan(std::tan(glm::radians(halfV)) * aspect));
  const double now = Now();
  auto& physics = rt_.Service<PhysicsWorld>();
  for (auto& h : rt_.Service<kit::NpcRegistry>().Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || !npc->gameObject().activeInHierarchy() || npc->faction < kit::kFactionHostile) continue;
    if (!npc->IsAlive()) continue;
    const uint64_t key = (static_cast<uint64_t>(npc->SlotIndex()) << 32) | npc->Generation();
    if (std::none_of(hostilesSeenAlive_.begin(), hostilesSeenAlive_.end(), [&](const auto& s) { return s.Get() == npc; }))
      hostilesSeenAlive_.emplace_back(npc);
    const glm::vec3 chest = npc->AimPoint();
    const float d = glm::distance(eye, chest);
    bool visible = d < limits_.viewRange && d > 1e-3f;
    if (visible) {
      // On screen: inside the view's frustum (the figure's middle), as the camera faces now.
      const glm::vec2 facing = FacingOf(chest - eye);
      visible = std::fabs(WrapDegrees(facing.x - look->yaw())) < halfH && std::fabs(facing.y - look->pitch()) < halfV;
    }
    glm::vec3 aimAt = chest;
    if (visible) {
      // Not hidden: a clear line to the head or the chest.
      const glm::vec3 head = HeadOf(*npc, chest);
      auto blocked = [&](const glm::vec3& p) {
        const float len = glm::distance(eye, p);
        return physics.Raycast(eye, (p - eye) / len, len - 0.4f, LayerBit(kit::layers::kDefault)).has_value();
      };
      const bool headClear = !blocked(head);
      visible = headClear || !blocked(chest);
      aimAt = headClear && d < 22.f ? head : chest;
    }
    auto it = sightings_.find(key);
    if (!visible) {
      if (it != sightings_.end() && now - it->second.lastSeen > kForgetSeconds) sightings_.erase(it);
      continue;
    }
    if (it == sightings_.end()) {
      it = sightings_.emplace(key, Sighting{npc, now + Roll(limits_.reactionMin, limits_.reactionMax), now}).first;
    }
    it->second.lastSeen = now;
    if (now >= it->second.noticeAt) seen.push_back({npc, aimAt, d});
  }
  return seen;
}

void HumanPilot::TrackHealth(kit::PlayerController& player) {
  const double now = Now();
  if (lastHealth_ >= 0 && player.health < lastHealth_ - 0.01f) {
    hurtAt_ = now;
    // The hit marker shows where it came from: a person turns that way after a moment, unless
    // already fighting someone.
    if (!target_.Get() && turnToHitAt_ < now) {
      if (UiManager* hud = UiManager::instance.Get())
        if (GameObject* root = hud->gameObject().Find("damageFeedback"))
          if (auto* feedback = root->GetComponent<DamageFeedback>(); feedback && feedback->markersShown() > 0)
            if (const kit::LookCamera* look = player.look.Get()) {
              hitYaw_ = look->yaw() + feedback->newestMarkerDegrees();
              turnToHitAt_ = now + Roll(limits_.reactionMin, limits_.reactionMax);
            }
    }
  }
  lastHealth_ = player.health;
}

void HumanPilot::Fight(kit::PlayerController& player, const glm::vec3& eye, const std::vector<View>& seen) {
  kit::PlayerInput* input = player.input.Get();
  const double now = Now();
  // Keep the target while it is in view; else the nearest.
  const View* pick = nullptr;
  for (const View& v : seen)
    if (v.npc == target_.Get()) pick = &v;
  if (!pick)
    for (const View& v : seen)
      if (!pick || v.distance < pick->distance) pick = &v;
  if (pick->npc != target_.Get()) {
    target_ = pick->npc;
    targetSince_ = now;
    const float e = Roll(0.5f, 1.f) * limits_.firstAimError;
    const float around = Roll(0.f, 6.2831853f);
    aimError_ = glm::vec2(std::cos(around), std::sin(around) * 0.6f) * e;
  }
  const glm::vec2 facing = FacingOf(pick->aimAt - eye);
  // The error shrinks as the eye settles on the target (about 95 % gone after `aimSettle`).
  const float settle = std::exp(-3.f * static_cast<float>(now - targetSince_) / std::max(0.05f, limits_.aimSettle));
  const glm::vec2 want = facing + aimError_ * settle;
  TurnTowards(player, want.x, want.y);
  kit::LookCamera* look = player.look.Get();
  // How far the crosshair is from the figure, against how big the figure looks.
  const float offYaw = std::fabs(WrapDegrees(facing.x - look->yaw()));
  const float offPitch = std::fabs(facing.y - look->pitch());
  const float size = glm::degrees(std::atan2(0.35f, std::max(1.f, pick->distance)));

  const int near = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](const View& v) { return v.distance > 7.f && v.distance < 20.f; }));
  if (near >= 2 && pick->distance > 7.f && now >= nextGrenadeAt_ && offYaw < 10.f) {
    // Lobbed a little over the line to the group, so it carries to them and not short.
    kit::LookCamera* l = player.look.Get();
    l->SetLook(l->yaw(), std::min(l->pitch(), 0.f) - 8.f);
    input->frame.grenade = true;
    nextGrenadeAt_ = now + 8.0;
    holdUntil_ = now + kGrenadeHoldSeconds;
    return;
  }
  if (offYaw < size * 1.6f && offPitch < size * 2.2f) input->frame.fire = true;

  // Moving under fire: into cover when hurt or outnumbered, else a sidestep now and then.
  const glm::vec3 feet = player.FeetPosition();
  if ((player.health < kCoverBelow || seen.size() >= 2) && now >= nextCoverAt_) {
    nextCoverAt_ = now + 2.5;
    auto spot = kit::NpcCover::FindCover(rt_, feet, pick->npc->EyePosition(), LayerBit(kit::layers::kDefault), 6.f);
    hasCover_ = spot.has_value();
    if (spot) cover_ = *spot;
  }
  glm::vec2 move(0.f);
  // Pressed hard (hurt, or a crowd in view): back the way it came, shooting as it goes, to
  // take them on one at a time round the corner.
  if ((player.health < 50.f || seen.size() >= 3) && now >= fallBackUntil_ && trail_.size() >= 3) {
    fallBackTo_ = trail_[trail_.size() - 3];
    fallBackUntil_ = now + 2.0;
  }
  if (now < fallBackUntil_ && glm::length(glm::vec2(fallBackTo_.x - feet.x, fallBackTo_.z - feet.z)) > 0.5f) {
    input->AddMove(Stick(player, glm::vec2(fallBackTo_.x - feet.x, fallBackTo_.z - feet.z)));
    return;
  }
  if (hasCover_ && glm::length(glm::vec2(cover_.x - feet.x, cover_.z - feet.z)) > 0.4f) {
    move = glm::vec2(cover_.x - feet.x, cover_.z - feet.z);
  } else if (!hasCover_) {
    if (now >= strafeUntil_) {
      strafeUntil_ = now + Roll(0.8f, 1.8f);
      strafeSide_ = Roll(0.f, 1.f) < 0.5f ? -1.f : 1.f;
    }
    const glm::vec3 to = pick->npc->FootPosition() - feet;
    glm::vec2 away(-to.x, -to.z);
    if (glm::length(away) > 1e-3f) away = glm::normalize(away);
    const glm::vec2 side(away.y * strafeSide_, -away.x * strafeSide_);
    move = side * 0.6f + (player.health < 50.f ? away * 0.6f : glm::vec2(0.f));
  }
  // After a throw: away from where it will go off, never after it.
  if (now < holdUntil_) {
    const glm::vec3 to = pick->npc->FootPosition() - feet;
    move = glm::vec2(-to.x, -to.z);
  }
  // On target and still fit: standing still to shoot straight, as a person does.
  if (input->frame.fire && player.health >= 50.f && now >= holdUntil_) return;
  if (glm::length(move) > 1e-3f) input->AddMove(Stick(player, move) * 0.55f);  // walking pace
}

void HumanPilot::TrackProgress(const glm::vec3& feet) {
  const double now = Now();
  if (anchorAt_ < 0 || glm::distance(feet, anchor_) > 1.f) {
    anchor_ = feet;
    anchorAt_ = now;
    return;
  }
  if (now - anchorAt_ >= kStuckSeconds && now >= huntUntil_) {
    huntUntil_ = now + kHuntSeconds;  // the way is shut: go for whoever holds it
    anchorAt_ = now;
  }
}

void HumanPilot::Walk(kit::PlayerController& player, const glm::vec3& feet) {
  kit::PlayerInput* input = player.input.Get();
  const double now = Now();
  // The mode says where to go: its nearest bomb, else its goal.
  const MatchMode* mode = MatchMode::Current(rt_);
  const std::vector<MatchObjective> objectives = mode ? mode->Objectives() : std::vector<MatchObjective>{};
  std::optional<glm::vec3> place = NearestObjective(objectives, MatchObjective::Kind::DefuseBombs, feet);
  const bool bomb = place.has_value();
  if (!place) place = NearestObjective(objectives, MatchObjective::Kind::ReachGoal, feet);
  glm::vec3 target(0.f);
  bool have = place.has_value();
  if (place) target = *place;
  const bool turningToHit = turnToHitAt_ >= 0 && now >= turnToHitAt_ && now < turnToHitAt_ + 1.2;
  if (bomb && glm::length(glm::vec2(target.x - feet.x, target.z - feet.z)) < 0.7f) {
    anchor_ = feet;
    anchorAt_ = now;
    // Standing on it until it is defused, facing whoever shoots at it.
    if (turningToHit) TurnTowards(player, hitYaw_, 0.f);
    return;
  }
  // No goal (a match won by kills), or the way to it is shut: the nearest live enemy. A person
  // follows the minimap and the noise of the fight there.
  if (!have || now < huntUntil_) {
    float best = 1e9f;
    for (auto& h : rt_.Service<kit::NpcRegistry>().Npcs()) {
      kit::NpcAi* npc = h.Get();
      if (!npc || !npc->gameObject().activeInHierarchy() || npc->faction < kit::kFactionHostile || !npc->IsAlive()) continue;
      const float d = glm::distance(feet, npc->FootPosition());
      if (d < best) best = d, target = npc->FootPosition(), have = true;
    }
  }
  if (!have) return;
  if (now < holdUntil_) return;  // its own grenade is on the way
  if (now >= nextPlanAt_) {
    path_ = rt_.Service<NavMesh>().FindPath(feet, target);
    corner_ = path_.size() > 1 ? 1 : 0;
    nextPlanAt_ = now + kReplanSeconds;
  }
  while (corner_ < path_.size() && glm::length(glm::vec2(path_[corner_].x - feet.x, path_[corner_].z - feet.z)) <= 0.6f)
    ++corner_;
  const glm::vec3 next = corner_ < path_.size() ? path_[corner_] : target;
  const glm::vec2 way(next.x - feet.x, next.z - feet.z);
  // Look where it goes (at a thumb's pace), or back where a hit came from.
  if (turningToHit) {
    TurnTowards(player, hitYaw_, 0.f);
    input->AddMove(Stick(player, way) * 0.55f);
    return;
  }
  if (glm::length(way) > 1e-3f) TurnTowards(player, FacingOf(glm::vec3(way.x, 0.f, way.y)).x, 0.f);
  if (now - std::max(anchorAt_, lastFightAt_) > kUnstickAfter && now >= unstickUntil_) {
    unstickUntil_ = now + 0.8;
    unstickSide_ = -unstickSide_;
  }
  if (now < unstickUntil_) {
    input->AddMove({0.8f * static_cast<float>(unstickSide_), -0.6f});
    return;
  }
  const glm::vec2 stick = Stick(player, way);
  // Sprinting only forward, calm and healthy; otherwise the stick fully pushed.
  const bool calm = now - hurtAt_ > kCalmAfterHit && now - lastFightAt_ > 4.0 && player.health >= 50.f;
  input->AddMove(stick);
  if (calm && stick.y > 0.8f) input->frame.sprint = true;
}

bool HumanPilot::Steer() {
  kit::PlayerController* player = FindPlayer(rt_);
  if (!player || player->isDead()) return false;
  kit::PlayerInput* input = player->input.Get();
  if (!input || !player->look.Get()) return false;
  // A loot box it walked into: a quick look and the first weapon, as a hurried player takes.
  if (UiManager* hud = UiManager::instance.Get())
    if (GameObject* panel = hud->lootBoxPanel.Get(); panel && panel->activeInHierarchy()) {
      GameObject* first = hud->buttons.empty() ? nullptr : hud->buttons.front().Get();
      if (first) hud->UnlockButtonClick(first);
      else hud->CloseLootBox();
    }
  // Standing on a weapon on offer: a person takes it.
  if (UiManager* hud = UiManager::instance.Get())
    if (GameObject* button = hud->weaponPickUpButton.Get(); button && button->activeInHierarchy()) hud->PickUpWeaponClick();
  const glm::vec3 feet = player->FeetPosition();
  const glm::vec3 eye = player->cameraTransform ? player->cameraTransform->position() : feet + glm::vec3(0, 1.6f, 0);
  const double now = Now();
  TrackHealth(*player);
  TrackProgress(feet);
  if (now >= nextCrumbAt_) {
    nextCrumbAt_ = now + 1.0;
    if (trail_.empty() || glm::distance(trail_.back(), feet) > 1.5f) trail_.push_back(feet);
    if (trail_.size() > 30) trail_.erase(trail_.begin());
  }

  // A medkit in a calm moment, or at once when it is nearly over.
  if (player->health < kHealBelow && now >= nextHealAt_ && (player->health < kPanicHealBelow || now - hurtAt_ > 1.0)) {
    if (UiManager* hud = UiManager::instance.Get()) hud->HealPlayer();
    nextHealAt_ = now + 1.5;
  }
  std::vector<View> seen = Look(*player, eye);

  // Far ones are walked towards, not fought from here.
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](const View& v) { return v.distance > kEngageRange; }), seen.end());
  if (!seen.empty()) {
    Fight(*player, eye, seen);
    lastFightAt_ = now;
    turnToHitAt_ = -1;
    return true;
  }
  target_.Reset();
  hasCover_ = false;
  Walk(*player, feet);
  return true;
}

void RegisterHumanPilotCommands(Driver& driver) {
  driver.Register({"autopilot-human", "autopilot-human [TIMEOUT]", 0, 1,
                   [](const std::vector<std::string>& a) {
                     return a.size() > 1 ? Driver::CheckDuration(a[1]) : std::string();
                   },
                   [](Driver& d, const std::vector<std::string>& a) {
                     double timeout = 300;
                     if (a.size() > 1) Driver::IsNumber(a[1], &timeout);
                     Runtime& rt = d.runtime();
                     HumanPilot pilot(rt, rt.random().NextU64());
                     const int64_t limit = Driver::FramesFor(timeout);
                     int deaths = 0;
                     auto report = [&](const char* outcome, int64_t frames) {
                       std::ostringstream s;
                       s << outcome << " after " << static_cast<double>(frames) / 60.0 << " s: deaths " << deaths
                         << ", kills " << pilot.Kills();
                       if (kit::PlayerController* p = FindPlayer(rt)) s << ", health " << p->health;
                       return s.str();
                     };
                     for (int64_t i = 0; i < limit; ++i) {
                       if (WinPanelShown()) {
                         d.out() << "autopilot-human: " << report("won", i) << "\n";
                         return Driver::Result::Pass();
                       }
                       // A person who plays the level on its own terms: no second life from a video.
                       if (UiManager* hud = UiManager::instance.Get())
                         if (GameObject* offer = hud->revivePanel.Get(); offer && offer->activeInHierarchy())
                           hud->CloseRevivePanel();
                       if (PlayerHandlesAds(d)) continue;
                       kit::PlayerController* p = FindPlayer(rt);
                       if (LosePanelShown() || !p || p->isDead()) {
                         deaths = p && p->isDead() ? 1 : 0;
                         const std::string text = report("lost", i);
                         d.out() << "autopilot-human: " << text << "\n";
                         return Driver::Result::Fail(text);
                       }
                       pilot.Steer();
                       d.RunFrames(1);
                     }
                     const std::string text = report("no win", limit);
                     d.out() << "autopilot-human: " << text << "\n";
                     return Driver::Result::Fail(text + " within " + std::to_string(timeout) + " s");
                   },
                   true});
}

}  // namespace bk
