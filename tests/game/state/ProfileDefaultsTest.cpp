// A new profile reads every reader default, on the real store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "game/state/ProfileKeys.h"
#include "tests/support/TestSupport.h"

namespace {

using bk::test::TempDir;

// Checks first that a key is absent, then that the read hands back the fallback it was given, so
// the listed default and the key's kind must agree.
TEST(ProfileDefaults, FreshProfileReadsEveryDefault) {
  TempDir dir;
  bk::Log log;
  log.SetEcho(false);
  bk::ProfileStore store(dir.File("profile.db"), &log);
  using ProfileKeys::Kind;
  for (const auto& k : ProfileKeys::FixedKeys()) {
    SCOPED_TRACE(k.key);
    EXPECT_FALSE(store.Find(k.key)) << "a new profile stores nothing";
    switch (k.kind) {
      // The round trip through int also checks how the default is written: "3" comes back as "3",
      // but "3.0" or an empty text would not match.
      case Kind::Int: EXPECT_EQ(std::to_string(store.GetInt(k.key, std::atoi(k.absentReadsAs.c_str()))), k.absentReadsAs); break;
      case Kind::Float: EXPECT_EQ(store.GetFloat(k.key, std::strtof(k.absentReadsAs.c_str(), nullptr)), std::strtof(k.absentReadsAs.c_str(), nullptr)); break;
      case Kind::Text: EXPECT_EQ(store.GetString(k.key, k.absentReadsAs), k.absentReadsAs); break;
    }
  }
  // The defaults the game's readers pass, as named constants.
  EXPECT_EQ(store.GetInt(CommonInfo::MEDKITS_COUNT, ProfileKeys::MEDKITS_DEFAULT), 3);
  // Same key, different fallback. Getting 0 right after a read that returned 3 shows that reading
  // does not store the fallback.
  EXPECT_EQ(store.GetInt(CommonInfo::MEDKITS_COUNT, ProfileKeys::MEDKITS_GRANT_DEFAULT), 0);
  EXPECT_EQ(store.GetInt(CommonInfo::CURRENT_WEAPON_INDEX, ProfileKeys::CURRENT_WEAPON_INDEX_DEFAULT), 27);
  EXPECT_EQ(store.GetString(CommonInfo::CURRENT_PLAYER_NAME, ProfileKeys::PLAYER_NAME_DEFAULT), "no name");
  for (const auto& key : ProfileKeys::AllQuickLevelKeys()) EXPECT_EQ(store.GetInt(key), 0) << key;
  for (const auto& key : ProfileKeys::AllStoryLevelKeys()) EXPECT_EQ(store.GetInt(key), 0) << key;
}

TEST(ProfileDefaults, WeaponKeysKeepSpaces) {
  TempDir dir;
  bk::Log log;
  log.SetEcho(false);
  const std::string path = dir.File("profile.db");
  {
    // The inner scope destroys this store before the file is opened again, so the values below
    // come from disk and not from memory.
    bk::ProfileStore store(path, &log);
    store.SetInt(ProfileKeys::WeaponOwned("Dual Pistol"), 1);
    store.SetInt(ProfileKeys::WeaponWatchAd("Dual Pistol"), 2);
  }
  bk::ProfileStore store(path, &log);
  // Literal keys pin the stored format: ownership uses the bare weapon name, and the ad counter
  // adds its suffix without a separator.
  EXPECT_EQ(store.GetInt("Dual Pistol"), 1);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store.GetInt("DualPistol", -1), -1);
  EXPECT_EQ(store.GetInt("Dual PistolwatchAdToUnlockWeapon"), 2);
}

}  // namespace
