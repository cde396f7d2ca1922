// Building the player: body, camera, weapons, grenade and the crosshair canvas.
#include "content/PlayerPrefab.h"

#include <string>

#include "content/GameSounds.h"
#include "content/WeaponCatalogue.h"
#include "content/WeaponModels.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/ColorCrosshairByTarget.h"
#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"
#include "kit/KitMath.h"
#include "kit/Layers.h"
#include "kit/player/Crosshair.h"
#include "kit/player/HealthDisplay.h"
#include "kit/player/KeyboardMouseInput.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/GrenadeThrower.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponModel.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace content {
namespace {

// Assembles the player as one object tree and links its components by raw pointers. BuildPlayer
// fills this struct as it goes, in a fixed order: body and input, camera and look, canvas with
// crosshair, then weapons, because AddWeapon copies the earlier pointers into each gun. Links back
// to the weapon switcher are made at the end, once it exists. The switcher's weapons and held
// lists run in parallel, both indexed by gameplay slot. SpawnPlayer wraps the prefab so that the
// root is placed before any component is added.
struct PlayerParts {
  kit::PlayerController* player = nullptr;
  kit::PlayerInput* input = nullptr;
  kit::LookCamera* look = nullptr;
  bk::Camera* camera = nullptr;
  kit::Crosshair* crosshair = nullptr;
  bk::Image* underwaterTint = nullptr;
};

// One weapon in the holder: the gun, its model and its muzzle flash; put away until selected.
kit::Weapon* AddWeapon(bk::Runtime& rt, bk::GameObject* holder, int slot, const char* name, kit::WeaponStats stats,
                       glm::vec4 tint, const PlayerParts& parts, float fov) {
  // The slot only names the object here; the caller stores the returned weapon at the matching
  // index.
  bk::GameObject* o = rt.CreateObject("weapons" + std::to_string(slot), holder);
  o->layer = kit::layers::kWeaponView;
  auto* w = o->AddComponent<kit::Weapon>();
  w->weaponName = name;
  w->stats = stats;
  w->hipFov = fov;
  // Aim is the camera's own transform, since the look component sits on the camera object.
  w->aim = &parts.look->transform();
  w->owner = parts.player;
  w->look = parts.look;
  w->camera = parts.camera;
  w->crosshair = parts.crosshair;
  w->audioSource = o->AddComponent<bk::AudioSource>();

  bk::GameObject* model = rt.CreateObject("model", o);
  model->layer = kit::layers::kWeaponView;
  // Mesh and muzzle position come from the same call, so the flash sits where this model's barrel
  // ends.
  const HeldWeaponModel held = BuildHeldWeaponModel(name, stats.weaponClass, tint);
  auto* r = model->AddComponent<bk::MeshRenderer>(held.mesh);
  r->fog = false;
  r->viewModel = true;

  bk::GameObject* muzzle = rt.CreateObject("muzzle", o);
  muzzle->layer = kit::layers::kWeaponView;
  muzzle->transform().localPosition = held.muzzle;
  muzzle->transform().localScale = glm::vec3(stats.weaponClass == kit::WeaponClass::Flamer ? 0.16f : 0.09f);
  auto* flash = muzzle->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, stats.flashColor);
  flash->unlit = true;
  flash->fog = false;
  flash->viewModel = true;
  // Switched off separately from the weapon object, so that selecting the gun does not show a
  // flash before a shot. The light below is treated the same way.
  flash->SetEnabled(false);
  // The flash lights the walls and floor around the shooter for as long as it shows.
  auto* light = muzzle->AddComponent<bk::Light>();
  light->type = bk::LightType::Point;
  light->color = glm::vec3(stats.flashColor);
  light->intensity = stats.weaponClass == kit::WeaponClass::Flamer ? 0.8f : 0.55f;
  light->range = 6.f;
  light->SetEnabled(false);
  w->flashLight = light;
  w->muzzle = &muzzle->transform();
  w->muzzleFlash = flash;
  // Deactivates the whole gun, model and muzzle included, after every link is set. The switcher
  // holds it by pointer, so it can still be reached while inactive.
  o->SetActive(false);
  return w;
}

