// Pickup, drop and loot-box templates.
#include "content/PickupArt.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/WeaponCatalogue.h"
#include "content/WeaponVariants.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/LootBox.h"
#include "game/hud/PickUps.h"
#include "kit/weapons/WeaponModel.h"

namespace content {
namespace {

using P = bk::PrimitiveType;

// Builds the templates for pickups, drops and loot boxes as prefabs, each holding a lambda that
// furnishes an empty root when it is instantiated. The medkit, grenade and weapon lambdas run the
// same course: Base adds the trigger, glow and model holder, the lambda hangs a mesh on that
// holder, and Pickup attaches the PickUps data. The loot box builds its own parts, because its
// crate stands still. PickupSpin animates the ground disc and the model from the runtime clock,
// and the two drop lists reuse the pickup functions with the drop lifetime.
constexpr float kVolume = 1.6f;        // units across the trigger volume
// Shared by the halo and the model holder, so the model floats at the halo's centre.
constexpr float kFloat = 0.55f;        // the model's height above the pickup's origin
// The alpha of these glows applies to the ground disc; Base swaps in 0.25 for the halo.
constexpr glm::vec4 kMedkitGlow{1.f, 0.25f, 0.22f, 0.45f};
constexpr glm::vec4 kGrenadeGlow{0.45f, 1.f, 0.35f, 0.45f};
constexpr glm::vec4 kWeaponGlow{1.f, 0.8f, 0.25f, 0.45f};
constexpr glm::vec4 kCrateGlow{0.3f, 0.75f, 1.f, 0.4f};

// Sheet slots of the weapons NPCs may drop: a pistol, SMGs, rifles, a shotgun and a sniper.
constexpr const char* kDropWeapons[] = {"Pulser", "CQ16", "mp5_Gauss", "shotgun", "QK", "Scarl", "carbine", "AWP_Dream"};

// The volume, the glow on the ground and the floating model's holder ("model").
bk::GameObject* Base(bk::GameObject& root, glm::vec4 glow) {
  bk::Runtime& rt = root.runtime();
  // As a trigger the box reports contact without blocking movement.
  root.AddComponent<bk::BoxCollider>(glm::vec3(kVolume, 2.f, kVolume))->isTrigger = true;
  bk::GameObject* ring = rt.CreateObject("glow", &root);
  ring->transform().localPosition = {0.f, 0.02f, 0.f};
  ring->transform().localScale = {1.1f, 0.01f, 1.1f};
  auto* disc = ring->AddComponent<bk::MeshRenderer>(P::Cylinder, glow);
  disc->unlit = true;
  // With no bob the disc turns but keeps its height of 0.02, just clear of the ground.
  ring->AddComponent<PickupSpin>()->bobHeight = 0.f;
  bk::GameObject* halo = rt.CreateObject("halo", &root);
  halo->transform().localPosition = {0.f, kFloat, 0.f};
  halo->transform().localScale = glm::vec3(0.8f);
  auto* h = halo->AddComponent<bk::MeshRenderer>(P::Sphere, glm::vec4(glm::vec3(glow), 0.25f));
  h->unlit = true;
  bk::GameObject* model = rt.CreateObject("model", &root);
  model->transform().localPosition = {0.f, kFloat, 0.f};
  model->AddComponent<PickupSpin>()->baseHeight = kFloat;
  return model;
}

// The slot has meaning for weapons; medkits and grenades pass 0.
void Pickup(bk::GameObject& root, PickUPCategory category, float lifeTime, int32_t slot) {
  auto* p = root.AddComponent<PickUps>();
  p->category = category;
  p->lifeTime = lifeTime;
  p->gameplayerWeaponIndex = slot;
}

}  // namespace

// Overwrites any baseHeight set earlier with the placed local height, so position the object
// before it starts. Update then rewrites y, and later changes to the height must go through
// baseHeight.
void PickupSpin::Start() { baseHeight = transform().localPosition.y; }

void PickupSpin::Update() {
  // Motion depends on the shared clock alone, so pickups turn in step. At 60 degrees per second
  // and t = 7 the angle is 420, which fmod brings back to 60.
  const float t = runtime().time.time;
  bk::Transform& tr = transform();
  // Upright in the world even when the pickup was dropped at a tilted gun's rotation.
  tr.SetRotation(glm::angleAxis(glm::radians(std::fmod(t * degreesPerSecond, 360.f)), glm::vec3(0.f, 1.f, 0.f)));
  // The model swings between 0.43 and 0.67, which is 0.55 plus or minus 0.12, about once every 3.1
  // seconds.
  tr.localPosition.y = baseHeight + std::sin(t * 2.f) * bobHeight;
}

bk::Prefab MedkitPickupPrefab(float lifeTime) {
  return {"PickUps", [lifeTime](bk::GameObject& root) {
            bk::GameObject* model = Base(root, kMedkitGlow);
            auto mesh = std::make_shared<bk::Mesh>("medkit");
            mesh->AddPart(P::Box, {0, 0, 0}, {0.5f, 0.34f, 0.32f}, {0.95f, 0.95f, 0.93f, 1});
            // The red bars reach z = 0.175 while the white box ends at 0.16, so the cross stands
            // proud of the face instead of flickering in the same plane.
            mesh->AddPart(P::Box, {0, 0, -0.165f}, {0.3f, 0.08f, 0.02f}, {0.9f, 0.12f, 0.1f, 1});
            mesh->AddPart(P::Box, {0, 0, -0.165f}, {0.08f, 0.24f, 0.02f}, {0.9f, 0.12f, 0.1f, 1});
            mesh->AddPart(P::Box, {0, 0, 0.165f}, {0.3f, 0.08f, 0.02f}, {0.9f, 0.12f, 0.1f, 1});
            mesh->AddPart(P::Box, {0, 0, 0.165f}, {0.08f, 0.24f, 0.02f}, {0.9f, 0.12f, 0.1f, 1});
            mesh->AddPart(P::Box, {0, 0.2f, 0}, {0.2f, 0.05f, 0.06f}, {0.3f, 0.3f, 0.32f, 1});
            model->AddComponent<bk::MeshRenderer>(mesh);
            Pickup(root, PickUPCategory::Medkit, lifeTime, 0);
          }};
}

bk::Prefab GrenadePickupPrefab(float lifeTime) {
  return {"PickUps", [lifeTime](bk::GameObject& root) {
            bk::GameObject* model = Base(root, kGrenadeGlow);
            // Scales the mesh only: the bob moves the holder in its parent's space, so it stays
            // 0.12 units.
            model->transform().localScale = glm::vec3(3.f);
            model->AddComponent<bk::MeshRenderer>(kit::BuildGrenadeMesh());
            Pickup(root, PickUPCategory::Grenade, lifeTime, 0);
          }};
}

bk::Prefab WeaponPickupPrefab(int32_t gameplayIndex, float lifeTime) {
  return {"PickUps", [gameplayIndex, lifeTime](bk::GameObject& root) {
            bk::GameObject* model = Base(root, kWeaponGlow);
            // The catalogue is searched when the pickup is built, not when the prefab is made.
            const CatalogueEntry* row = nullptr;
            for (const CatalogueEntry& e : WeaponCatalogue())
              if (e.gameplayIndex == gameplayIndex) row = &e;
            if (row) {
              // Fits long guns to 1.2 units but never enlarges beyond double: a length of 1.5
              // gives 0.8, while 0.4 would give 3 and is held to 2.
              model->transform().localScale = glm::vec3(std::min(1.2f / WeaponModelLength(*row), 2.f));
              model->AddComponent<bk::MeshRenderer>(BuildWeaponShowcaseMesh(*row));
            } else {
              // A slot without a catalogue row still gets a visible model, a plain pistol.
              model->AddComponent<bk::MeshRenderer>(kit::BuildWeaponMesh(kit::WeaponClass::Pistol, {0.3f, 0.3f, 0.32f, 1}));
            }
            Pickup(root, PickUPCategory::Weapon, lifeTime, gameplayIndex);
          }};
}

bk::Prefab LootBoxPrefab() {
  return {"LootBox", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            root.AddComponent<bk::BoxCollider>(glm::vec3(kVolume, 2.f, kVolume))->isTrigger = true;
            bk::GameObject* ring = rt.CreateObject("glow", &root);
            ring->transform().localPosition = {0.f, 0.02f, 0.f};
            ring->transform().localScale = {1.5f, 0.01f, 1.5f};
            ring->AddComponent<bk::MeshRenderer>(P::Cylinder, kCrateGlow)->unlit = true;
            bk::GameObject* crate = rt.CreateObject("crate", &root);
            // Half the crate's 0.7 height, so it rests on the ground.
            crate->transform().localPosition = {0.f, 0.35f, 0.f};
            auto mesh = std::make_shared<bk::Mesh>("loot box");
            const glm::vec4 wood{0.32f, 0.42f, 0.3f, 1}, band{0.85f, 0.68f, 0.2f, 1};
            mesh->AddPart(P::Box, {0, 0, 0}, {1.0f, 0.7f, 0.62f}, wood);
            mesh->AddPart(P::Box, {0, 0.38f, 0}, {1.04f, 0.08f, 0.66f}, band);
            mesh->AddPart(P::Box, {-0.35f, 0, 0}, {0.08f, 0.72f, 0.64f}, band);
            mesh->AddPart(P::Box, {0.35f, 0, 0}, {0.08f, 0.72f, 0.64f}, band);
            mesh->AddPart(P::Box, {0, 0.1f, -0.32f}, {0.16f, 0.18f, 0.04f}, band);
            crate->AddComponent<bk::MeshRenderer>(mesh);
            root.AddComponent<LootBox>();
          }};
}

std::vector<bk::Prefab> WeaponDropTemplates() {
  std::vector<bk::Prefab> out;
  // CatalogueIndexOf gives a row position, which is turned into that row's gameplay slot. Names
  // with no row are skipped, so the list can be shorter than the table.
  for (const char* name : kDropWeapons)
    if (const int i = CatalogueIndexOf(name); i >= 0) out.push_back(WeaponPickupPrefab(WeaponCatalogue()[static_cast<size_t>(i)].gameplayIndex, kDropLifeTime));
  return out;
}

std::vector<bk::Prefab> MedkitOrGrenadeDropTemplates() {
  return {MedkitPickupPrefab(kDropLifeTime), GrenadePickupPrefab(kDropLifeTime)};
}

}  // namespace content
