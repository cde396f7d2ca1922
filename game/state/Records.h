// Plain records of scene data: one weapon of the catalogue, one quick-match level, one story
// chapter. Fields in their declared order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/state/Enums.h"

struct WeaponInfo {
  std::string weaponName;  // the key: stem of the weapon's two profile keys; may hold spaces
  WeaponCategory category = WeaponCategory::Pistol;
  bk::Handle<bk::GameObject> model;  // 3D model in the menu scene
  bk::SpriteId image = 0;            // icon for list entries and loot-box buttons
  float widthSizeImage = 0;          // icon width on the shop list, interface units
  int32_t price = 0;                 // coins; 0 or less = free
  int32_t gameplayIndex = 0;         // weapon switcher slot used in levels
  int32_t watchAdToUnlock = 0;       // rewarded videos needed; default of the watch-ad counter
  std::string displayName;           // what the player reads; empty shows weaponName
  // The name to show a player.
  const std::string& ShownName() const { return displayName.empty() ? weaponName : displayName; }
};

struct LevelInfo {
  bk::Handle<bk::GameObject> levelObject;
  bk::Handle<bk::Transform> startingPoint;  // start position and facing
  bk::Handle<bk::GameObject> fPlayer;       // multiplayer group
  bk::Handle<bk::GameObject> enmies;        // normal enemies ("quickMode")
  bk::Handle<bk::GameObject> zombies;       // zombies ("zombieMode")
  bk::Handle<bk::GameObject> bomb;          // bombs (rule set "bomb")
  float timmer = 0;                         // countdown, seconds, for "timerMode"
  int32_t mapIndex = 0;                     // environment to show
};

struct ChapterInfos {
  int32_t mapIndex = 0;
  bk::Handle<bk::GameObject> chapterObject;
  bk::Handle<bk::Transform> startingPoint;
  bk::Handle<bk::GameObject> fPlayer;
  bk::Handle<bk::GameObject> enmies;  // no operation switches it
  int32_t weaponIndex = 0;            // weapon switcher slot selected at chapter start
};
