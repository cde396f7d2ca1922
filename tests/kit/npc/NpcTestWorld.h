// A small NPC proving ground for the kit's tests: a floor with a baked navmesh, optional
// walls, a stand-in player, and box-figure NPCs built from kit parts only (the game's
// templates live above the kit).
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Hooks.h"
#include "kit/Layers.h"
#include "kit/combat/HitLocation.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcAnimator.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcDummyTarget.h"
#include "kit/npc/NpcLayers.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/npc/NpcWeapon.h"
#include "kit/npc/WaypointGroup.h"
#include "tests/support/TestSupport.h"

namespace kit::test {

struct NpcOptions {
  int faction = kFactionHostile;
  float hitPoints = 100.f;
  std::string skill = "normal";
  bool melee = false;
  bool armed = true;
  bool ragdoll = true;  // two ragdoll bodies; false: one hit box, no ragdoll
  float yawDegrees = 0.f;
};

// A standard box figure: capsule, agent, damage, brain, animator; legs and torso bodies with
// leg, torso and head hit boxes; a gun in front of the chest.
inline NpcAi* BuildNpc(bk::GameObject& root, const NpcOptions& o) {
  bk::Runtime& rt = root.runtime();
  root.layer = layers::kNpc;
  auto* cc = root.AddComponent<bk::CharacterController>();
  cc->radius = 0.35f;
  cc->center = {0.f, 0.9f, 0.f};
  cc->collisionMask = npclayers::kMoveMask;
  root.AddComponent<bk::NavAgent>();
  auto* damage = root.AddComponent<NpcDamage>();
  damage->hitPoints = o.hitPoints;
  damage->isEnemy = o.faction != kFactionPlayer;
  auto* ai = root.AddComponent<NpcAi>();
  ai->faction = o.faction;
  ai->melee = o.melee;
  ai->skill = NpcSkillOrNormal(o.skill);
  auto* anim = root.AddComponent<NpcAnimator>();
  ai->animator = anim;

  auto hitBox = [&](bk::GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size, float mult) {
    bk::GameObject* b = rt.CreateObject(name, &parent);
    b->transform().localPosition = at;
    b->layer = layers::kHitLocation;
    b->AddComponent<bk::BoxCollider>(size);
    auto* loc = b->AddComponent<HitLocation>();
    loc->multiplier = mult;
    loc->owner = damage;
    return b;
  };
  bk::GameObject* legs = hitBox(root, "legs", {0.f, 0.46f, 0.f}, {0.42f, 0.9f, 0.26f}, 0.7f);
  bk::GameObject* torso = hitBox(root, "torso", {0.f, 1.23f, 0.f}, {0.5f, 0.62f, 0.3f}, 1.f);
  bk::GameObject* head = hitBox(*torso, "head", {0.f, 0.5f, 0.f}, {0.28f, 0.3f, 0.28f}, 4.f);
  head->GetComponent<HitLocation>()->headShotSound = "headshot";
  ai->aimPoint = &torso->transform();
  anim->crouchBody = &torso->transform();
  bk::GameObject* eyes = rt.CreateObject("eyes", torso);
  eyes->transform().localPosition = {0.f, 0.55f, 0.12f};
  ai->eyes = &eyes->transform();
  if (o.ragdoll) {
    for (bk::GameObject* b : {legs, torso}) {
      auto* rb = b->AddComponent<bk::Rigidbody>();
      rb->isKinematic = true;
      rb->mass = 20.f;
      damage->ragdollBodies.emplace_back(rb);
    }
  }
  if (o.armed) {
    bk::GameObject* gun = rt.CreateObject("gun", torso);
    gun->transform().localPosition = {0.25f, 0.1f, 0.35f};
    auto* weapon = gun->AddComponent<NpcWeapon>();
    bk::GameObject* muzzle = rt.CreateObject("muzzle", gun);
    muzzle->transform().localPosition = {0.f, 0.f, 0.3f};
    weapon->muzzle = &muzzle->transform();
    ai->weapon = weapon;
    damage->heldGunModel = &gun->transform();
  }
  return ai;
}

inline bk::Prefab NpcPrefab(const std::string& name, NpcOptions o = {}) {
  return bk::Prefab{name, [o](bk::GameObject& root) { BuildNpc(root, o); }};
}

class NpcWorld {
 public:
  NpcWorld() { rt.log().SetEcho(false); }

  // A floor of `size` x `size` units with its top at y = 0, plus whatever Block adds before Bake.
  bk::GameObject* Floor(float size = 60.f) {
    level = rt.CreateObject("Level");
    return Block({0.f, -0.5f, 0.f}, {size, 1.f, size});
  }
  bk::GameObject* Block(glm::vec3 centre, glm::vec3 size) {
    if (!level) level = rt.CreateObject("Level");
    bk::GameObject* o = rt.CreateObject("block", level);
    o->transform().localPosition = centre;
    o->AddComponent<bk::BoxCollider>(size);
    return o;
  }
  // A crate standing on the floor.
  bk::GameObject* Crate(glm::vec3 foot, glm::vec3 size) { return Block(foot + glm::vec3(0.f, size.y * 0.5f, 0.f), size); }
  bool Bake() { return rt.Service<bk::NavMesh>().BakeFromColliders(*level); }

  NpcAi* Npc(const std::string& name, glm::vec3 feet, NpcOptions o = {}) {
    bk::GameObject* g = InstantiateAt(rt, NpcPrefab(name, o), nullptr, feet,
                                      glm::angleAxis(glm::radians(o.yawDegrees), glm::vec3(0, 1, 0)));
    return g->GetComponent<NpcAi>();
  }
  NpcDummyTarget* Player(glm::vec3 feet) {
    player = NpcDummyTarget::Create(rt, feet);
    player->immortal = true;
    return player;
  }
  WaypointGroup* Route(const std::vector<glm::vec3>& stops) {
    bk::GameObject* g = rt.CreateObject("route");
    for (size_t i = 0; i < stops.size(); ++i) {
      bk::GameObject* w = rt.CreateObject(std::to_string(i), g);
      w->transform().localPosition = stops[i];
    }
    return g->AddComponent<WaypointGroup>();
  }

  void Run(float seconds) { bk::test::RunSeconds(rt, seconds); }
  // Runs until `done` holds or `seconds` pass; returns whether it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    return bk::test::RunUntil(rt, done, seconds);
  }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
  // A hit by the world's player (when there is one) on the NPC's location named `part`
  // ("head", "torso", "legs").
  static void Shoot(NpcAi& npc, const std::string& part, float amount, float fromDistance, bool explosion = false) {
    bk::GameObject* o = part == "head" ? npc.gameObject().Find("torso/head") : npc.gameObject().Find(part);
    auto* loc = o->GetComponent<HitLocation>();
    DamageInfo info;
    info.amount = amount;
    info.cause = explosion ? DamageCause::Explosion : DamageCause::Bullet;
    info.attacker = npc.runtime().Service<NpcRegistry>().Player();
    info.point = loc->transform().position();
    info.attackerPosition = info.point + glm::vec3(0.f, 0.f, fromDistance);
    info.direction = {0.f, 0.f, -1.f};
    loc->ApplyDamage(info);
  }

  bk::Runtime rt;
  bk::GameObject* level = nullptr;
  NpcDummyTarget* player = nullptr;
};

}  // namespace kit::test