// Creates the canvas and fills in the crosshair and underwater tint of parts. The two label
// pointers are written only when kitReadouts is on, so the caller must start them at null.
void BuildCanvas(bk::Runtime& rt, bk::GameObject& root, const PlayerOptions& options, PlayerParts& parts,
                 bk::Text** healthLabel, bk::Text** ammoLabel) {
  bk::GameObject* canvas = bk::MakeCanvas(rt, "PlayerCanvas", &root, options.canvasSortingOrder);
  // Under water the view turns murky blue.
  bk::Image* murk = bk::MakeImage(rt, "underwaterTint", canvas, {0, 0}, {0, 0}, {0.1f, 0.3f, 0.55f, 0.45f}, 0,
                                  bk::Anchors::Stretch());
  // The tint stretches over the whole screen, so as a raycast target it could take clicks meant
  // for other UI.
  murk->raycastTarget = false;
  murk->SetEnabled(false);
  parts.underwaterTint = murk;
  bk::Image* cross = bk::MakeImage(rt, "crosshair", canvas, {0, 0}, {40, 40}, glm::vec4(1.f),
                                   bk::StandardSprite(rt, "icon/crosshair"));
  cross->raycastTarget = false;
  parts.crosshair = cross->gameObject().AddComponent<kit::Crosshair>();
  // A child of the crosshair, so the marker stays centred on it wherever it is placed.
  bk::Image* marker = bk::MakeImage(rt, "hitMarker", &cross->gameObject(), {0, 0}, {30, 30}, {1.f, 0.2f, 0.2f, 0.9f},
                                    bk::StandardSprite(rt, bk::sprites::kRing));
  marker->raycastTarget = false;
  marker->SetEnabled(false);
  parts.crosshair->image = cross;
  parts.crosshair->hitMarker = marker;
  // Leaves out just the health and ammo texts; the tint, crosshair and hit marker above are made
  // for every player.
  if (!options.kitReadouts) return;
  // Offsets count from the anchored corner, hence +40 for the left label and -40 for the right one
  // to bring both inside the screen.
  const bk::Anchors bottomLeft = bk::Anchors::At({0.f, 0.f});
  const bk::Anchors bottomRight = bk::Anchors::At({1.f, 0.f});
  *healthLabel = bk::MakeText(rt, "healthText", canvas, {40, 30}, {320, 70}, "+ 100", 48, bk::TextAnchor::MiddleLeft,
                              bottomLeft);
  *ammoLabel = bk::MakeText(rt, "ammoText", canvas, {-40, 30}, {700, 70}, "", 40, bk::TextAnchor::MiddleRight,
                            bottomRight);
  (*healthLabel)->raycastTarget = false;
  (*ammoLabel)->raycastTarget = false;
}

