// How a level ends: the lose and win sequences with their waits in game time, the reward
// and the level unlock, what a second outcome does, leaving or reloading the level, the
// team-mode counters and gun game, the head-shot banner and the timer text.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/StoryModeManager.h"
#include "game/modes/TDMManager.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using hudtest::HudFixture;

// The store key under which these tests keep the highest level reached.
constexpr const char* kStoryKey = "SModeSlevelReachedsinglePlayer";

// A missing text gives -1, which lies below every reward range checked here, so the test fails on
// the range and not on a null handle.
int NumberIn(const bk::Handle<bk::Text>& t) { return t ? std::stoi(t->text) : -1; }

// A team mode played in the HUD's scene: the mode counts and decides, the HUD shows.
TDMManager& TeamMode(bk::Runtime& rt, kit::PlayerController& player, TDM mode, int target) {
  TDMManager* m = nullptr;
  {
    // The fields are filled in while the build scope is open, so the start that runs in the Step
    // below already finds the mode, the target and the player.
    bk::Runtime::BuildScope scope(rt);
    m = rt.CreateObject("TDMManager")->AddComponent<TDMManager>();
    m->isTesting = true;
    m->tDM = mode;
    m->numberOfEnemiesToKill = target;
    m->player = &player.gameObject().transform();
  }
  rt.Step();  // its start announces the match
  return *m;
}

// An empty list counts as not hidden. Otherwise a HUD with nothing to hide would pass without
// proving anything.
bool AllHidden(UiManager& hud) {
  for (const auto& o : hud.objectsToHideWhenWinOrLose)
    if (o->activeSelf()) return false;
  return !hud.objectsToHideWhenWinOrLose.empty();
}

