// Shared state defaults and enumeration values. The profile keys are guarded by the saved
// profiles of earlier builds (SavedProfileTest.cpp).
#include <gtest/gtest.h>

#include <string>

#include "game/state/CommonInfo.h"

namespace {

// The fields are static and shared by every test in the process, so the reset has to come before
// any check.
TEST(CommonInfo, ProcessStartDefaults) {
  CommonInfo::ResetToProcessDefaults();
  EXPECT_EQ(CommonInfo::levelToLoad, 0);
  EXPECT_EQ(CommonInfo::levelToUnlock, 0);
  EXPECT_TRUE(CommonInfo::levelUnlockString.empty());
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);
  EXPECT_EQ(CommonInfo::tDM, TDM::FreeForAll);
  EXPECT_FALSE(CommonInfo::autoShoot);
  EXPECT_EQ(CommonInfo::weapons, nullptr);
  // A null pointer has a text too, "none"; only an unknown name yields no value, as with the
  // lower-case l below.
  EXPECT_EQ(*CommonInfo::FieldText("weapons"), "none");
  EXPECT_EQ(*CommonInfo::FieldText("tDM"), "FreeForAll");
  EXPECT_FALSE(CommonInfo::FieldText("levelToload")) << "field names are exact";
  for (const auto& f : CommonInfo::FieldNames()) EXPECT_TRUE(CommonInfo::FieldText(f)) << f;
}

// Pins the numbers behind the names. An enumerator inserted in the middle shifts all implicit
// values after it: one placed before Revive would make it 7.
TEST(CommonInfo, EnumerationValues) {
  EXPECT_EQ(static_cast<int>(RewardCategory::Nothing), 0);
  EXPECT_EQ(static_cast<int>(RewardCategory::Revive), 6);
  EXPECT_EQ(static_cast<int>(RewardCategory::WeaponUnlock), 10);
  EXPECT_EQ(static_cast<int>(WeaponCategory::Sniper), 4);
  EXPECT_EQ(static_cast<int>(PickUPCategory::Weapon), 2);
  EXPECT_EQ(static_cast<int>(TDM::TeamDeathMatch), 2);
  EXPECT_STREQ(ToString(RewardCategory::SkipForDailyReward), "SkipForDailyReward");
}

}  // namespace
