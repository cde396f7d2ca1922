// The reward dispatch: what each category pays on the real store, the reset to Nothing, and
// the screens it calls into.
#include <limits>

#include "tests/game/ads/AdTestSupport.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using adstest::AdFixture;

// stored must list its pairs in the order the test probes the keys: coins, gems, medkits,
// grenades. The keys are compared as pointers, so a row has to use the CommonInfo constants and
// not a literal with the same text. An empty list means that none of the four keys may exist
// afterwards.
struct PayCase {
  const char* what;
  RewardCategory category;
  std::vector<std::pair<const char*, int>> stored;  // keys written and their values
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.what; }

class GiveRewardPays : public AdFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(GiveRewardPays, OnAFreshProfile) {
  const PayCase& c = GetParam();
  AdManager& m = Start();
  CommonInfo::rewardCategory = c.category;
  m.GiveReward();
  rt.Step();
  std::vector<std::pair<const char*, int>> found;
  // Find tells a key that was never written from one that holds a number, so a category that pays
  // nothing must not even store a zero.
  for (const char* key : {CommonInfo::COINS, CommonInfo::GEMS, CommonInfo::MEDKITS_COUNT, CommonInfo::GRENADE_COUNT})
    if (rt.store()->Find(key)) found.emplace_back(key, Stored(key));
  EXPECT_EQ(found, c.stored);
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing) << "reset whatever was paid";
}

// The last argument makes each what part of a test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Categories, GiveRewardPays,
    ::testing::Values(PayCase{"Coins", RewardCategory::Coins, {{CommonInfo::COINS, 1000}}},
                      PayCase{"Gems", RewardCategory::Gems, {{CommonInfo::GEMS, 150}}},
                      // 0 + 5, although the HUD shows 3 for a key never written.
                      PayCase{"Medkits", RewardCategory::Medkits, {{CommonInfo::MEDKITS_COUNT, 5}}},
                      PayCase{"Grenades", RewardCategory::Grenades, {{CommonInfo::GRENADE_COUNT, 5}}},
                      PayCase{"Nothing", RewardCategory::Nothing, {}},
                      PayCase{"SkipLevel", RewardCategory::SkipLevel, {}},
                      PayCase{"Claim", RewardCategory::Claim, {}},
                      PayCase{"SkipForDailyReward", RewardCategory::SkipForDailyReward, {}},
                      // Their screens are not open here.
                      PayCase{"ReviveWithoutHud", RewardCategory::Revive, {}},
                      PayCase{"NameChangeWithoutMenu", RewardCategory::NameChange, {}},
                      PayCase{"WeaponUnlockWithoutShop", RewardCategory::WeaponUnlock, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Payment adds to the balance: 250 + 1000 = 1250 coins and 2 + 5 = 7 medkits.
TEST_F(AdFixture, AddsToWhatIsStoredAndTwoDispatchesAfterOneRequestPayOnce) {
  AdManager& m = Start();
  rt.store()->SetInt(CommonInfo::COINS, 250);
  rt.store()->SetInt(CommonInfo::MEDKITS_COUNT, 2);
  CommonInfo::rewardCategory = RewardCategory::Coins;
  m.GiveReward();
  // The first dispatch has already set the category back to Nothing, so this one finds nothing to
  // pay. Without that reset the coins would read 2250.
  m.GiveReward();
  EXPECT_EQ(Stored(CommonInfo::COINS), 1250);
  CommonInfo::rewardCategory = RewardCategory::Medkits;
  m.GiveReward();
  EXPECT_EQ(Stored(CommonInfo::MEDKITS_COUNT), 7);
}

// The balance starts 10 below the 32-bit maximum, so adding 1000 would overshoot by 990. The sum
// has to stop at 2147483647 instead of turning negative.
TEST_F(AdFixture, ABalanceAtTheTopOfTheRangeDoesNotWrap) {
  AdManager& m = Start();
  rt.store()->SetInt(CommonInfo::COINS, std::numeric_limits<int32_t>::max() - 10);
  CommonInfo::rewardCategory = RewardCategory::Coins;
  m.GiveReward();
  EXPECT_EQ(Stored(CommonInfo::COINS), std::numeric_limits<int32_t>::max());
}

}  // namespace

namespace {

// The real service next to the HUD scene (the HUD fixture's stand-in pays for real).
class ReviveDispatch : public hudtest::HudFixture {};

TEST_F(ReviveDispatch, AReviveRewardWithTheHudOpenHealsNinetyAndResumesTime) {
  Load();
  AddAds();
  hud().Restart();
  rt.Step();
  Hurt(90);
  // These two checks stop the test if the panel never opened, since a running clock and a closed
  // panel would otherwise look like a successful revive.
  ASSERT_TRUE(Active("revivePanel"));
  ASSERT_EQ(rt.time.timeScale, 0.f);
  Tap("ReviveButtonClick");
  ASSERT_EQ(CommonInfo::rewardCategory, RewardCategory::Revive);
  // The tap only recorded the category; the payout is dispatched by hand here, in place of a
  // finished video.
  ads->GiveReward();
  EXPECT_EQ(player().health, 100.f);
  EXPECT_EQ(rt.time.timeScale, 1.f);
  EXPECT_FALSE(Active("revivePanel"));
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);
}

}  // namespace