TEST_F(HudFixture, DeathLosesAndTheLosePanelFollowsOneSecondOfGameTimeLater) {
  Load();
  // No rewarded video is ready, which keeps the revive offer out of the way of the death. The
  // service is added after the first load, so the Restart below is what gives a HUD that knows it
  // from its start.
  AddAds()->rewardReady = false;
  hud().Restart();
  rt.Step();
  // Drops the calls recorded while the scene was loading, so the list below holds only what the
  // loss asked for.
  ads->calls.clear();
  Hurt(150);  // the kit's death hook calls GameOver
  ASSERT_TRUE(hud().matchDecided());
  EXPECT_FALSE(hud().weaponsObject->activeSelf());
  EXPECT_FALSE(hud().canEnemyAttack);
  EXPECT_TRUE(AllHidden(hud()));
  // Hurt has already run one frame, so 57 frames have passed here. The seven after the checks make
  // 64, about 1.07 s.
  Run(56);  // 0.95 s after the death
  EXPECT_FALSE(Active("gameLosePanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
  Run(7);
  EXPECT_TRUE(Active("gameLosePanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowIntertitial", "ShowPanelBanner"}));

  // The panel waits at time scale 0 until a scene loads; the next HUD restores 1.
  Run(120);
  EXPECT_EQ(rt.time.timeScale, 0.f);
  // Both counters are set to non-zero values so that the zeros below can only come from the
  // restart.
  CommonInfo::enemiesAlive = 4;
  CommonInfo::bombsToDiffuse = 2;
  // Under returns the first match it meets, so the search starts at the lose panel to press that
  // panel's own button.
  Tap(Under("Restart", Under("gameLosePanel")));
  EXPECT_TRUE(Active("loadingPanel"));
  EXPECT_EQ(CommonInfo::enemiesAlive, 0);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0);
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), content::kHudRangeScene);
  EXPECT_FALSE(hud().matchDecided()) << "a fresh HUD";
  EXPECT_FALSE(Active("gameLosePanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
}

TEST_F(HudFixture, FrozenTimeHoldsTheLosingWait) {
  Load();
  // Here 30 frames of the wait pass before the freeze. The 300 frozen frames must add nothing, so
  // 28 more make 58 (0.97 s) and the last 5 make 63 (1.05 s).
  hud().GameOver();
  Run(30);
  hud().StopTime();
  Run(300);
  EXPECT_FALSE(Active("gameLosePanel"));
  hud().ResumeTime();
  Run(28);
  EXPECT_FALSE(Active("gameLosePanel"));
  Run(5);
  EXPECT_TRUE(Active("gameLosePanel"));
}

TEST_F(HudFixture, WinPaysTheRollPlusTheHeadShotBonusUnlocksAndShowsThePanelTwoSecondsLater) {
  CommonInfo::levelUnlockString = kStoryKey;
  CommonInfo::levelToLoad = 3;
  CommonInfo::levelToUnlock = 4;
  store().SetInt(kStoryKey, 2);
  store().SetInt(CommonInfo::COINS, 1000);
  Load();
  AddAds()->rewardReady = false;
  hud().Restart();
  rt.Step();
  ads->calls.clear();
  // Two head shots are worth 500 together, paid on top of the rolled coins.
  hud().HeadShot();
  hud().HeadShot();
  hud().GameWin();

  // The roll is random, so the amounts are read back from the panel's texts and the store is
  // checked against them. A roll of 180, for example, must leave 1000 + 180 + 500 = 1680 coins.
  const int coins = NumberIn(hud().coinsRewardText);
  const int gems = NumberIn(hud().gemsRewardText);
  EXPECT_GE(coins, 100);
  EXPECT_LE(coins, 300);
  EXPECT_GE(gems, 1);
  EXPECT_LE(gems, 5);
  EXPECT_EQ(hud().headShotRewardText->text, "500");
  EXPECT_EQ(store().GetInt(CommonInfo::COINS), 1000 + coins + 500);
  EXPECT_EQ(store().GetInt(CommonInfo::GEMS), gems);
  // The stored level goes from 2 straight to levelToUnlock, not up by one.
  EXPECT_EQ(store().GetInt(kStoryKey), 4);
  EXPECT_TRUE(AllHidden(hud()));
  EXPECT_FALSE(hud().canEnemyAttack);
  EXPECT_TRUE(hud().weaponsObject->activeSelf()) << "the weapon view stays at a win";

  // The checks stand on both sides of the two seconds: 114 frames are 1.9 s, and nine more make
  // 123, or 2.05 s. The ads must not be asked for before the panel shows.
  Run(114);  // 1.9 s
  EXPECT_FALSE(Active("gameWinPanel"));
  EXPECT_TRUE(ads->calls.empty());
  Run(9);
  EXPECT_TRUE(Active("gameWinPanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowIntertitial", "ShowPanelBanner"}));
}

// Balances near the top of the 32-bit range stop there instead of wrapping negative.
TEST_F(HudFixture, AWinOnAHugeBalanceStopsAtTheLargestCount) {
  // Coins have room for 47 more and gems for exactly 1, so the coin roll of 134 alone would pass
  // the limit, as would any gem roll above 1.
  store().SetInt(CommonInfo::COINS, 2147483600);
  store().SetInt(CommonInfo::GEMS, 2147483646);
  Load();
  // Equal bounds leave the roll a single possible value, so the text can be compared exactly.
  hud().minCoinsValue = hud().maxCoinsValue = 134;
  // One head shot is already worth the largest 32-bit value. The second makes the bonus itself
  // overflow unless it is capped before it is added to the balance.
  hud().headShotRewardAMT = 2147483647;
  hud().HeadShot();
  hud().HeadShot();
  hud().GameWin();
  EXPECT_EQ(hud().coinsRewardText->text, "134");
  EXPECT_EQ(hud().headShotRewardText->text, "2147483647");
  EXPECT_EQ(store().GetInt(CommonInfo::COINS), 2147483647);
  EXPECT_EQ(store().GetInt(CommonInfo::GEMS), 2147483647);
}

