// A profile saved by an earlier build must still read as the player left it. The fixture in
// tests/fixtures/ was written once, with every key the game stores, and is never rewritten
// for a change of the game: a key renamed, retyped or dropped in the code orphans that value
// in every player's save, and fails here.
//
// To add keys the game has begun to store, write a new fixture beside the old ones (the old
// ones stay: saves of those builds are still out there):
//   BK_WRITE_PROFILE_FIXTURE=tests/fixtures/saved_profile_NEW.db build/tests/game_tests
//     --gtest_filter=SavedProfile.DISABLED_WriteFixture --gtest_also_run_disabled_tests
// (one command line; fixtures sort by name, the newest last).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "content/HudControlLayout.h"
#include "content/WeaponCatalogue.h"
#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "game/state/ProfileKeys.h"
#include "services/daily_rewards/DailyRewards.h"
#include "tests/support/TestSupport.h"

namespace {

using Kind = bk::StoreValue::Kind;

// Every key the game stores today, with the kind its readers and writers use.
std::map<std::string, Kind> GameKeys() {
  std::map<std::string, Kind> keys;
  for (const auto& k : ProfileKeys::FixedKeys())
    keys[k.key] = k.kind == ProfileKeys::Kind::Int ? Kind::Int : k.kind == ProfileKeys::Kind::Float ? Kind::Float : Kind::Text;
  for (const auto& w : content::WeaponCatalogue()) {
    keys[ProfileKeys::WeaponOwned(w.weaponName)] = Kind::Int;
    keys[ProfileKeys::WeaponWatchAd(w.weaponName)] = Kind::Int;
  }
  for (const auto& k : ProfileKeys::AllStoryLevelKeys()) keys[k] = Kind::Int;
  for (const auto& k : ProfileKeys::AllQuickLevelKeys()) keys[k] = Kind::Int;
  for (const auto& c : content::HudControlLayouts())
    for (const char* suffix : {ProfileKeys::LAYOUT_SIZE, ProfileKeys::LAYOUT_TRANS, ProfileKeys::LAYOUT_X, ProfileKeys::LAYOUT_Y})
      keys[ProfileKeys::Layout(c.name, suffix)] = Kind::Float;
  keys[services::DailyRewards::LAST_REWARD] = Kind::Int;
  keys[services::DailyRewards::LAST_REWARD_TIME] = Kind::Text;
  keys[services::DailyRewards::DEBUG_TIME] = Kind::Int;
  return keys;
}

const char* KindName(Kind k) { return k == Kind::Int ? "int" : k == Kind::Float ? "float" : "text"; }

std::filesystem::path FixturesDir() { return BK_FIXTURES_DIR; }

// Each saved profile opens as the game opens a player's: a copy, so the fixture stays as written.
TEST(SavedProfile, EveryKeyOfAnEarlierBuildIsStillAKeyTheGameReadsWithItsKind) {
  std::vector<std::filesystem::path> fixtures;
  for (const auto& e : std::filesystem::directory_iterator(FixturesDir()))
    if (e.path().extension() == ".db") fixtures.push_back(e.path());
  ASSERT_FALSE(fixtures.empty()) << "no saved profile in " << FixturesDir();
  const auto game = GameKeys();
  for (const auto& fixture : fixtures) {
    SCOPED_TRACE(fixture.filename().string());
    bk::test::TempDir dir;
    std::filesystem::copy_file(fixture, dir.File("profile.db"));
    bk::Log log;
    log.SetEcho(false);
    bk::ProfileStore store(dir.File("profile.db"), &log);
    ASSERT_TRUE(store.Persistent());
    const auto saved = store.Keys();
    ASSERT_GT(saved.size(), 100u) << "the file did not open as a saved profile";
    for (const std::string& key : saved) {
      auto it = game.find(key);
      auto value = store.Find(key);
      ASSERT_TRUE(value);
      if (it == game.end()) {
        ADD_FAILURE() << "saved key \"" << key << "\" (" << KindName(value->kind)
                      << ") is no longer read by the game: players' saves would lose it";
        continue;
      }
      EXPECT_EQ(KindName(value->kind), std::string(KindName(it->second)))
          << "saved key \"" << key << "\" is read as another kind now";
    }
  }
}

// The newest fixture holds every key the game stores today, so each is under guard.
TEST(SavedProfile, TheNewestFixtureHoldsEveryKeyTheGameStores) {
  std::filesystem::path newest;
  for (const auto& e : std::filesystem::directory_iterator(FixturesDir()))
    if (e.path().extension() == ".db" && e.path() > newest) newest = e.path();
  ASSERT_FALSE(newest.empty());
  bk::test::TempDir dir;
  std::filesystem::copy_file(newest, dir.File("profile.db"));
  bk::Log log;
  log.SetEcho(false);
  bk::ProfileStore store(dir.File("profile.db"), &log);
  for (const auto& [key, kind] : GameKeys())
    EXPECT_TRUE(store.Find(key)) << "the game stores \"" << key << "\" (" << KindName(kind)
                                 << "), which no saved profile holds: write a new fixture (see the top of this file)";
}

// Writes a fixture from today's keys, with values a player could have left: none is what a
// reader takes for an absent key, so a value that is not found cannot pass for one that is.
TEST(SavedProfile, DISABLED_WriteFixture) {
  const char* path = std::getenv("BK_WRITE_PROFILE_FIXTURE");
  if (!path) GTEST_SKIP() << "set BK_WRITE_PROFILE_FIXTURE to the file to write";
  ASSERT_FALSE(std::filesystem::exists(path)) << "a written fixture is never replaced";
  const std::map<std::string, std::string> chosen = {
      {CommonInfo::COINS, "1234"}, {CommonInfo::GEMS, "56"}, {CommonInfo::MEDKITS_COUNT, "7"},
      {CommonInfo::GRENADE_COUNT, "4"}, {CommonInfo::VOL, "0.75"}, {CommonInfo::SENSITIVITY, "4.5"},
      {CommonInfo::AUTO_SHOOT, "1"}, {CommonInfo::CURRENT_PLAYER_AVATAR, "5"},
      {CommonInfo::CURRENT_PLAYER_NAME, "Saved Player"}, {CommonInfo::TIMES_NAME_CHANGED, "2"},
      {CommonInfo::CURRENT_SELECTED_WEAPONS, "13"}, {CommonInfo::CURRENT_WEAPON_INDEX, "14"},
      {services::DailyRewards::LAST_REWARD, "3"},
      {services::DailyRewards::LAST_REWARD_TIME, "2027-01-04T10:00:00.000000000+00:00"},
      {services::DailyRewards::DEBUG_TIME, "0"},
  };
  std::set<std::string> owned, watch, levels;
  for (const auto& w : content::WeaponCatalogue()) {
    owned.insert(ProfileKeys::WeaponOwned(w.weaponName));
    watch.insert(ProfileKeys::WeaponWatchAd(w.weaponName));
  }
  for (const auto& k : ProfileKeys::AllStoryLevelKeys()) levels.insert(k);
  for (const auto& k : ProfileKeys::AllQuickLevelKeys()) levels.insert(k);
  std::map<std::string, float> layout;
  for (const auto& c : content::HudControlLayouts()) {
    layout[ProfileKeys::Layout(c.name, ProfileKeys::LAYOUT_SIZE)] = 1.25f;
    layout[ProfileKeys::Layout(c.name, ProfileKeys::LAYOUT_TRANS)] = 0.6f;
    layout[ProfileKeys::Layout(c.name, ProfileKeys::LAYOUT_X)] = c.pos.x + 12.f;
    layout[ProfileKeys::Layout(c.name, ProfileKeys::LAYOUT_Y)] = c.pos.y - 8.f;
  }
  bk::Log log;
  bk::ProfileStore store(path, &log);
  for (const auto& [key, kind] : GameKeys()) {
    std::string value;
    if (auto it = chosen.find(key); it != chosen.end()) value = it->second;
    else if (owned.count(key)) value = "1";  // owned
    else if (watch.count(key)) value = "2";  // videos still needed (kept once owned)
    else if (levels.count(key)) value = "3";  // level reached
    else if (auto l = layout.find(key); l != layout.end()) value = std::to_string(l->second);
    ASSERT_FALSE(value.empty()) << "no value chosen for \"" << key << "\"";
    switch (kind) {
      case Kind::Int: store.SetInt(key, std::stoi(value)); break;
      case Kind::Float: store.SetFloat(key, std::stof(value)); break;
      case Kind::Text: store.SetString(key, value); break;
    }
  }
  store.Flush();
}

}  // namespace
