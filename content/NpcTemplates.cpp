// NPC templates: the table of kinds, and the box figure every kind is built as.
//
//   root       capsule (Npc layer), navigation, damage, brain, animator, minimap marker
//    legs      ragdoll body 1: leg hit box (x0.7); hipL/hipR pivots swing the leg meshes
//    torso     ragdoll body 2: torso hit box (x1) with head (x4, head-shot sound) and arm
//              (x0.7) hit boxes; the chest pivot carries every mesh above the waist, the
//              shoulders and the gun
// Hit boxes never sit under an animated pivot, so walking costs the physics nothing.
#include "content/NpcTemplates.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "content/GameSounds.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitSounds.h"
#include "kit/Layers.h"
#include "kit/combat/HitLocation.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcAnimator.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcLayers.h"
#include "kit/npc/NpcWeapon.h"
#include "kit/weapons/WeaponModel.h"
#include "services/minimap/MinimapMarker.h"

namespace content {
namespace {

using P = bk::PrimitiveType;

struct NpcKind {
  const char* name;
  int faction;
  float hitPoints;
  const char* skill;  // row of the kit's skill table
  bool melee;
  bool armed;
  kit::WeaponClass gun;
  float gunDamage;       // hit points per shot
  float fireInterval;    // seconds between shots of a burst
  float corpseSeconds;   // 0 keeps the body
  float slowMotionChance;
  glm::vec4 uniform;     // torso
  glm::vec4 trousers;    // legs
  glm::vec4 skin;        // head and hands
  glm::vec4 headgear;    // helmet, cap or visor frame
  bool robot;            // a bot: a visor in the faction's colour instead of a face
};

constexpr glm::vec4 kOlive{0.33f, 0.36f, 0.22f, 1.f};
constexpr glm::vec4 kMilitia{0.2f, 0.27f, 0.4f, 1.f};  // the easy soldiers' blue: dark on sand, cool on stone
constexpr glm::vec4 kBlackOps{0.14f, 0.15f, 0.17f, 1.f};
constexpr glm::vec4 kTan{0.62f, 0.5f, 0.38f, 1.f};
constexpr glm::vec4 kRotting{0.58f, 0.66f, 0.46f, 1.f};  // pale, sickly: reads against dark and light ground
constexpr glm::vec4 kBlood{0.38f, 0.06f, 0.05f, 1.f};
constexpr glm::vec4 kRags{0.46f, 0.38f, 0.3f, 1.f};
constexpr glm::vec4 kSteelGrey{0.42f, 0.45f, 0.5f, 1.f};
// Team bots wear their side's colour, so friend and foe part at a glance across the arena.
constexpr glm::vec4 kTeamBlue{0.18f, 0.36f, 0.78f, 1.f};
constexpr glm::vec4 kTeamRed{0.66f, 0.14f, 0.10f, 1.f};

// How each kind fights and looks: a designer's sheet.
const std::vector<NpcKind>& Kinds() {
  using W = kit::WeaponClass;
  static const std::vector<NpcKind> kinds = {
      // name          fac  hp    skill         melee  armed gun               dmg   rate   corpse slowmo uniform  trousers skin   headgear robot
      {kSoldierEasy,   2, 80.f,  "easy",       false, true, W::Pistol,       4.f,  0.30f, 0.f,   0.2f, kMilitia,  kMilitia, kTan,  kMilitia, false},
      {kSoldier,       2, 100.f, "normal",     false, true, W::AssaultRifle, 5.f,  0.11f, 0.f,   0.25f, kOlive,   kOlive,  kTan,   kOlive,  false},
      {kSoldierHard,   2, 130.f, "hard",       false, true, W::AssaultRifle, 6.5f, 0.10f, 0.f,   0.3f, kBlackOps, kBlackOps, kTan, kBlackOps, false},
      {kZombie,        2, 140.f, "zombie",     true,  false, W::Pistol,      0.f,  0.f,   0.f,   0.25f, kRags,    kRags,   kRotting, kRotting, false},
      {kZombieFast,    2, 90.f,  "zombieFast", true,  false, W::Pistol,      0.f,  0.f,   0.f,   0.3f, kRags,     kRotting, kRotting, kRotting, false},
      {kBotFriendly,   1, 100.f, "bot",        false, true, W::Smg,          6.f,  0.09f, 20.f,  0.f,  kTeamBlue, kSteelGrey, kSteelGrey, kTeamBlue, true},
      {kBotEnemy,      2, 100.f, "bot",        false, true, W::Smg,          5.f,  0.09f, 20.f,  0.25f, kTeamRed, kSteelGrey, kSteelGrey, kTeamRed, true},
      {kBotFriendlyEasy, 1, 80.f, "easy",      false, true, W::Pistol,       5.f,  0.30f, 20.f,  0.f,  kTeamBlue, kSteelGrey, kSteelGrey, kTeamBlue, true},
      {kBotFriendlyHard, 1, 130.f, "hard",     false, true, W::AssaultRifle, 7.f,  0.10f, 20.f,  0.f,  kTeamBlue, kBlackOps, kSteelGrey, kTeamBlue, true},
      {kBotEnemyEasy,  2, 80.f,  "easy",       false, true, W::Pistol,       4.f,  0.30f, 20.f,  0.2f, kTeamRed,  kSteelGrey, kSteelGrey, kTeamRed, true},
      {kBotEnemyHard,  2, 130.f, "hard",       false, true, W::AssaultRifle, 7.f,  0.10f, 20.f,  0.3f, kTeamRed,  kBlackOps, kSteelGrey, kTeamRed, true},
  };
  return kinds;
}

const NpcKind* FindKind(const std::string& name) {
  for (const NpcKind& k : Kinds())
    if (name == k.name) return &k;
  return nullptr;
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return glm::vec4(glm::vec3(a) * (1.f - t) + glm::vec3(b) * t, 1.f); }

bk::GameObject* Child(bk::GameObject& parent, const char* name, glm::vec3 local, int layer = kit::layers::kDefault) {
  bk::GameObject* o = parent.runtime().CreateObject(name, &parent);
  o->transform().localPosition = local;
  o->layer = layer;
  return o;
}

bk::GameObject* Part(bk::GameObject& parent, const char* name, P primitive, glm::vec3 local, glm::vec3 size, glm::vec4 colour) {
  bk::GameObject* o = Child(parent, name, local);
  o->transform().localScale = size;
  o->AddComponent<bk::MeshRenderer>(primitive, colour);
  return o;
}

// A hit box with its multiplier, on the hit-location layer, owned by the NPC's damage.
kit::HitLocation* HitBox(bk::GameObject& parent, const char* name, glm::vec3 local, glm::vec3 size, float multiplier,
                         kit::NpcDamage* owner) {
  bk::GameObject* o = Child(parent, name, local, kit::layers::kHitLocation);
  o->AddComponent<bk::BoxCollider>(size);
  auto* loc = o->AddComponent<kit::HitLocation>();
  loc->multiplier = multiplier;
  loc->owner = owner;
  return loc;
}

bk::Rigidbody* RagdollBody(bk::GameObject& o, float mass) {
  auto* rb = o.AddComponent<bk::Rigidbody>();
  rb->isKinematic = true;  // animated until the NPC dies
  rb->mass = mass;
  rb->angularDrag = 0.8f;
  rb->drag = 0.1f;
  return rb;
}

void BuildNpc(bk::GameObject& root, const NpcKind& kind) {
  namespace L = kit::layers;
  const glm::vec4 accent = FactionColour(kind.faction);
  root.layer = L::kNpc;

  auto* cc = root.AddComponent<bk::CharacterController>();
  cc->radius = 0.35f;
  cc->height = 1.8f;
  cc->center = {0.f, 0.9f, 0.f};
  cc->collisionMask = kit::npclayers::kMoveMask;
  auto* agent = root.AddComponent<bk::NavAgent>();
  agent->stoppingDistance = 0.2f;
  auto* damage = root.AddComponent<kit::NpcDamage>();
  damage->hitPoints = kind.hitPoints;
  damage->isEnemy = kind.faction != kit::kFactionPlayer;
  damage->corpseLifetime = kind.corpseSeconds;
  damage->deathClip = kit::sounds::kDeath;
  auto* ai = root.AddComponent<kit::NpcAi>();
  ai->faction = kind.faction;
  ai->melee = kind.melee;
  ai->skill = kit::NpcSkillOrNormal(kind.skill);
  auto* anim = root.AddComponent<kit::NpcAnimator>();
  anim->reachingArms = kind.melee;
  anim->limp = kind.melee ? (kind.hitPoints > 100.f ? 0.8f : 0.35f) : 0.f;  // the slow ones drag a leg
  ai->animator = anim;
  auto* marker = root.AddComponent<services::MinimapMarker>();
  marker->color = accent;
  marker->side = kind.faction == kit::kFactionPlayer ? services::MinimapSide::Friend : services::MinimapSide::Foe;

  // --- legs: ragdoll body 1 ---
  bk::GameObject* legs = Child(root, "legs", {0.f, 0.46f, 0.f}, L::kHitLocation);
  damage->ragdollBodies.emplace_back(RagdollBody(*legs, 18.f));
  legs->AddComponent<bk::BoxCollider>(glm::vec3(0.42f, 0.9f, 0.26f));
  legs->AddComponent<kit::HitLocation>()->multiplier = 0.7f;
  legs->GetComponent<kit::HitLocation>()->owner = damage;
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.11f : 0.11f;
    bk::GameObject* hip = Child(*legs, side == 0 ? "hipL" : "hipR", {x, 0.42f, 0.f});
    Part(*hip, "leg", P::Box, {0.f, -0.42f, 0.f}, {0.17f, 0.84f, 0.2f}, kind.trousers);
    Part(*hip, "boot", P::Box, {0.f, -0.84f, 0.04f}, {0.18f, 0.1f, 0.28f}, Mix(kind.trousers, {0, 0, 0, 1}, 0.6f));
    (side == 0 ? anim->hipL : anim->hipR) = &hip->transform();
  }