TEST_F(HudFixture, TheFirstOutcomeDecidesLaterWinsAndLossesDoNothing) {
  CommonInfo::levelUnlockString = kStoryKey;
  CommonInfo::levelToUnlock = 1;
  Load();
  TDMManager& team = TeamMode(rt, player(), TDM::TeamDeathMatch, 1);
  // The target is 1, so this first kill wins the match and pays the reward.
  team.EnemyKill();
  const int paid = store().GetInt(CommonInfo::COINS);
  Run(30);
  // Another enemy falls, the friendly target is reached, the player walks into the goal again.
  team.EnemyKill();
  // With a target of 1 this friendly death would lose the match if it were still open.
  team.FrindlyKill();
  MatchMode::WinCurrent(rt);
  MatchMode::LoseCurrent(rt);
  EXPECT_EQ(team.outcome(), MatchMode::Outcome::Won);
  // And the HUD shows one outcome even when told twice.
  hud().GameWin();
  hud().GameOver();
  EXPECT_EQ(store().GetInt(CommonInfo::COINS), paid) << "paid once";
  EXPECT_TRUE(hud().weaponsObject->activeSelf()) << "no flip to lost";
  // Together with the 30 frames above this makes 130, about 2.17 s after the win, so the win panel
  // is due and a losing panel would have shown long before.
  Run(100);
  EXPECT_TRUE(Active("gameWinPanel"));
  EXPECT_FALSE(Active("gameLosePanel"));
}

TEST_F(HudFixture, LevelReachedNeverDecreases) {
  CommonInfo::levelUnlockString = kStoryKey;
  store().SetInt(kStoryKey, 2);
  struct Win {
    int index;
    int stored;
  };
  // Winning index 3 stores 4, and winning it again keeps 4. Winning index 1 would unlock only 2,
  // which is lower, so 4 must stay.
  for (const Win& w : {Win{3, 4}, Win{3, 4}, Win{1, 4}}) {
    CommonInfo::levelToLoad = w.index;
    CommonInfo::levelToUnlock = w.index + 1;
    // Each win needs a fresh load, because a HUD whose match is decided ignores further outcomes.
    Load();
    hud().GameWin();
    EXPECT_EQ(store().GetInt(kStoryKey), w.stored) << "winning index " << w.index;
  }
}

TEST_F(HudFixture, AWinWithNoLevelChosenPaysButUnlocksNothing) {
  Load();
  // Counted after the load, so keys written while the scene starts are not taken for the win's.
  const auto keysBefore = store().Keys().size();
  hud().GameWin();
  EXPECT_GT(store().GetInt(CommonInfo::COINS), 0);
  EXPECT_EQ(store().Keys().size(), keysBefore + 2) << "only Coins and Gems were written";
}

TEST_F(HudFixture, WalkingIntoTheGoalWins) {
  Load();
  player().Teleport({0.f, 0.f, 14.f});
  Run(3);
  EXPECT_TRUE(hud().matchDecided());
  EXPECT_TRUE(rt.log().Contains("GameWinTriiger"));
  // The goal may be noticed in any of the three frames above. Even after the last one, 121 frames
  // are 2.02 s and the panel is due.
  Run(121);
  EXPECT_TRUE(Active("gameWinPanel"));
}

// --- next level, restart, home ---

struct NextCase {
  // Also used as the test's name, so it must be unique and may hold only letters, digits and
  // underscores.
  const char* what;
  int quickLevels;  // -1: no quick-match manager
  int storyChapters;  // -1: no story manager
  // The values of levelToLoad before and after the tap on Next, and below them the levelToUnlock
  // that goes with the new level.
  int loadBefore;
  int loadAfter;
  int unlockAfter;
};

class NextLevel : public HudFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, AdvancesWrapsAndReloadsTheScene) {
  const NextCase& c = GetParam();
  CommonInfo::levelToLoad = c.loadBefore;
  CommonInfo::levelToUnlock = c.loadBefore + 1;
  Load();
  // A count of -1 leaves the manager out altogether, which differs from a manager with an empty
  // list.
  if (c.quickLevels >= 0)
    rt.CreateObject("QuickMatchManager")->AddComponent<QuickMatchManager>()->levelInfos.resize(c.quickLevels);
  if (c.storyChapters >= 0) {
    bk::Runtime::BuildScope scope(rt);
    auto* story = rt.CreateObject("StoryModeManager")->AddComponent<StoryModeManager>();
    story->isTesting = true;
    story->chapterInfos.resize(c.storyChapters);
  }
  hud().GameWin();
  Run(130);
  ASSERT_TRUE(Active("gameWinPanel"));
  Tap("NextButtonClick");
  EXPECT_EQ(CommonInfo::levelToLoad, c.loadAfter);
  EXPECT_EQ(CommonInfo::levelToUnlock, c.unlockAfter);
  EXPECT_TRUE(Active("loadingPanel"));
  // The tap only asks for the load. The scene changes in the next step, so the loading panel can
  // be seen before that.
  EXPECT_TRUE(rt.SceneLoadPending());
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), content::kHudRangeScene);
  EXPECT_EQ(rt.time.timeScale, 1.f);
}

