// The catalogue table.
#include "content/WeaponCatalogue.h"

#include <algorithm>
#include <cstring>

#include "content/WeaponVariants.h"

namespace content {
namespace {

using C = WeaponCategory;
using K = kit::WeaponClass;
using S = Stock;
using M = Magazine;
using V = Sight;
using Z = Muzzle;

// Model colours, named the way the weapon names read.
constexpr glm::vec4 kGunmetal{0.32f, 0.34f, 0.37f, 1.f};
// Shared by several rows, so a change here repaints each of them. Where AddClassMarks runs, it
// darkens the row's tint to 45 percent for metal parts: the M64's bipod comes out at 0.072, 0.072,
// 0.081.
constexpr glm::vec4 kBlack{0.16f, 0.16f, 0.18f, 1.f};
constexpr glm::vec4 kNavy{0.14f, 0.2f, 0.42f, 1.f};
constexpr glm::vec4 kAcid{0.42f, 0.62f, 0.3f, 1.f};
constexpr glm::vec4 kSand{0.72f, 0.62f, 0.44f, 1.f};
constexpr glm::vec4 kTan{0.55f, 0.45f, 0.3f, 1.f};
constexpr glm::vec4 kOlive{0.36f, 0.4f, 0.24f, 1.f};
constexpr glm::vec4 kNeon{0.95f, 0.2f, 0.7f, 1.f};
// Separate from the kGold in WeaponShop.cpp, which colours coins and prices: each sits in its own
// file's unnamed namespace, so the two can differ without clashing.
constexpr glm::vec4 kGold{0.85f, 0.66f, 0.22f, 1.f};
// Body of both the Pulser and the Blaster, so the two energy weapons change colour together.
constexpr glm::vec4 kEnergy{0.3f, 0.65f, 0.9f, 1.f};
constexpr glm::vec4 kAgent{0.25f, 0.26f, 0.3f, 1.f};
constexpr glm::vec4 kWood{0.45f, 0.3f, 0.16f, 1.f};
constexpr glm::vec4 kRed{0.7f, 0.16f, 0.12f, 1.f};
constexpr glm::vec4 kPurple{0.5f, 0.3f, 0.75f, 1.f};
constexpr glm::vec4 kHazard{0.9f, 0.78f, 0.1f, 1.f};
constexpr glm::vec4 kOrange{0.92f, 0.45f, 0.12f, 1.f};
constexpr glm::vec4 kTeal{0.15f, 0.55f, 0.55f, 1.f};
constexpr glm::vec4 kSilver{0.7f, 0.72f, 0.75f, 1.f};
constexpr glm::vec4 kGreen{0.25f, 0.6f, 0.3f, 1.f};

// Accent colours of the shapes.
constexpr glm::vec4 kSteelA{0.55f, 0.57f, 0.6f, 1.f};
// Holds the same values as kBlack in WeaponModels.cpp, which paints the scope rings and the carry
// handle. They are separate constants, so a change to one has to be copied to the other if the
// parts are to keep matching.
constexpr glm::vec4 kBlackA{0.12f, 0.12f, 0.13f, 1.f};
constexpr glm::vec4 kCyanA{0.3f, 0.95f, 1.0f, 1.f};
// Lighter than kGold, which lets the accent stand out on M4A1_hero, the row that pairs the two.
constexpr glm::vec4 kGoldA{0.95f, 0.78f, 0.3f, 1.f};
constexpr glm::vec4 kWoodA{0.5f, 0.32f, 0.16f, 1.f};
constexpr glm::vec4 kLimeA{0.6f, 1.0f, 0.3f, 1.f};
constexpr glm::vec4 kRedA{0.95f, 0.25f, 0.2f, 1.f};
constexpr glm::vec4 kOrangeA{1.0f, 0.6f, 0.15f, 1.f};

// clang-format off
const std::vector<CatalogueEntry> kCatalogue = {
    // key, shown name                               slot  category   class               price ads tint      damage
    //   shape: receiver height barrel thickness stock magazine sight muzzle accent
    //   handling: rate reload spread range magazine
    {"Dual Pistol", "Dual Pistol",                     1, C::Pistol, K::Pistol,               0, 0, kGunmetal, 1.0f,
     {0.30f, 0.14f, 0.06f, 0.035f, S::None, M::Straight, V::None, Z::Plain, kSteelA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"Pulser", "Pulser",                               2, C::Pistol, K::EnergyPistol,       600, 1, kEnergy,   1.0f,
     {0.34f, 0.16f, 0.08f, 0.06f, S::None, M::None, V::Dot, Z::Wide, kCyanA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"smg3", "SMG-3",                                  3, C::SMG,   K::Smg,                900, 1, kBlack,    1.0f,
     {0.38f, 0.15f, 0.08f, 0.035f, S::None, M::Straight, V::None, Z::Plain, kSteelA},
     {1.15f, 0.9f, 1.25f, 0.85f, 25}},
    {"CQ16", "CQ-16",                                  4, C::SMG,   K::Smg,               1200, 1, kGunmetal, 1.02f,
     {0.42f, 0.15f, 0.12f, 0.035f, S::Tube, M::Straight, V::None, Z::Brake, kBlackA},
     {1.0f, 1.0f, 1.1f, 0.95f, 30}},
    {"mp5_Gauss", "MP5 · Gauss",                       5, C::SMG,   K::Smg,               1500, 2, kSilver,   1.04f,
     {0.46f, 0.16f, 0.12f, 0.04f, S::Fixed, M::Curved, V::Dot, Z::Plain, kCyanA},
     {0.95f, 1.05f, 0.85f, 1.05f, 30}},
    {"Vector_NavyBlue", "Vector · Navy Blue",          6, C::SMG,   K::Smg,               1800, 2, kNavy,     1.06f,
     {0.40f, 0.19f, 0.06f, 0.04f, S::Skeleton, M::Straight, V::None, Z::Plain, kSteelA},
     {1.45f, 0.95f, 1.3f, 0.8f, 25}},
    {"mp5SD_AcidWash", "MP5 SD · Acid Wash",           7, C::SMG,   K::Smg,               2100, 2, kAcid,     1.08f,
     {0.46f, 0.16f, 0.22f, 0.07f, S::Fixed, M::Curved, V::None, Z::Suppressor, kLimeA},
     {0.9f, 1.1f, 0.8f, 1.0f, 30}},
    {"smg", "SMG",                                     8, C::SMG,   K::Smg,               2400, 2, kBlack,    1.1f,
     {0.40f, 0.15f, 0.10f, 0.035f, S::Tube, M::Drum, V::None, Z::Plain, kSteelA},
     {1.05f, 1.35f, 1.15f, 0.9f, 50}},
    {"mp5SD_Agent", "MP5 SD · Agent",                  9, C::SMG,   K::Smg,               2800, 3, kAgent,    1.12f,
     {0.46f, 0.16f, 0.22f, 0.07f, S::Skeleton, M::Curved, V::Dot, Z::Suppressor, kBlackA},
     {0.95f, 1.0f, 0.75f, 1.05f, 30}},
    {"Vector_Rugged", "Vector · Rugged",              10, C::SMG,   K::Smg,               3200, 3, kTan,      1.14f,
     {0.40f, 0.19f, 0.10f, 0.04f, S::Fixed, M::Straight, V::Dot, Z::Brake, kBlackA},
     {1.4f, 0.9f, 1.15f, 0.9f, 33}},
    {"mp5SD_Dessert", "MP5 SD · Desert",              11, C::SMG,   K::Smg,               3600, 3, kSand,     1.16f,
     {0.46f, 0.16f, 0.24f, 0.07f, S::Fixed, M::Curved, V::Long, Z::Suppressor, kWoodA},
     {0.9f, 1.0f, 0.7f, 1.15f, 30}},
    {"mp5_Gauss 2", "MP5 · Gauss II",                 12, C::SMG,   K::Smg,               4000, 3, kSilver,   1.18f,
     {0.48f, 0.17f, 0.14f, 0.045f, S::Skeleton, M::Drum, V::Dot, Z::Brake, kCyanA},
     {1.1f, 1.25f, 0.85f, 1.1f, 45}},
    {"PDR", "PDR",                                    13, C::SMG,   K::Smg,               4500, 3, kOlive,    1.2f,
     {0.36f, 0.18f, 0.10f, 0.04f, S::None, M::Box, V::Long, Z::Plain, kOrangeA},
     {1.25f, 1.1f, 0.9f, 1.0f, 50}},
    {"shotgun", "Shotgun",                            14, C::AR,    K::Shotgun,           1000, 0, kWood,     1.0f,
     {0.50f, 0.15f, 0.38f, 0.05f, S::Fixed, M::Tube, V::None, Z::Plain, kWoodA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"slugger", "Slugger",                            15, C::AR,    K::Shotgun,           2500, 2, kBlack,    1.1f,
     {0.44f, 0.16f, 0.30f, 0.06f, S::Skeleton, M::Straight, V::Dot, Z::Brake, kSteelA},
     {1.6f, 0.85f, 0.75f, 1.3f, 6}},
    {"Spas", "SPAS",                                  16, C::AR,    K::Shotgun,           3800, 3, kGunmetal, 1.2f,
     {0.52f, 0.17f, 0.36f, 0.055f, S::Skeleton, M::Tube, V::None, Z::Wide, kBlackA},
     {1.3f, 1.15f, 1.15f, 0.9f, 9}},
    {"blaster", "Blaster",                            17, C::AR,    K::EnergyRifle,       5000, 3, kEnergy,   1.0f,
     {0.56f, 0.20f, 0.26f, 0.07f, S::Fixed, M::None, V::Long, Z::Wide, kCyanA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"Scarl_Neon", "SCAR-L · Neon",                   18, C::AR,    K::AssaultRifle,      4200, 3, kNeon,     1.0f,
     {0.56f, 0.17f, 0.28f, 0.04f, S::Skeleton, M::Straight, V::Dot, Z::Brake, kCyanA},
     {1.1f, 0.95f, 1.05f, 0.95f, 30}},
    {"QK", "QK",                                      19, C::AR,    K::AssaultRifle,      4800, 3, kBlack,    1.03f,
     {0.52f, 0.17f, 0.24f, 0.04f, S::Tube, M::Curved, V::None, Z::Plain, kSteelA},
     {1.25f, 1.0f, 1.2f, 0.85f, 35}},
    {"Scarl", "SCAR-L",                               20, C::AR,    K::AssaultRifle,      5400, 4, kSand,     1.06f,
     {0.56f, 0.17f, 0.28f, 0.04f, S::Skeleton, M::Straight, V::None, Z::Brake, kBlackA},
     {1.0f, 1.0f, 0.95f, 1.0f, 30}},
    {"M4A1_hero", "M4A1 · Hero",                      21, C::AR,    K::AssaultRifle,      6500, 4, kGold,     1.1f,
     {0.54f, 0.17f, 0.30f, 0.04f, S::Tube, M::Straight, V::Dot, Z::Suppressor, kGoldA},
     {1.05f, 0.9f, 0.8f, 1.1f, 30}},
    {"Flamer", "Flamer",                              22, C::AR,    K::Flamer,            7000, 4, kRed,      1.0f,
     {0.52f, 0.20f, 0.28f, 0.09f, S::None, M::Drum, V::None, Z::Wide, kOrangeA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"carbine", "Carbine",                            23, C::AR,    K::AssaultRifle,      6000, 4, kGunmetal, 1.12f,
     {0.50f, 0.16f, 0.34f, 0.04f, S::Fixed, M::Straight, V::Long, Z::Plain, kWoodA},
     {0.75f, 1.0f, 0.7f, 1.3f, 20}},
    {"Scarl_Militry", "SCAR-L · Military",            24, C::AR,    K::AssaultRifle,      7500, 4, kOlive,    1.15f,
     {0.58f, 0.17f, 0.30f, 0.045f, S::Skeleton, M::Box, V::Long, Z::Brake, kOrangeA},
     {0.95f, 1.2f, 0.85f, 1.15f, 40}},
    {"akHero", "AK · Hero",                           25, C::AR,    K::AssaultRifle,      9000, 5, kGold,     1.2f,
     {0.56f, 0.17f, 0.32f, 0.045f, S::Fixed, M::Curved, V::Dot, Z::Brake, kRedA},
     {1.0f, 0.9f, 0.9f, 1.1f, 35}},
    {"BFG", "BFG",                                    26, C::AR,    K::BigEnergyGun,     16000, 5, kGreen,    1.0f,
     {0.66f, 0.28f, 0.24f, 0.12f, S::None, M::None, V::None, Z::Wide, kLimeA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"AK", "AK",                                      27, C::AR,    K::AssaultRifle,         0, 0, kWood,     1.0f,
     {0.56f, 0.17f, 0.30f, 0.045f, S::Fixed, M::Curved, V::None, Z::Plain, kWoodA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"M64", "M64",                                    28, C::HMG,   K::HeavyMachineGun,  10000, 5, kBlack,    1.0f,
     {0.66f, 0.22f, 0.44f, 0.06f, S::Fixed, M::Box, V::Dot, Z::Brake, kSteelA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"RPG", "RPG",                                    29, C::HMG,   K::RocketLauncher,   14000, 5, kOlive,    1.0f,
     {0.80f, 0.14f, 0.16f, 0.13f, S::None, M::None, V::Long, Z::Wide, kBlackA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"Crossbow", "Crossbow",                          30, C::Sniper, K::Crossbow,          3000, 3, kWood,     1.0f,
     {0.62f, 0.12f, 0.10f, 0.03f, S::Fixed, M::None, V::Long, Z::Bow, kSteelA},
     {1.0f, 1.0f, 1.0f, 1.0f, 0}},
    {"AWP_Dream", "AWP · Dream",                      31, C::Sniper, K::Sniper,            5500, 4, kPurple,   1.0f,
     {0.62f, 0.16f, 0.46f, 0.04f, S::Fixed, M::Straight, V::Long, Z::Brake, kCyanA},
     {1.15f, 0.9f, 1.0f, 0.9f, 5}},
    {"AMRifle", "AM Rifle",                           32, C::Sniper, K::Sniper,            8000, 4, kBlack,    1.05f,
     {0.70f, 0.18f, 0.56f, 0.055f, S::Skeleton, M::Box, V::Long, Z::Wide, kSteelA},
     {0.7f, 1.25f, 0.9f, 1.3f, 3}},
    {"AWP_Containment", "AWP · Containment",          33, C::Sniper, K::Sniper,            7000, 4, kHazard,   1.08f,
     {0.62f, 0.16f, 0.46f, 0.04f, S::Fixed, M::Straight, V::Long, Z::Suppressor, kBlackA},
     {1.05f, 1.0f, 0.9f, 1.0f, 5}},
    {"AWP_Wildfire", "AWP · Wildfire",                34, C::Sniper, K::Sniper,            9500, 5, kOrange,   1.1f,
     {0.62f, 0.16f, 0.48f, 0.04f, S::Fixed, M::Straight, V::Long, Z::Brake, kRedA},
     {1.2f, 0.85f, 1.1f, 0.95f, 7}},
    {"sniper", "Sniper",                              35, C::Sniper, K::Sniper,            4500, 3, kOlive,    1.12f,
     {0.58f, 0.15f, 0.44f, 0.035f, S::Tube, M::Straight, V::Dot, Z::Plain, kWoodA},
     {1.4f, 0.8f, 1.2f, 0.85f, 10}},
    {"AWP_Gunir", "AWP · Gunir",                      36, C::Sniper, K::Sniper,           11000, 5, kTeal,     1.15f,
     {0.64f, 0.16f, 0.50f, 0.045f, S::Skeleton, M::Straight, V::Long, Z::Brake, kCyanA},
     {1.1f, 0.95f, 0.85f, 1.1f, 5}},
    {"AWP_V", "AWP · V",                              37, C::Sniper, K::Sniper,           13000, 5, kSilver,   1.18f,
     {0.64f, 0.17f, 0.52f, 0.045f, S::Fixed, M::Box, V::Long, Z::Suppressor, kGoldA},
     {1.0f, 1.1f, 0.8f, 1.15f, 8}},
    {"AWP_Dragon", "AWP · Dragon",                    38, C::Sniper, K::Sniper,           18000, 5, kRed,      1.25f,
     {0.66f, 0.17f, 0.54f, 0.05f, S::Fixed, M::Straight, V::Long, Z::Brake, kGoldA},
     {0.9f, 1.0f, 0.7f, 1.25f, 5}},
};
// clang-format on

}  // namespace

// Hands out the one table by reference. It is const and lives until the program ends, so pointers
// to its rows stay valid. The vector is filled during static initialisation, whose order across
// source files is not fixed, so call this only once main has started, not from another file's
// global initialiser.
const std::vector<CatalogueEntry>& WeaponCatalogue() { return kCatalogue; }

// Sized by the highest gameplayIndex and not by the number of rows, so a gap in the numbering
// still leaves room for every slot. The rows now run from slot 1 to 38, which gives 39 slots with
// the sidearm's slot 0.
size_t WeaponSlotCount() {
  // Starting at the sidearm's slot makes an empty table yield 1. The type is spelled out because
  // std::max needs both arguments to have the same one, here int32_t like gameplayIndex.
  int32_t highest = kSidearmSlot;
  for (const CatalogueEntry& e : kCatalogue) highest = std::max(highest, e.gameplayIndex);
  // Slots count from zero, hence the one added. The search began at 0, so the value is never
  // negative and the cast cannot wrap.
  return static_cast<size_t>(highest) + 1;
}

// Gives the row's position in the table, which is not the weapon's slot: "AK" is at index 26 but
// has gameplayIndex 27. Use the result to index WeaponCatalogue() or BuildWeaponInfos(), never as
// a stored weapon index.
int CatalogueIndexOf(const char* weaponName) {
  // strcmp must not be given a null pointer, so null is answered as an unknown name.
  if (!weaponName) return -1;
  // Compares the characters, not the pointers, and needs the whole key to match: "mp5_Gauss" finds
  // index 4 and "mp5_Gauss 2" finds index 11. If two rows shared a key, the first would win.
  for (size_t i = 0; i < kCatalogue.size(); ++i)
    if (std::strcmp(kCatalogue[i].weaponName, weaponName) == 0) return static_cast<int>(i);
  // Callers have to test for this before indexing; the shop's category tabs do, and use sprite 0
  // instead.
  return -1;
}

// The pointer leads into the table itself: the caller neither owns nor frees it. The row is const,
// so code that wants a variant copies it first, as BuildHeldWeaponModel does to change the tint.
const CatalogueEntry* CatalogueEntryOf(const std::string& weaponName) {
  // The loop variable must stay a reference. With a copy, the returned address would point at a
  // local that is gone once the function returns.
  for (const CatalogueEntry& e : kCatalogue)
    if (weaponName == e.weaponName) return &e;
  // "Sidearm" ends up here because it has no row; BuildHeldWeaponModel then falls back to the
  // kit's plain mesh for the class.
  return nullptr;
}

// Record i is made from row i, and BuildWeaponShop relies on that when it pairs the two lists by
// index to attach models and icons. Skipping or sorting entries here would put the wrong model on
// a weapon.
std::vector<WeaponInfo> BuildWeaponInfos() {
  std::vector<WeaponInfo> out;
  out.reserve(kCatalogue.size());
  for (size_t i = 0; i < kCatalogue.size(); ++i) {
    const CatalogueEntry& e = kCatalogue[i];
    // A fresh record each round, so nothing carries over from the previous weapon.
    WeaponInfo w;
    w.weaponName = e.weaponName;
    w.displayName = e.displayName;
    w.category = e.category;
    w.widthSizeImage = WeaponIconWidth(e);
    w.price = e.price;
    // Taken from the row and not from i, so the slot stays with the weapon when rows are
    // reordered.
    w.gameplayIndex = e.gameplayIndex;
    w.watchAdToUnlock = e.watchAdToUnlock;
    // The record is not used again in this round, so its contents can be moved instead of copied.
    out.push_back(std::move(w));
  }
  return out;
}

// Starts from the class's figures and multiplies the row's factors in, so a factor of 1 changes
// nothing. The magazine comes last because it replaces a value instead of scaling it.
kit::WeaponStats StatsOf(const CatalogueEntry& entry) {
  // A copy, so the scaling below stays with this weapon and does not reach others of the same
  // class.
  kit::WeaponStats s = kit::StatsFor(entry.weaponClass);
  s.damage *= entry.damageScale;
  // Blast damage takes the same factor as direct damage, which keeps their proportion within a
  // class.
  s.blastDamage *= entry.damageScale;
  const WeaponHandling& h = entry.handling;
  s.fireRate *= h.fireRate;
  // This scales a time, so smaller is quicker: the 0.8 of "sniper" cuts a fifth off the class's
  // reload.
  s.reloadTime *= h.reload;
  // Hip, aimed and per-shot spread share one factor, so aiming keeps the same relative advantage.
  // Below 1 is tighter: 0.7 on AWP_Dragon removes 30 percent from all three.
  s.hipSpread *= h.spread;
  s.aimSpread *= h.spread;
  s.spreadPerShot *= h.spread;
  // Range and both falloff distances stretch together, so their order holds for any positive
  // factor. With the carbine's 1.3, a class falloff from 20 to 50 would become 26 to 65.
  s.range *= h.range;
  s.falloffStart *= h.range;
  s.falloffEnd *= h.range;
  // Zero leaves both magazine and reserve as the class has them. Otherwise the reserve is
  // converted through the class's magazine, which must be above zero to divide by. For example, a
  // class with 30 rounds and 90 spare holds three magazines, so a row with 25 gets 75 spare.
  if (h.magazineSize > 0) {
    // Spare rounds keep their share of the class's magazine count.
    if (s.reserveAmmo > 0 && s.magazineSize > 0) s.reserveAmmo = s.reserveAmmo / s.magazineSize * h.magazineSize;
    // Has to follow the reserve calculation, which still needs the class's own magazine size.
    s.magazineSize = h.magazineSize;
  }
  return s;
}

// The sidearm has no row, so it cannot go through StatsOf. It gets the Pistol class unscaled, the
// same figures StatsOf gives "Dual Pistol", whose factors are all 1 and whose magazine is 0.
kit::WeaponStats SidearmStats() { return kit::StatsFor(kit::WeaponClass::Pistol); }

}  // namespace content
