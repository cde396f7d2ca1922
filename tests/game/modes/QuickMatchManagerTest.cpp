// The quick-match scene arms the chosen level for the chosen settings; the countdown text.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/HudPrefab.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/QuickMatchManager.h"
#include "game/state/CommonInfo.h"
#include "tests/support/SharedStateReset.h"

namespace {

TEST(QuickMatchManagerClock, ConvertSecondsFloorsMinutesAndRoundsSecondsHalfToEven) {
  // Minutes and seconds are worked out separately with no carry: 59.5 has 0 whole minutes and its
  // seconds round to 60, giving "0:60". Halves go to the even neighbour, so 30.5 gives 30 but 31.5
  // gives 32, and 8.5 gives "0:08" while 9.5 gives "0:10".
  const std::pair<float, const char*> cases[] = {
      {125, "2:05"}, {63, "1:03"}, {60, "1:00"}, {0, "0:00"}, {89, "1:29"}, {90, "1:30"},
      {59.5f, "0:60"}, {30.5f, "0:30"}, {31.5f, "0:32"}, {600, "10:00"}, {9.5f, "0:10"}, {8.5f, "0:08"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(QuickMatchManager::ConvertSeconds(seconds), text) << seconds;
}

struct QuickSceneTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
  }
  // Write the shared settings first, since the manager takes them while the scene starts. The
  // reference belongs to the loaded scene and is good only until another load.
  QuickMatchManager& Load() {
    rt.LoadSceneAsync(content::kQuickMatchScene);
    rt.Step();
    return *QuickMatchManager::instance.Get();
  }
  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::Runtime rt;
};

TEST_F(QuickSceneTest, TheChosenLevelAndItsEnvironmentAreTheOnlyOnesOnAndTheFlagsFollowTheSettings) {
  CommonInfo::levelToLoad = 7;
  CommonInfo::mode = CommonInfo::TIMER_MODE;
  CommonInfo::singleOrMultiMode = CommonInfo::MULTI_PLAYER;
  CommonInfo::normalOrZombieMode = CommonInfo::ZOMBIE_MODE;
  QuickMatchManager& m = Load();
  // Guards the fixed index 7 used below; a shorter list stops the test here instead of reading
  // past its end.
  ASSERT_GE(m.levelInfos.size(), 10u);
  EXPECT_EQ(m.levelIndex, 7);
  EXPECT_TRUE(m.timmerLevel && m.multiplayer && m.zombiemode);
  EXPECT_FALSE(m.bomb);
  for (size_t i = 0; i < m.levelInfos.size(); ++i) EXPECT_EQ(m.levelInfos[i].levelObject->activeSelf(), i == 7) << i;
  const LevelInfo& level = m.levelInfos[7];
  // The environment follows the level's mapIndex, not the level's own number.
  for (size_t i = 0; i < m.maps.size(); ++i) EXPECT_EQ(m.maps[i]->activeSelf(), static_cast<int>(i) == level.mapIndex);
  EXPECT_TRUE(level.zombies->activeSelf());
  EXPECT_FALSE(level.enmies->activeSelf());
  EXPECT_TRUE(level.fPlayer->activeSelf());
  EXPECT_FALSE(level.bomb->activeSelf());
  // One step after loading, the countdown must still hold the level's full time.
  EXPECT_EQ(m.timer, level.timmer);
  EXPECT_EQ(m.GetPlayerRotation(), level.startingPoint->rotation());
  EXPECT_LT(glm::distance(m.player->position(), level.startingPoint->position()), 0.01f);
}

TEST_F(QuickSceneTest, ALevelOutsideTheListPlaysLevelZeroAndUnlocksLevelOne) {
  // Both numbers are out of range and both must be rewritten, to 0 and 1. If only the level were
  // corrected, a win would still unlock level 100.
  CommonInfo::levelToLoad = 99;
  CommonInfo::levelToUnlock = 100;
  QuickMatchManager& m = Load();
  EXPECT_EQ(m.levelIndex, 0);
  EXPECT_TRUE(m.levelInfos[0].levelObject->activeSelf());
  EXPECT_EQ(CommonInfo::levelToLoad, 0);
  EXPECT_EQ(CommonInfo::levelToUnlock, 1);
  EXPECT_TRUE(rt.log().Contains("quick-match level 99 does not exist"));
}

TEST_F(QuickSceneTest, UnknownSettingsKeepTheScenesFlags) {
  // This text matches no rule set, so it must neither raise a flag nor stop the level from
  // starting.
  CommonInfo::mode = "sudden death";
  CommonInfo::singleOrMultiMode = "";
  QuickMatchManager& m = Load();
  EXPECT_FALSE(m.bomb || m.timmerLevel || m.multiplayer || m.zombiemode);
  // With the zombie flag off, the ordinary enemies are the group that comes on.
  EXPECT_TRUE(m.levelInfos[0].enmies->activeSelf());
}

// A hand-made level with a HUD: the testing flag, and a countdown that starts at 0.
struct TinyQuickLevel {
  // The shared settings say normal rules and ordinary enemies, while the manager's own flags say
  // timer and zombies. As the two disagree, the flags left after the start show which side won.
  explicit TinyQuickLevel(float timmer, bool testing) {
    rt.log().SetEcho(false);
    CommonInfo::mode = CommonInfo::NORMAL_MODE;
    CommonInfo::normalOrZombieMode = CommonInfo::QUICK_MODE;
    // Objects made inside the scope do not wake until it closes at the end of the constructor.
    // That lets the manager's fields be filled in after AddComponent and still be in place when it
    // starts.
    bk::Runtime::BuildScope scope(rt);
    hud = content::BuildHud(rt, nullptr);
    // Only the level object, its two enemy groups and the time are filled in; the manager has to
    // cope with the other parts being empty.
    LevelInfo info;
    info.levelObject = rt.CreateObject("level0");
    info.enmies = rt.CreateObject("enmies", info.levelObject.Get());
    info.zombies = rt.CreateObject("zombies", info.levelObject.Get());
    info.timmer = timmer;
    manager = rt.CreateObject("QuickMatchManager")->AddComponent<QuickMatchManager>();
    manager->isTesting = testing;
    manager->timmerLevel = true;
    manager->zombiemode = true;
    manager->levelInfos = {info};
  }
  void Run(double seconds) {
    // Counts whole frames at 60 per second: 0.1 becomes 6 steps and 1.1 becomes 66.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Step();
  }
  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::Runtime rt;
  UiManager* hud = nullptr;
  QuickMatchManager* manager = nullptr;
};

TEST(QuickMatchManagerTesting, TheTestingFlagIgnoresTheSharedSettings) {
  TinyQuickLevel level(5, true);
  level.Run(0.1);
  EXPECT_TRUE(level.manager->timmerLevel && level.manager->zombiemode);
  EXPECT_TRUE(level.manager->levelInfos[0].zombies->activeSelf());
  EXPECT_FALSE(level.manager->levelInfos[0].enmies->activeSelf());
  // With the 0.1 above, this makes 6.1 seconds against a countdown of 5.
  level.Run(6);
  EXPECT_TRUE(level.hud->matchDecided()) << "its own countdown ran out";
  // The panel is looked for later than the decision, to give the lose sequence time to open it.
  level.Run(1.1);
  EXPECT_TRUE(level.hud->gameLosePanel->activeSelf());
}

TEST(QuickMatchManagerTesting, ACountdownFromZeroNeverShowsAndNeverLoses) {
  // The timer flag is on here too, so a start at 0 has to mean no countdown at all and not one
  // that has already run out.
  TinyQuickLevel level(0, true);
  level.Run(3);
  EXPECT_FALSE(level.hud->timerPanel->activeSelf());
  EXPECT_FALSE(level.hud->matchDecided());
}

TEST(QuickMatchManagerTesting, WithoutTheFlagTheSharedSettingsWin) {
  TinyQuickLevel level(5, false);
  level.Run(0.1);
  EXPECT_FALSE(level.manager->timmerLevel) << "rule set normal";
  EXPECT_FALSE(level.manager->zombiemode) << "scenario quickMode";
  EXPECT_TRUE(level.manager->levelInfos[0].enmies->activeSelf());
  // The same length of play loses the match when the testing flag is on, so staying undecided here
  // comes from the timer flag having been cleared.
  level.Run(6);
  EXPECT_FALSE(level.hud->matchDecided());
}

}  // namespace
