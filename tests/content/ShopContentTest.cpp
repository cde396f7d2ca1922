// The shop's content: weapons of a class handle differently and
// look different, prices climb from free starters to expensive ones, and the level sheets'
// loot box and pickup cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "content/LevelMap.h"
#include "content/WeaponCatalogue.h"
#include "content/WeaponVariants.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Sprite.h"

namespace {

using content::WeaponCatalogue;

// Rows are grouped by weaponClass and each unordered pair inside a class is compared once, since b
// starts at a + 1. A class with a single weapon forms no pair, so nothing about it is checked
// here.
TEST(ShopContent, WeaponsOfAClassDifferInHandlingAndInLooks) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  std::map<kit::WeaponClass, std::vector<size_t>> byClass;
  const auto& rows = WeaponCatalogue();
  for (size_t i = 0; i < rows.size(); ++i) byClass[rows[i].weaponClass].push_back(i);
  for (auto& [cls, members] : byClass) {
    for (size_t a = 0; a < members.size(); ++a)
      for (size_t b = a + 1; b < members.size(); ++b) {
        const auto& x = rows[members[a]];
        const auto& y = rows[members[b]];
        SCOPED_TRACE(std::string(x.weaponName) + " / " + y.weaponName);
        const kit::WeaponStats sx = content::StatsOf(x), sy = content::StatsOf(y);
        // More than a damage factor: at least one of rate, magazine, reload, spread or range.
        const bool handles = sx.fireRate != sy.fireRate || sx.magazineSize != sy.magazineSize ||
                             sx.reloadTime != sy.reloadTime || sx.hipSpread != sy.hipSpread || sx.range != sy.range;
        EXPECT_TRUE(handles);
        bk::SpriteLibrary& lib = rt.Service<bk::SpriteLibrary>();
        const bk::SpriteId ix = content::WeaponIcon(rt, x), iy = content::WeaponIcon(rt, y);
        // A missing sprite ends the whole test, because the pixel checks below need both; the
        // EXPECT checks let the remaining pairs run, so one run can report several clashes.
        ASSERT_TRUE(lib.Get(ix) && lib.Get(iy));
        EXPECT_FALSE(lib.Pixels(ix).empty());
        EXPECT_NE(lib.Pixels(ix), lib.Pixels(iy)) << "two icons of one class look the same";
      }
  }
}

TEST(ShopContent, PricesClimbFromFreeStartersToExpensiveTopWeaponsAndVideosStayWithinFive) {
  const auto& rows = WeaponCatalogue();
  std::vector<int32_t> prices;
  int free = 0;
  for (const auto& r : rows) {
    EXPECT_GE(r.watchAdToUnlock, 0) << r.weaponName;
    EXPECT_LE(r.watchAdToUnlock, 5) << r.weaponName;
    // A price of zero or below counts as free.
    if (r.price <= 0) ++free;
    prices.push_back(r.price);
  }
  // Both the median and the top price are read by position, so the order matters. With 38 rows the
  // median index is 19, the upper of the two middle prices.
  std::sort(prices.begin(), prices.end());
  EXPECT_GE(free, 2) << "a pistol and a rifle to start with";
  EXPECT_LE(free, 3);
  // A win pays about 200 coins before head shots: most weapons a few to a few dozen wins away.
  const int32_t median = prices[prices.size() / 2];
  // At 200 coins a win, the median must lie between 600 and 8000 coins, and the dearest weapon
  // must cost at least 15000.
  EXPECT_GE(median, 3 * 200);
  EXPECT_LE(median, 40 * 200);
  EXPECT_GE(prices.back(), 75 * 200) << "the best weapon is a long-term goal";
}

TEST(ShopContent, SheetCellsPlaceLootBoxesAndPickupsWithTheirWeaponSlots) {
  std::string err;
  auto m = content::ParseLevelMap("pickup 12 30\ngrid\n#####\n#GL$#\n#+*$#\n#.S$#\n#####\nend\n", &err);
  ASSERT_TRUE(m) << err;
  std::string codes;
  for (auto& p : m->pickups) codes += p.code;
  // Pins down both the order, row by row from the top and left to right, and that the #, G, S and
  // . cells yield no pickup.
  EXPECT_EQ(codes, "L$+*$$");
  // The $ cells in reading order take the listed slots; the last one repeats.
  EXPECT_EQ(m->PickupWeapon(0), 12);
  // The index counts $ cells alone, from 0: the first $ is the second pickup on the sheet yet
  // takes slot 12.
  EXPECT_EQ(m->PickupWeapon(1), 30);
  EXPECT_EQ(m->PickupWeapon(2), 30);
  auto plain = content::ParseLevelMap("grid\nSG$\nend\n", &err);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->PickupWeapon(0), content::LevelMap::kDefaultPickupWeapon);
  // In turn: no slot at all, a word after a valid slot, and a negative slot.
  for (const char* bad : {"pickup\ngrid\nSG\nend\n", "pickup 3 x\ngrid\nSG\nend\n", "pickup -2\ngrid\nSG\nend\n"}) {
    EXPECT_FALSE(content::ParseLevelMap(bad, &err)) << bad;
    EXPECT_NE(err.find("pickup needs"), std::string::npos) << err;
  }
}

TEST(ShopContent, EveryChapterAndQuickLevelHasALootBoxAndEachKindOfPickupWithASlotTheShopSells) {
  std::set<int> slots;
  for (const auto& r : WeaponCatalogue()) slots.insert(r.gameplayIndex);
  std::vector<std::pair<std::string, content::SheetKind>> sheets;
  for (auto& [file, text] : content::StoryMapSources()) sheets.push_back({text, content::SheetKind::Chapter});
  for (auto& [file, text] : content::QuickMapSources()) sheets.push_back({text, content::SheetKind::QuickMatch});
  // Without this floor, empty source lists would skip the loop and pass.
  ASSERT_GE(sheets.size(), 20u);
  for (size_t n = 0; n < sheets.size(); ++n) {
    // The number counts from 0 through the joined list, chapters first, then quick maps.
    SCOPED_TRACE("sheet " + std::to_string(n));
    std::string err;
    auto m = content::ParseLevelMap(sheets[n].first, &err, sheets[n].second);
    ASSERT_TRUE(m) << err;
    std::string codes;
    for (auto& p : m->pickups) codes += p.code;
    for (char c : std::string("L+*$")) EXPECT_NE(codes.find(c), std::string::npos) << "no '" << c << "'";
    // An index past the listed slots gives the last one again, and a sheet that lists none falls
    // back to the default slot, which must then be on sale too.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(slots.count(m->PickupWeapon(i))) << m->PickupWeapon(i);
  }
}

}  // namespace