void BuildPlayer(bk::GameObject& root, const PlayerOptions& options) {
  bk::Runtime& rt = root.runtime();
  root.tag = "Player";
  root.layer = kit::layers::kPlayer;
  PlayerParts parts;

  // The body: capsule first, then input before the controller so this frame's controls are in.
  auto* cc = root.AddComponent<bk::CharacterController>();
  cc->collisionMask = kit::layers::kPlayerBlockMask;
  parts.input = root.AddComponent<kit::PlayerInput>();
  // The keyboard and mouse component writes into PlayerInput, and the controller, look and
  // switcher are all given that same object.
  root.AddComponent<kit::KeyboardMouseInput>()->input = parts.input;
  parts.player = root.AddComponent<kit::PlayerController>();
  auto* health = root.AddComponent<kit::HealthDisplay>();
  auto* voice = root.AddComponent<bk::AudioSource>();

  bk::GameObject* cam = rt.CreateObject("MainCamera", &root);
  cam->tag = "MainCamera";
  // The eye height is read from the controller, which must therefore be added before the camera.
  cam->transform().localPosition = {0.f, parts.player->standEyeHeight, 0.f};
  parts.camera = cam->AddComponent<bk::Camera>();
  // The same value goes to each weapon as hipFov, so the view from the hip matches the camera's
  // starting field of view.
  parts.camera->fieldOfView = options.fieldOfView;
  parts.camera->nearClipPlane = 0.05f;
  parts.look = cam->AddComponent<kit::LookCamera>();
  parts.look->input = parts.input;

  bk::Text* healthLabel = nullptr;
  bk::Text* ammoLabel = nullptr;
  // Must run before the weapons are made: AddWeapon copies parts.crosshair, and the switcher takes
  // ammoLabel just below.
  BuildCanvas(rt, root, options, parts, &healthLabel, &ammoLabel);

  bk::GameObject* holder = rt.CreateObject("WeaponSwitcher", cam);
  holder->layer = kit::layers::kWeaponView;
  auto* switcher = holder->AddComponent<kit::WeaponSwitcher>();
  switcher->input = parts.input;
  switcher->player = parts.player;
  switcher->look = parts.look;
  switcher->ammoLabel = ammoLabel;
  switcher->firstWeaponIndex = kDefaultWeaponSlot;

  const auto& catalogue = WeaponCatalogue();
  // New entries are null until filled below. Indexing is unchecked, so WeaponSlotCount has to
  // exceed the sidearm slot and every gameplayIndex in the catalogue.
  switcher->weapons.resize(WeaponSlotCount());
  switcher->held.assign(WeaponSlotCount(), options.holdAllWeapons);
  // Held whatever the options say, so a player with no carried slots still has a gun.
  switcher->held[kSidearmSlot] = true;
  // Slots outside the list, such as -1, are ignored, which matters because a level's slot comes
  // from the saved profile.
  if (!options.holdAllWeapons)
    for (int slot : options.carriedSlots)
      if (slot >= 0 && slot < static_cast<int>(switcher->held.size())) switcher->held[static_cast<size_t>(slot)] = true;
  switcher->weapons[kSidearmSlot] =
      AddWeapon(rt, holder, kSidearmSlot, kSidearmName, SidearmStats(), {0.3f, 0.3f, 0.32f, 1.f}, parts,
                options.fieldOfView);
  // Every catalogue weapon is built, carried or not; held alone records which ones the player has.
  for (const CatalogueEntry& entry : catalogue) {
    // The list is indexed by gameplay slot, not by the row's place in the catalogue.
    const int slot = entry.gameplayIndex;
    switcher->weapons[slot] =
        AddWeapon(rt, holder, slot, entry.weaponName, StatsOf(entry), entry.tint, parts, options.fieldOfView);
    switcher->weapons[slot]->displayName = entry.displayName;
  }

  bk::GameObject* hand = rt.CreateObject("grenade", holder);
  hand->layer = kit::layers::kWeaponView;
  auto* thrower = hand->AddComponent<kit::GrenadeThrower>();
  thrower->aim = &cam->transform();
  thrower->owner = parts.player;
  auto* grenadeMesh = hand->AddComponent<bk::MeshRenderer>(kit::BuildGrenadeMesh());
  grenadeMesh->fog = false;
  grenadeMesh->viewModel = true;
  // Like the guns, the grenade starts inactive, and the switcher keeps the pointer to it.
  hand->SetActive(false);
  switcher->grenade = thrower;

  // These links wait until here because the controller needs the switcher, which in turn needed
  // the controller, look and labels.
  parts.player->controller = cc;
  parts.player->input = parts.input;
  parts.player->look = parts.look;
  parts.player->cameraTransform = &cam->transform();
  parts.player->weaponSwitcher = switcher;
  parts.player->crosshair = parts.crosshair;
  parts.player->underwaterTint = parts.underwaterTint;
  parts.player->audioSource = voice;
  parts.crosshair->switcher = switcher;
  health->player = parts.player;
  // Null when the readouts are off.
  health->label = healthLabel;
  // The crosshair's colour by target and auto-shoot.
  root.AddComponent<ColorCrosshairByTarget>();
}

}  // namespace

// Reads the chosen weapon from the store at the time of the call, falling back to the default when
// none is saved. With BuildPlayer's rule for the sidearm, a level player starts with at most two
// weapons.
PlayerOptions LevelPlayerOptions(bk::Runtime& rt) {
  PlayerOptions o;
  o.kitReadouts = false;
  o.holdAllWeapons = false;
  const int32_t chosen = rt.store()->GetInt(CommonInfo::CURRENT_WEAPON_INDEX, ProfileKeys::CURRENT_WEAPON_INDEX_DEFAULT);
  o.carriedSlots = {chosen};
  return o;
}

// The lambda keeps its own copy of the options, so the prefab may outlive the caller's object.
bk::Prefab PlayerPrefab(const PlayerOptions& options) {
  return bk::Prefab{"Player", [options](bk::GameObject& root) { BuildPlayer(root, options); }};
}

kit::PlayerController* SpawnPlayer(bk::Runtime& rt, glm::vec3 feet, float yawDegrees, const PlayerOptions& options,
                                   bk::GameObject* parent) {
  AddGameSounds(rt);  // the player's steps, shots and voice
  // Placed inside the build, so the body wakes where it stands and the look starts facing there.
  bk::Prefab prefab = PlayerPrefab(options);
  // Wraps the player's build function under the same name. The captures are copies, and the root
  // gets its position and yaw first, with pitch level.
  bk::Prefab placed{prefab.name, [prefab, feet, yawDegrees](bk::GameObject& root) {
                      root.transform().SetPosition(feet);
                      root.transform().SetRotation(kit::math::FromYawPitch(yawDegrees, 0.f));
                      prefab.build(root);
                    }};
  // Passing no parent is left to Instantiate; the returned controller belongs to the created
  // object, so the pointer is valid only while that object lives.
  bk::GameObject* root = rt.Instantiate(placed, parent);
  return root->GetComponent<kit::PlayerController>();
}

}  // namespace content
