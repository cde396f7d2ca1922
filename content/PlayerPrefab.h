// The player template every level instantiates: the capsule body "Player" (tag "Player") with
// the kit's input, controller and health read-out; its camera "MainCamera" (tag "MainCamera")
// with the look; the "WeaponSwitcher" under the camera holding the sidearm and one weapon per
// catalogue slot ("weapons0".."weapons38") and the off-hand "grenade"; and "PlayerCanvas"
// with the crosshair and the kit's own read-outs.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

namespace kit {
class PlayerController;
}

namespace content {

struct PlayerOptions {
  bool holdAllWeapons = true;  // every catalogue slot held from the start (else the sidearm only)
  std::vector<int> carriedSlots;  // without holdAllWeapons: slots held besides the sidearm
  bool kitReadouts = true;     // the kit's health and ammo labels (a HUD may show its own)
  int canvasSortingOrder = 5;  // under the HUD's canvas
  float fieldOfView = 65.f;    // degrees, vertical
};

bk::Prefab PlayerPrefab(const PlayerOptions& options = {});
// The player of a level: the HUD shows the read-outs, and the player carries the sidearm and
// the weapon the profile chose in the shop (the chapter's weapon, loot boxes, pickups and gun
// game add theirs during play) — not the whole catalogue.
PlayerOptions LevelPlayerOptions(bk::Runtime& rt);
// Instantiates the player with its feet at `feet` (world) facing `yawDegrees`, under `parent`
// (null: the scene root). Returns its controller.
kit::PlayerController* SpawnPlayer(bk::Runtime& rt, glm::vec3 feet, float yawDegrees,
                                   const PlayerOptions& options = {}, bk::GameObject* parent = nullptr);

}  // namespace content
