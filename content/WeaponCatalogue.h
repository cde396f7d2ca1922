// The weapon catalogue as data: the 38 weapons of the shop in shop order, one row each with
// everything the game and the kit need: the name its profile keys use, the name a player
// reads, its category, the kit's weapon class that gives it its feel, its price and unlock
// videos, the colours and shape of its model, and its handling on top of its class. The shop,
// the levels and the pickups all read this one table. A
// weapon's gameplay index (its weapon switcher slot in levels) is written on its row, so a row
// inserted or moved never changes which weapon a stored "currentWeaponIndex" names; slot 0 is
// the sidearm every player holds, which is not for sale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/state/Enums.h"
#include "game/state/ProfileKeys.h"
#include "game/state/Records.h"
#include "kit/weapons/WeaponStats.h"

namespace content {

enum class Stock : uint8_t { None, Fixed, Skeleton, Tube };
enum class Magazine : uint8_t { None, Straight, Curved, Drum, Box, Tube };
enum class Sight : uint8_t { None, Dot, Long };
enum class Muzzle : uint8_t { Plain, Suppressor, Brake, Wide, Bow };  // Bow: crossbow limbs across the front

// Side view, in model units (an assault rifle is about 1 long): receiver length and height,
// barrel beyond it and its thickness; the shop icon, preview model and level pickups are
// drawn from it.
struct WeaponShape {
  float receiver, height, barrel, barrelThickness;
  Stock stock;
  Magazine magazine;
  Sight sight;
  Muzzle muzzle;
  glm::vec4 accent;  // second colour: rails, coils, stripes
};

// Handling on top of the class row; 1 (or 0 for the magazine) keeps the class's value.
struct WeaponHandling {
  float fireRate, reload, spread, range;
  int magazineSize;
};

struct CatalogueEntry {
  const char* weaponName;   // the key: exactly as the profile keys spell it, spaces included
  const char* displayName;  // what the player reads in the shop, loot boxes, pickups and the HUD
  int32_t gameplayIndex;    // weapon switcher slot in levels; stored profiles name weapons by it
  WeaponCategory category;
  kit::WeaponClass weaponClass;
  int32_t price;            // coins; 0 = free. A win pays 100-300 plus 250 a head shot
  int32_t watchAdToUnlock;  // rewarded videos that unlock it instead (0: the first video does)
  glm::vec4 tint;           // body colour of its model
  float damageScale;        // on top of its class's damage: variants of a class differ a little
  WeaponShape shape;
  WeaponHandling handling;
};

inline constexpr int kSidearmSlot = 0;
inline constexpr const char* kSidearmName = "Sidearm";
// "AK": what a fresh profile takes into levels (the profile key's default).
inline constexpr int kDefaultWeaponSlot = ProfileKeys::CURRENT_WEAPON_INDEX_DEFAULT;

// Every weapon in shop order (indices by category: pistols 0-1, SMGs 2-12, ARs 13-26, HMGs
// 27-28, snipers 29-37).
const std::vector<CatalogueEntry>& WeaponCatalogue();
// Weapon switcher slots: 0 up to the highest slot of the catalogue.
size_t WeaponSlotCount();
// The catalogue index of a weapon name, or -1.
int CatalogueIndexOf(const char* weaponName);
// The row of a weapon name, or null.
const CatalogueEntry* CatalogueEntryOf(const std::string& weaponName);

// The shop's records (model and icon left empty: the menu scene sets its own).
std::vector<WeaponInfo> BuildWeaponInfos();
// The kit stats of an entry: its class's row, with its damage scale and handling.
kit::WeaponStats StatsOf(const CatalogueEntry& entry);
// The sidearm's stats.
kit::WeaponStats SidearmStats();

}  // namespace content
