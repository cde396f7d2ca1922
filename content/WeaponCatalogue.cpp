// The catalogue table.
#include "content/WeaponCatalogue.h"

#include <algorithm>
#include <cstring>

#include "content/WeaponVariants.h"

namespace content {
namespace {

using C = WeaponCategory;
using K = kit::WeaponClass;

// Model colours, named the way the weapon names read.
constexpr glm::vec4 kGunmetal{0.32f, 0.34f, 0.37f, 1.f};
constexpr glm::vec4 kBlack{0.16f, 0.16f, 0.18f, 1.f};
constexpr glm::vec4 kNavy{0.14f, 0.2f, 0.42f, 1.f};
constexpr glm::vec4 kAcid{0.42f, 0.62f, 0.3f, 1.f};
constexpr glm::vec4 kSand{0.72f, 0.62f, 0.44f, 1.f};
constexpr glm::vec4 kTan{0.55f, 0.45f, 0.3f, 1.f};
constexpr glm::vec4 kOlive{0.36f, 0.4f, 0.24f, 1.f};
constexpr glm::vec4 kNeon{0.95f, 0.2f, 0.7f, 1.f};
constexpr glm::vec4 kGold{0.85f, 0.66f, 0.22f, 1.f};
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

const std::vector<CatalogueEntry> kCatalogue = {
    // name              slot category    class               price  ads  tint       damage
    {"Dual Pistol",       1,   C::Pistol, K::Pistol,           0,     0, kGunmetal, 1.0f},
    {"Pulser",            2,   C::Pistol, K::EnergyPistol,     600,   1, kEnergy,   1.0f},
    {"smg3",              3,   C::SMG,    K::Smg,              900,   1, kBlack,    1.0f},
    {"CQ16",              4,   C::SMG,    K::Smg,              1200,  1, kGunmetal, 1.02f},
    {"mp5_Gauss",         5,   C::SMG,    K::Smg,              1500,  2, kSilver,   1.04f},
    {"Vector_NavyBlue",   6,   C::SMG,    K::Smg,              1800,  2, kNavy,     1.06f},
    {"mp5SD_AcidWash",    7,   C::SMG,    K::Smg,              2100,  2, kAcid,     1.08f},
    {"smg",               8,   C::SMG,    K::Smg,              2400,  2, kBlack,    1.1f},
    {"mp5SD_Agent",       9,   C::SMG,    K::Smg,              2800,  3, kAgent,    1.12f},
    {"Vector_Rugged",     10,  C::SMG,    K::Smg,              3200,  3, kTan,      1.14f},
    {"mp5SD_Dessert",     11,  C::SMG,    K::Smg,              3600,  3, kSand,     1.16f},
    {"mp5_Gauss 2",       12,  C::SMG,    K::Smg,              4000,  3, kSilver,   1.18f},
    {"PDR",               13,  C::SMG,    K::Smg,              4500,  3, kOlive,    1.2f},
    {"shotgun",           14,  C::AR,     K::Shotgun,          1000,  0, kWood,     1.0f},
    {"slugger",           15,  C::AR,     K::Shotgun,          2500,  2, kBlack,    1.1f},
    {"Spas",              16,  C::AR,     K::Shotgun,          3800,  3, kGunmetal, 1.2f},
    {"blaster",           17,  C::AR,     K::EnergyRifle,      5000,  3, kEnergy,   1.0f},
    {"Scarl_Neon",        18,  C::AR,     K::AssaultRifle,     4200,  3, kNeon,     1.0f},
    {"QK",                19,  C::AR,     K::AssaultRifle,     4800,  3, kBlack,    1.03f},
    {"Scarl",             20,  C::AR,     K::AssaultRifle,     5400,  4, kSand,     1.06f},
    {"M4A1_hero",         21,  C::AR,     K::AssaultRifle,     6500,  4, kGold,     1.1f},
    {"Flamer",            22,  C::AR,     K::Flamer,           7000,  4, kRed,      1.0f},
    {"carbine",           23,  C::AR,     K::AssaultRifle,     6000,  4, kGunmetal, 1.12f},
    {"Scarl_Militry",     24,  C::AR,     K::AssaultRifle,     7500,  4, kOlive,    1.15f},
    {"akHero",            25,  C::AR,     K::AssaultRifle,     9000,  5, kGold,     1.2f},
    {"BFG",               26,  C::AR,     K::BigEnergyGun,     16000,  5, kGreen,    1.0f},
    {"AK",                27,  C::AR,     K::AssaultRifle,     0,     0, kWood,     1.0f},
    {"M64",               28,  C::HMG,    K::HeavyMachineGun,  10000,  5, kBlack,    1.0f},
    {"RPG",               29,  C::HMG,    K::RocketLauncher,   14000, 5, kOlive,    1.0f},
    {"Crossbow",          30,  C::Sniper, K::Crossbow,         3000,  3, kWood,     1.0f},
    {"AWP_Dream",         31,  C::Sniper, K::Sniper,           5500,  4, kPurple,   1.0f},
    {"AMRifle",           32,  C::Sniper, K::Sniper,           8000,  4, kBlack,    1.05f},
    {"AWP_Containment",   33,  C::Sniper, K::Sniper,           7000,  4, kHazard,   1.08f},
    {"AWP_Wildfire",      34,  C::Sniper, K::Sniper,           9500,  5, kOrange,   1.1f},
    {"sniper",            35,  C::Sniper, K::Sniper,           4500,  3, kOlive,    1.12f},
    {"AWP_Gunir",         36,  C::Sniper, K::Sniper,           11000, 5, kTeal,     1.15f},
    {"AWP_V",             37,  C::Sniper, K::Sniper,           13000, 5, kSilver,   1.18f},
    {"AWP_Dragon",        38,  C::Sniper, K::Sniper,           18000, 5, kRed,      1.25f},
};

}  // namespace

const std::vector<CatalogueEntry>& WeaponCatalogue() { return kCatalogue; }

size_t WeaponSlotCount() {
  int32_t highest = kSidearmSlot;
  for (const CatalogueEntry& e : kCatalogue) highest = std::max(highest, e.gameplayIndex);
  return static_cast<size_t>(highest) + 1;
}

int CatalogueIndexOf(const char* weaponName) {
  if (!weaponName) return -1;
  for (size_t i = 0; i < kCatalogue.size(); ++i)
    if (std::strcmp(kCatalogue[i].weaponName, weaponName) == 0) return static_cast<int>(i);
  return -1;
}

std::vector<WeaponInfo> BuildWeaponInfos() {
  std::vector<WeaponInfo> out;
  out.reserve(kCatalogue.size());
  for (size_t i = 0; i < kCatalogue.size(); ++i) {
    const CatalogueEntry& e = kCatalogue[i];
    WeaponInfo w;
    w.weaponName = e.weaponName;
    w.category = e.category;
    const WeaponVariant* v = VariantOf(e.weaponName);
    w.widthSizeImage = v ? WeaponIconWidth(*v) : 180.f;
    w.price = e.price;
    w.gameplayIndex = e.gameplayIndex;
    w.watchAdToUnlock = e.watchAdToUnlock;
    out.push_back(std::move(w));
  }
  return out;
}

kit::WeaponStats StatsOf(const CatalogueEntry& entry) {
  kit::WeaponStats s = kit::StatsFor(entry.weaponClass);
  s.damage *= entry.damageScale;
  s.blastDamage *= entry.damageScale;
  ApplyVariant(entry.weaponName, s);
  return s;
}

kit::WeaponStats SidearmStats() { return kit::StatsFor(kit::WeaponClass::Pistol); }

}  // namespace content
