// The weapon catalogue: the shop's names spelled as the profile keys use them, one slot per
// weapon that never moves with its row, and the category layout the shop's buttons rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/WeaponCatalogue.h"

namespace {

// The names as stored profiles spell them (owned flags and watch-ad counters use them as keys).
const std::set<std::string> kShopNames = {
    "Dual Pistol",   "Pulser",         "smg3",          "CQ16",          "mp5_Gauss",
    "Vector_NavyBlue", "mp5SD_AcidWash", "smg",         "mp5SD_Agent",   "Vector_Rugged",
    "mp5SD_Dessert", "mp5_Gauss 2",    "shotgun",       "slugger",       "Spas",
    "blaster",       "Crossbow",       "Scarl_Neon",    "QK",            "PDR",
    "M64",           "Scarl",          "M4A1_hero",     "Flamer",        "carbine",
    "AK",            "Scarl_Militry",  "akHero",        "RPG",           "BFG",
    "AWP_Dream",     "AMRifle",        "AWP_Containment", "AWP_Wildfire", "sniper",
    "AWP_Gunir",     "AWP_V",          "AWP_Dragon"};

TEST(WeaponCatalogue, NamesAreTheShopsThirtyEightExactlyOnce) {
  const auto& catalogue = content::WeaponCatalogue();
  ASSERT_EQ(kShopNames.size(), 38u);
  ASSERT_EQ(catalogue.size(), 38u);
  std::set<std::string> seen;
  for (const auto& e : catalogue) {
    EXPECT_TRUE(kShopNames.count(e.weaponName)) << "\"" << e.weaponName << "\" is not a shop name";
    EXPECT_TRUE(seen.insert(e.weaponName).second) << "\"" << e.weaponName << "\" twice";
  }
}

TEST(WeaponCatalogue, SlotsAreUniqueAndLeaveZeroToTheSidearm) {
  const auto& catalogue = content::WeaponCatalogue();
  std::set<int32_t> slots;
  for (const auto& e : catalogue) {
    SCOPED_TRACE(e.weaponName);
    EXPECT_NE(e.gameplayIndex, content::kSidearmSlot);
    EXPECT_GT(e.gameplayIndex, 0);
    EXPECT_LT(static_cast<size_t>(e.gameplayIndex), content::WeaponSlotCount());
    EXPECT_TRUE(slots.insert(e.gameplayIndex).second) << "slot " << e.gameplayIndex << " twice";
  }
  // The default a fresh profile takes into levels is the AK, and the shop's records carry the
  // rows' slots, not their positions.
  const int ak = content::CatalogueIndexOf("AK");
  ASSERT_GE(ak, 0);
  EXPECT_EQ(catalogue[static_cast<size_t>(ak)].gameplayIndex, content::kDefaultWeaponSlot);
  EXPECT_EQ(content::kDefaultWeaponSlot, 27);
  const auto infos = content::BuildWeaponInfos();
  ASSERT_EQ(infos.size(), catalogue.size());
  for (size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(infos[i].gameplayIndex, catalogue[i].gameplayIndex);
}

TEST(WeaponCatalogue, CategoriesSitInTheShopsIndexRanges) {
  struct Range {
    WeaponCategory category;
    size_t first, last;
  };
  const Range ranges[] = {{WeaponCategory::Pistol, 0, 1}, {WeaponCategory::SMG, 2, 12}, {WeaponCategory::AR, 13, 26},
                          {WeaponCategory::HMG, 27, 28},  {WeaponCategory::Sniper, 29, 37}};
  const auto& catalogue = content::WeaponCatalogue();
  ASSERT_EQ(catalogue.size(), 38u);
  for (const Range& r : ranges)
    for (size_t i = r.first; i <= r.last; ++i)
      EXPECT_EQ(catalogue[i].category, r.category) << "index " << i << " (" << catalogue[i].weaponName << ")";
}

// What a player reads is a name, one per weapon: never a key's underscores or lower-case
// stems, and the shop's records carry it beside the key.
TEST(WeaponCatalogue, EveryWeaponHasItsOwnShownName) {
  const auto& catalogue = content::WeaponCatalogue();
  const auto infos = content::BuildWeaponInfos();
  std::set<std::string> shown;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const std::string name = catalogue[i].displayName ? catalogue[i].displayName : "";
    SCOPED_TRACE(catalogue[i].weaponName);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.find('_'), std::string::npos);
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    EXPECT_TRUE(shown.insert(name).second) << "\"" << name << "\" twice";
    EXPECT_EQ(infos[i].ShownName(), name);
    EXPECT_EQ(infos[i].weaponName, catalogue[i].weaponName) << "the key stays the key";
  }
  EXPECT_EQ(catalogue[static_cast<size_t>(content::CatalogueIndexOf("mp5SD_AcidWash"))].displayName,
            std::string("MP5 SD \u00B7 Acid Wash"));
}

}  // namespace
