// The weapon catalogue as data: the 38 weapons of the shop in shop order, each with its
// category, the kit's weapon class that gives it its feel, its price and unlock videos and the
// colour of its model. The shop, the levels and the pickups all read this one table. A
// weapon's gameplay index (its weapon switcher slot in levels) is written on its row, so a row
// inserted or moved never changes which weapon a stored "currentWeaponIndex" names; slot 0 is
// the sidearm every player holds, which is not for sale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/state/Enums.h"
#include "game/state/ProfileKeys.h"
#include "game/state/Records.h"
#include "kit/weapons/WeaponStats.h"

namespace content {

struct CatalogueEntry {
  const char* weaponName;   // exactly as the profile keys spell it, spaces included
  int32_t gameplayIndex;    // weapon switcher slot in levels; stored profiles name weapons by it
  WeaponCategory category;
  kit::WeaponClass weaponClass;
  int32_t price;            // coins; 0 = free. A win pays 100-300 plus 250 a head shot
  int32_t watchAdToUnlock;  // rewarded videos that unlock it instead (0: the first video does)
  glm::vec4 tint;           // body colour of its model
  float damageScale;        // on top of its class's damage: variants of a class differ a little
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

// The shop's records (model and icon left empty: the menu scene sets its own).
std::vector<WeaponInfo> BuildWeaponInfos();
// The kit stats of an entry: its class's row, with its damage scale.
kit::WeaponStats StatsOf(const CatalogueEntry& entry);
// The sidearm's stats.
kit::WeaponStats SidearmStats();

}  // namespace content