  // --- torso: ragdoll body 2, with the head and arm hit boxes ---
  bk::GameObject* torso = Child(root, "torso", {0.f, 1.23f, 0.f}, L::kHitLocation);
  damage->ragdollBodies.emplace_back(RagdollBody(*torso, 30.f));
  torso->AddComponent<bk::BoxCollider>(glm::vec3(0.5f, 0.62f, 0.3f));
  auto* torsoLoc = torso->AddComponent<kit::HitLocation>();
  torsoLoc->owner = damage;
  // Zombies hunch forward with the head hung low and a little to one side; the head's hit box
  // goes where the hunched head is drawn.
  const glm::quat hunch = kind.melee ? glm::angleAxis(glm::radians(22.f), glm::vec3(1, 0, 0)) *
                                           glm::angleAxis(glm::radians(6.f), glm::vec3(0, 0, 1))
                                     : glm::quat(1, 0, 0, 0);
  const glm::vec3 chestPivot{0.f, -0.31f, 0.f};
  kit::HitLocation* head = HitBox(*torso, "head", chestPivot + hunch * glm::vec3(0.f, 0.81f, 0.f), {0.28f, 0.3f, 0.28f},
                                  4.f, damage);
  head->headShotSound = sounds::kHeadshot;
  head->slowMotionChance = kind.slowMotionChance;
  HitBox(*torso, "armL", {-0.33f, 0.f, 0.f}, {0.14f, 0.6f, 0.16f}, 0.7f, damage);
  HitBox(*torso, "armR", {0.33f, 0.f, 0.f}, {0.14f, 0.6f, 0.16f}, 0.7f, damage);
  ai->aimPoint = &torso->transform();
  anim->crouchBody = &torso->transform();