// With 8 chapters, index 7 steps to 8, which is past the end, so it wraps to 0 and unlocks 1. In
// the third case index 3 becomes 4, which fits the 5 quick levels but not the 3 chapters, so the
// result shows which list was used. With neither manager there is no end to wrap at, and 5 becomes
// 6.
INSTANTIATE_TEST_SUITE_P(
    Lists, NextLevel,
    ::testing::Values(NextCase{"after_the_last_chapter_wraps_to_0", -1, 8, 7, 0, 1},
                      NextCase{"a_middle_chapter_advances", -1, 8, 3, 4, 5},
                      NextCase{"the_quick_match_list_comes_first", 5, 3, 3, 4, 5},
                      NextCase{"after_the_last_quick_level_wraps", 5, -1, 4, 0, 1},
                      NextCase{"without_a_mode_manager_restarts_the_level", -1, -1, 5, 6, 7}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HudFixture, HomeLoadsTheMainMenuFromThePausePanel) {
  Load();
  Tap("PauseButtonClick");
  Tap(Under("Home", Under("pausePanel")));
  EXPECT_TRUE(Active("loadingPanel"));
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "MainMenu");
  // The HUD goes with its scene, so hud() must not be called from here on.
  EXPECT_EQ(UiManager::instance.Get(), nullptr);
}

// --- team modes ---

TEST_F(HudFixture, TheTenthEnemyDeathWinsAndCountersFollow) {
  Load();
  TDMManager& team = TeamMode(rt, player(), TDM::TeamDeathMatch, 10);
  EXPECT_EQ(hud().numberOFEnemiesToKill, 10) << "the HUD shows the mode's target";
  EXPECT_EQ(hud().targetText->text, "target : 10");
  EXPECT_EQ(hud().enemyKillText->text, "0") << "the scene's text until the first kill";
  // Nine enemy deaths and one friendly death make ten in all, yet the match stays open because
  // each side is counted on its own.
  for (int i = 0; i < 9; ++i) team.EnemyKill();
  team.FrindlyKill();
  EXPECT_FALSE(hud().matchDecided());
  EXPECT_EQ(hud().enemyKillText->text, "9");
  EXPECT_EQ(hud().frindlyKillText->text, "1");
  team.EnemyKill();
  EXPECT_TRUE(hud().matchDecided());
  EXPECT_EQ(team.outcome(), MatchMode::Outcome::Won);
  EXPECT_TRUE(hud().weaponsObject->activeSelf()) << "won, not lost";
  EXPECT_EQ(hud().enemyKillText->text, "10");
}

TEST_F(HudFixture, TheTenthFriendlyDeathLoses) {
  Load();
  // The one target serves both sides: ten enemy deaths win and ten friendly deaths lose.
  TDMManager& team = TeamMode(rt, player(), TDM::TeamDeathMatch, 10);
  for (int i = 0; i < 9; ++i) team.FrindlyKill();
  EXPECT_FALSE(hud().matchDecided());
  team.FrindlyKill();
  EXPECT_TRUE(hud().matchDecided());
  EXPECT_EQ(team.outcome(), MatchMode::Outcome::Lost);
  EXPECT_FALSE(hud().weaponsObject->activeSelf()) << "lost";
  EXPECT_EQ(hud().frindlyKillText->text, "10");
  Run(63);
  EXPECT_TRUE(Active("gameLosePanel"));
}

