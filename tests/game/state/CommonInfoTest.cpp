// Shared state defaults, text constants, enumeration values and composite profile keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/state/CommonInfo.h"
#include "game/state/ProfileKeys.h"

namespace {

// Pins the shared state's starting values and the exact texts and numbers that other code and
// saved profiles depend on. The first test resets the static fields and reads them both directly
// and by name. The others compare text constants, enumeration values and the profile keys joined
// from those constants with literals written out here. A changed constant therefore fails here,
// even where the code using it would still compile.
TEST(CommonInfo, ProcessStartDefaults) {
  CommonInfo::ResetToProcessDefaults();
  EXPECT_EQ(CommonInfo::levelToLoad, 0);
  EXPECT_EQ(CommonInfo::levelToUnlock, 0);
  EXPECT_TRUE(CommonInfo::levelUnlockString.empty());
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);
  EXPECT_EQ(CommonInfo::tDM, TDM::FreeForAll);
  EXPECT_FALSE(CommonInfo::autoShoot);
  EXPECT_EQ(CommonInfo::weapons, nullptr);
  // A null weapons pointer has a text of its own, so reading the field by name still gives a
  // result.
  EXPECT_EQ(*CommonInfo::FieldText("weapons"), "none");
  EXPECT_EQ(*CommonInfo::FieldText("tDM"), "FreeForAll");
  // The name differs from levelToLoad only in the case of one letter and must give no text.
  EXPECT_FALSE(CommonInfo::FieldText("levelToload")) << "field names are exact";
  // This keeps the list of names and the lookup in step: a name that is listed but has no text
  // fails here.
  for (const auto& f : CommonInfo::FieldNames()) EXPECT_TRUE(CommonInfo::FieldText(f)) << f;
}

TEST(CommonInfo, ConstantsHaveTheirExactTexts) {
  // Several of these texts are profile keys. Changing one makes existing profiles read as if the
  // value had never been stored, so the texts must stay as they are, unusual spellings included.
  const std::pair<const char*, const char*> table[] = {
      {CommonInfo::COINS, "Coins"},
      {CommonInfo::GEMS, "Gems"},
      {CommonInfo::VOL, "vol"},
      {CommonInfo::SENSITIVITY, "sensitivity"},
      {CommonInfo::AUTO_SHOOT, "autoShoot"},
      {CommonInfo::MEDKITS_COUNT, "Medkits"},
      {CommonInfo::GRENADE_COUNT, "Grenade"},
      {CommonInfo::CURRENT_PLAYER_AVATAR, "playerAvatar"},
      {CommonInfo::CURRENT_PLAYER_NAME, "playerName"},
      {CommonInfo::WATCH_AD_TO_UNLOCK, "watchAdToUnlockWeapon"},
      {CommonInfo::CURRENT_WEAPON_INDEX, "currentWeaponIndex"},
      {CommonInfo::TIMES_NAME_CHANGED, "timesNameChanged"},
      {CommonInfo::CURRENT_SELECTED_WEAPONS, "currentSelectedWeapon"},
      {CommonInfo::ZOMBIE_MODE, "zombieMode"},
      {CommonInfo::QUICK_MODE, "quickMode"},
      {CommonInfo::SINGLE_PLAYER, "singlePlayer"},
      {CommonInfo::MULTI_PLAYER, "multiPlayer"},
      {CommonInfo::NORMAL_MODE, "normal"},
      {CommonInfo::TIMER_MODE, "timerMode"},
      {CommonInfo::BOMB_MODE, "bomb"},
      {CommonInfo::STORY_LEVEL_REACED, "SModeSlevelReached"},
      {CommonInfo::QUICK_LEVEL_REACED, "QmodelevelReached"},
  };
  // EXPECT_STREQ compares the characters; comparing the pointers would say nothing about the text.
  for (auto [constant, text] : table) EXPECT_STREQ(constant, text);
}

// Checking a later member also guards those before it: a member inserted ahead of Revive without
// an explicit value would move it from 6 to 7.
TEST(CommonInfo, EnumerationValues) {
  EXPECT_EQ(static_cast<int>(RewardCategory::Nothing), 0);
  EXPECT_EQ(static_cast<int>(RewardCategory::Revive), 6);
  EXPECT_EQ(static_cast<int>(RewardCategory::WeaponUnlock), 10);
  EXPECT_EQ(static_cast<int>(WeaponCategory::Sniper), 4);
  EXPECT_EQ(static_cast<int>(PickUPCategory::Weapon), 2);
  EXPECT_EQ(static_cast<int>(TDM::TeamDeathMatch), 2);
  EXPECT_STREQ(ToString(RewardCategory::SkipForDailyReward), "SkipForDailyReward");
}

// The parts are joined without a separator and with their spaces kept, so the order of the
// arguments decides the key.
TEST(ProfileKeys, CompositeKeysArePlainConcatenations) {
  EXPECT_EQ(ProfileKeys::WeaponOwned("Dual Pistol"), "Dual Pistol");
  EXPECT_EQ(ProfileKeys::WeaponWatchAd("Dual Pistol"), "Dual PistolwatchAdToUnlockWeapon");
  EXPECT_EQ(ProfileKeys::StoryLevelReached(CommonInfo::MULTI_PLAYER), "SModeSlevelReachedmultiPlayer");
  EXPECT_EQ(ProfileKeys::QuickLevelReached(CommonInfo::SINGLE_PLAYER, CommonInfo::ZOMBIE_MODE, CommonInfo::BOMB_MODE),
            "QmodelevelReachedsinglePlayerzombieModebomb");
  EXPECT_EQ(ProfileKeys::Layout("fireButton", ProfileKeys::LAYOUT_TRANS), "fireButtonTrans");

  const auto quick = ProfileKeys::AllQuickLevelKeys();
  // The set drops duplicates, so two mode combinations that shared a key would bring the count
  // below 12.
  EXPECT_EQ(std::set<std::string>(quick.begin(), quick.end()).size(), 12u);
  const auto story = ProfileKeys::AllStoryLevelKeys();
  // Comparing vectors also fixes the order, single player before multiplayer.
  EXPECT_EQ(story, (std::vector<std::string>{"SModeSlevelReachedsinglePlayer", "SModeSlevelReachedmultiPlayer"}));
}

}  // namespace