  // The chest pivots at the waist; everything visible above the belt hangs from it.
  bk::GameObject* chest = Child(*torso, "chest", chestPivot);
  chest->transform().localRotation = hunch;
  anim->chest = &chest->transform();
  Part(*chest, "body", P::Box, {0.f, 0.31f, 0.f}, {0.5f, 0.62f, 0.3f}, kind.uniform);
  Part(*chest, "belt", P::Box, {0.f, 0.03f, 0.f}, {0.52f, 0.07f, 0.32f}, Mix(kind.uniform, {0, 0, 0, 1}, 0.5f));
  Part(*chest, "badge", P::Box, {0.f, 0.45f, 0.155f}, {0.2f, 0.12f, 0.02f}, accent);
  Part(*chest, "headMesh", P::Box, {0.f, 0.81f, 0.f}, {0.26f, 0.28f, 0.26f}, kind.skin);
  if (kind.robot) {
    auto* visor = Part(*chest, "visor", P::Box, {0.f, 0.84f, 0.13f}, {0.22f, 0.08f, 0.02f}, accent);
    visor->GetComponent<bk::MeshRenderer>()->unlit = true;
    Part(*chest, "antenna", P::Cylinder, {0.09f, 1.02f, 0.f}, {0.02f, 0.08f, 0.02f}, accent);
  } else if (kind.melee) {
    Part(*chest, "eyesGlow", P::Box, {0.f, 0.85f, 0.131f}, {0.16f, 0.03f, 0.01f}, {0.9f, 0.85f, 0.3f, 1.f})
        ->GetComponent<bk::MeshRenderer>()->unlit = true;
    // Torn clothes: the shirt ripped open over the ribs, a stain, rags hanging off the hem.
    Part(*chest, "tear", P::Box, {0.06f, 0.25f, 0.152f}, {0.2f, 0.2f, 0.01f}, kind.skin);
    Part(*chest, "stain", P::Box, {-0.12f, 0.2f, 0.153f}, {0.14f, 0.16f, 0.01f}, kBlood);
    Part(*chest, "mouth", P::Box, {0.f, 0.74f, 0.131f}, {0.12f, 0.04f, 0.01f}, kBlood);
    const float rags[][3] = {{-0.18f, 0.16f, 0.15f}, {0.04f, 0.24f, 0.16f}, {0.2f, 0.12f, -0.15f}};
    for (const auto& r : rags)
      Part(*chest, "rag", P::Box, {r[0], -0.02f - r[1] * 0.5f, r[2]}, {0.09f, r[1], 0.02f}, Mix(kind.uniform, {0, 0, 0, 1}, 0.25f));
  } else {
    // A soldier's outline: helmet with a brim, a pack on the back, the side's colour on the arm.
    Part(*chest, "helmet", P::Box, {0.f, 0.97f, 0.f}, {0.32f, 0.12f, 0.32f}, kind.headgear);
    Part(*chest, "brim", P::Box, {0.f, 0.92f, 0.02f}, {0.36f, 0.03f, 0.38f}, kind.headgear);
    Part(*chest, "pack", P::Box, {0.f, 0.36f, -0.22f}, {0.36f, 0.42f, 0.16f}, Mix(kind.uniform, {0, 0, 0, 1}, 0.35f));
    Part(*chest, "armband", P::Box, {0.33f, 0.5f, 0.f}, {0.15f, 0.08f, 0.17f}, accent)
        ->GetComponent<bk::MeshRenderer>()->unlit = true;
  }
  bk::GameObject* eyes = Child(*chest, "eyes", {0.f, 0.85f, 0.12f});
  ai->eyes = &eyes->transform();

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.33f : 0.33f;
    bk::GameObject* shoulder = Child(*chest, side == 0 ? "shoulderL" : "shoulderR", {x, 0.58f, 0.f});
    // A zombie's left sleeve is torn away: bare skin to the shoulder.
    const bool bare = kind.melee && side == 0;
    Part(*shoulder, "arm", P::Box, {0.f, -0.28f, 0.f}, {0.13f, 0.56f, 0.15f}, bare ? kind.skin : kind.uniform);
    Part(*shoulder, "hand", P::Box, {0.f, -0.6f, 0.f}, {0.11f, 0.1f, 0.11f}, kind.skin);
    (side == 0 ? anim->shoulderL : anim->shoulderR) = &shoulder->transform();
    if (side == 1 && kind.armed) {
      // Barrel along the arm, so the raised arm points the gun at the target.
      bk::GameObject* gun = Child(*shoulder, "gun", {0.f, -0.6f, 0.06f});
      gun->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
      gun->AddComponent<bk::MeshRenderer>(kit::BuildWeaponMesh(kind.gun, {0.22f, 0.23f, 0.25f, 1.f}));
      auto* weapon = gun->AddComponent<kit::NpcWeapon>();
      weapon->damage = kind.gunDamage;
      weapon->fireInterval = kind.fireInterval;
      weapon->shotClip = ShotClipName(kind.gun == kit::WeaponClass::Pistol ? "pistol"
                                          : kind.gun == kit::WeaponClass::Smg  ? "smg"
                                                                               : "rifle");
      bk::GameObject* muzzle = Child(*gun, "muzzle", kit::MuzzleOffset(kind.gun));
      weapon->muzzle = &muzzle->transform();
      bk::GameObject* flash = Part(*muzzle, "flash", P::Sphere, {0.f, 0.f, 0.05f}, glm::vec3(0.16f), {1.f, 0.85f, 0.4f, 0.9f});
      flash->GetComponent<bk::MeshRenderer>()->unlit = true;
      flash->SetActive(false);
      weapon->flash = flash;
      ai->weapon = weapon;
      damage->heldGunModel = &gun->transform();
    }
  }
}

}  // namespace

glm::vec4 FactionColour(int faction) {
  switch (faction) {
    case 1: return {0.25f, 0.85f, 0.35f, 1.f};
    case 2: return {0.9f, 0.2f, 0.15f, 1.f};
    case 3: return {0.85f, 0.25f, 0.85f, 1.f};
    default: return {1.f, 1.f, 1.f, 1.f};
  }
}

bk::Prefab NpcTemplate(const std::string& name) {
  const NpcKind* kind = FindKind(name);
  if (!kind) return {};
  return bk::Prefab{kind->name, [kind](bk::GameObject& root) { BuildNpc(root, *kind); }};
}

std::vector<std::string> NpcTemplateNames() {
  std::vector<std::string> names;
  for (const NpcKind& k : Kinds()) names.push_back(k.name);
  return names;
}

}  // namespace content