TEST_F(HudFixture, TeamPanelNamesTheModeAndTheTarget) {
  Load();
  struct Case {
    TDM mode;
    int target;
    const char* name;
  };
  for (const Case& c : {Case{TDM::TeamDeathMatch, 40, "team death macth"}, Case{TDM::GunGame, 15, "gun game"},
                        Case{TDM::FreeForAll, 20, "free for all"}}) {
    // Set before the call, because the panel takes its target text from this field.
    hud().numberOFEnemiesToKill = c.target;
    hud().ActiveTDMPanel(c.mode);
    EXPECT_TRUE(Active("TDMPanel"));
    EXPECT_EQ(hud().matchText->text, c.name);
    EXPECT_EQ(hud().targetText->text, "target : " + std::to_string(c.target));
  }
}

class GunGame : public HudFixture {
 protected:
  kit::WeaponSwitcher& switcher() { return *player().weaponSwitcher.Get(); }
  // Runs until the switcher has settled on a weapon.
  int Settled() {
    // The limit of 600 frames, ten seconds, makes a switch that never ends fail a check instead of
    // hanging the test.
    for (int i = 0; i < 600 && switcher().isSwitching(); ++i) rt.Step();
    return switcher().currentSlot;
  }
  // Puts the player back on a known slot, so that the switch caused by the next kill can be seen.
  void Back(int slot) {
    switcher().SelectWeapon(slot);
    Settled();
  }
};

TEST_F(GunGame, EveryEnemyDeathSwitchesToACatalogueWeaponTheWinningOneToo) {
  // With a single entry any pick from the catalogue is slot 5, so the test does not depend on
  // chance.
  auto catalogue = std::make_shared<std::vector<WeaponInfo>>(1);
  (*catalogue)[0].weaponName = "Test Rifle";
  (*catalogue)[0].gameplayIndex = 5;
  CommonInfo::weapons = catalogue;
  Load();
  TDMManager& team = TeamMode(rt, player(), TDM::GunGame, 2);
  EXPECT_TRUE(hud().isGunGame);
  Back(0);
  ASSERT_EQ(switcher().currentSlot, 0);
  team.EnemyKill();
  EXPECT_EQ(Settled(), 5);
  Back(0);
  // This second kill reaches the target of 2, so the weapon must still change although the match
  // is decided by the same call.
  team.EnemyKill();
  EXPECT_TRUE(hud().matchDecided());
  EXPECT_EQ(Settled(), 5);
}

TEST_F(GunGame, NoCatalogueNoSwitch) {
  // The first round has no catalogue at all and the second an empty one. Both must leave the
  // player on slot 0.
  for (bool empty : {false, true}) {
    CommonInfo::weapons = empty ? std::make_shared<std::vector<WeaponInfo>>() : nullptr;
    Load();
    TDMManager& team = TeamMode(rt, player(), TDM::GunGame, 5);
    Back(0);
    team.EnemyKill();
    EXPECT_EQ(Settled(), 0);
  }
}

// --- banner and timer ---

TEST_F(HudFixture, HeadShotBannerShowsForOneSecondOfGameTime) {
  Load();
  hud().HeadShot();
  EXPECT_EQ(hud().headShots, 1);
  EXPECT_TRUE(Active("headShotImage"));
  // 56 frames are 0.93 s and the seven after them make 63, or 1.05 s, one check on each side of
  // the second.
  Run(56);
  EXPECT_TRUE(Active("headShotImage"));
  Run(7);
  EXPECT_FALSE(Active("headShotImage"));

  hud().HeadShot();
  hud().StopTime();
  // 200 frames would be over three seconds of play, far more than the banner's one second.
  Run(200);
  EXPECT_TRUE(Active("headShotImage")) << "frozen time holds the banner";
  EXPECT_EQ(hud().headShots, 2);
}

TEST_F(HudFixture, SetTimerShowsThePanelWithTheText) {
  Load();
  hud().SetTimer("01:30");
  EXPECT_TRUE(Active("timerPanel"));
  EXPECT_EQ(hud().timerText->text, "01:30");
}

}  // namespace
