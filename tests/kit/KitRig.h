// A small world for the kit's tests: a floor, and a player built the way the game's player
// template builds it (capsule, input, controller, health read-out, look camera, a switcher
// with a few weapon slots and the off-hand grenade) with stand-in clips for its sounds, plus
// damage recorders.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "kit/KitMath.h"
#include "kit/KitSounds.h"
#include "kit/Layers.h"
#include "kit/combat/Damage.h"
#include "kit/player/HealthDisplay.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/GrenadeThrower.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "tests/support/TestSupport.h"

namespace kit::test {

inline bk::GameObject* Box(bk::Runtime& rt, const std::string& name, glm::vec3 center, glm::vec3 size,
                           int layer = layers::kDefault) {
  bk::GameObject* o = rt.CreateObject(name);
  o->layer = layer;
  o->transform().localPosition = center;
  o->AddComponent<bk::BoxCollider>(size);
  return o;
}

// 100 x 100, top at y = 0.
inline bk::GameObject* Floor(bk::Runtime& rt) { return Box(rt, "floor", {0, -0.5f, 0}, {100, 1, 100}); }

// Records every hit it takes.
class DamageLog : public bk::Behaviour, public Damageable {
 public:
  std::vector<DamageInfo> hits;
  void ApplyDamage(const DamageInfo& info) override { hits.push_back(info); }
  float Total() const {
    float t = 0;
    for (auto& h : hits) t += h.amount;
    return t;
  }
};

// A damage recorder with a box of the given size around `center`, on `layer`.
inline DamageLog* Dummy(bk::Runtime& rt, const std::string& name, glm::vec3 center, glm::vec3 size = glm::vec3(1.f),
                        int layer = layers::kHitLocation) {
  bk::GameObject* o = Box(rt, name, center, size, layer);
  return o->AddComponent<DamageLog>();
}

// The clips the kit plays, as short clicks (the game makes the real ones).
inline void AddKitSounds(bk::Runtime& rt) {
  auto& clips = rt.Service<bk::AudioClips>();
  const std::vector<std::string> names = {sounds::kShotPistol, sounds::kShotSmg,   sounds::kShotRifle,
                                          sounds::kShotHeavy,  sounds::kShotSniper, sounds::kShotShotgun,
                                          sounds::kGrenadeBlast, sounds::kReload,  sounds::kDryFire,
                                          sounds::kDeath,      sounds::kDeathDrown, sounds::kHurt,
                                          sounds::kHit};
  uint32_t seed = 1;
  for (const std::string& name : names) clips.Add(bk::synth::MakeClip(name, bk::synth::Click(0.05f, 900.f, seed++, 1.f)));
  for (int v = 0; v < sounds::kFootstepVariants; ++v)
    clips.Add(bk::synth::MakeClip(sounds::FootstepClipName(v), bk::synth::Thud(0.1f, 500.f, seed++)));
}

struct Rig {
  PlayerController* player = nullptr;
  PlayerInput* input = nullptr;
  LookCamera* look = nullptr;
  HealthDisplay* health = nullptr;
  WeaponSwitcher* switcher = nullptr;
  GrenadeThrower* grenade = nullptr;
  std::vector<Weapon*> weapons;  // by slot
  bk::GameObject* root() const { return &player->gameObject(); }
};

struct RigOptions {
  std::vector<WeaponClass> slots{WeaponClass::Pistol, WeaponClass::AssaultRifle, WeaponClass::Shotgun,
                                 WeaponClass::RocketLauncher};
  bool holdAll = true;
  int firstWeapon = 0;
  float yaw = 0;
};

// The player with its feet at `feet`, built in one scope so it wakes complete.
inline Rig MakePlayer(bk::Runtime& rt, glm::vec3 feet, const RigOptions& opt = {}) {
  bk::Runtime::BuildScope scope(rt);
  AddKitSounds(rt);
  Rig r;
  bk::GameObject* root = rt.CreateObject("Player");
  root->tag = "Player";
  root->layer = layers::kPlayer;
  root->transform().localPosition = feet;
  root->transform().localRotation = math::FromYawPitch(opt.yaw, 0.f);
  root->AddComponent<bk::CharacterController>()->collisionMask = layers::kPlayerBlockMask;
  r.input = root->AddComponent<PlayerInput>();
  r.player = root->AddComponent<PlayerController>();
  r.health = root->AddComponent<HealthDisplay>();
  bk::GameObject* cam = rt.CreateObject("MainCamera", root);
  cam->transform().localPosition = {0, 1.6f, 0};
  r.look = cam->AddComponent<LookCamera>();
  bk::GameObject* holder = rt.CreateObject("WeaponSwitcher", cam);
  r.switcher = holder->AddComponent<WeaponSwitcher>();
  r.switcher->firstWeaponIndex = opt.firstWeapon;
  for (size_t i = 0; i < opt.slots.size(); ++i) {
    bk::GameObject* wo = rt.CreateObject("weapons" + std::to_string(i), holder);
    auto* w = wo->AddComponent<Weapon>();
    w->weaponName = WeaponClassName(opt.slots[i]);
    w->stats = StatsFor(opt.slots[i]);
    w->aim = &cam->transform();
    w->owner = r.player;
    w->look = r.look;
    r.switcher->weapons.emplace_back(w);
    r.weapons.push_back(w);
  }
  r.switcher->held.assign(opt.slots.size(), opt.holdAll);
  bk::GameObject* hand = rt.CreateObject("grenade", holder);
  r.grenade = hand->AddComponent<GrenadeThrower>();
  r.grenade->aim = &cam->transform();
  r.grenade->owner = r.player;
  r.switcher->grenade = r.grenade;
  return r;
}

inline void Frames(bk::Runtime& rt, int n) { bk::test::RunFrames(rt, n); }
inline void Seconds(bk::Runtime& rt, double s) { bk::test::RunSeconds(rt, s); }

// Holds input for `frames` frames (fed before each, as a feeder would).
template <class Fn>
void Hold(bk::Runtime& rt, PlayerInput* in, int frames, Fn feed) {
  for (int i = 0; i < frames; ++i) {
    feed(in->frame);
    rt.Step();
  }
}

}  // namespace kit::test
