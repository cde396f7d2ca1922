// The quick-match screen in the real main menu: every entry leaves each unlocked level button
// with exactly one click action and each locked one with none.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/LevelMap.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "game/frontend/QuickMatchlevels.h"
#include "game/state/CommonInfo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace {

// Opens the quick-match screen from the real main menu by invoking the button's click action
// directly, without a tap. The store is new for each test, so no level progress is saved unless
// the test writes it.
struct QuickScreenTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    content::RegisterScenes(rt);
    rt.LoadSceneAsync(content::kMainMenuScene);
    rt.Step();
    rt.FindObject("OpenQuickMatchlevels")->GetComponent<bk::Button>()->onClick.Invoke();
    screen = QuickMatchlevels::instance.Get();
  }
  // Counts the click actions on one level button: a repeated entry that added without clearing
  // would show 2 or more.
  size_t Actions(int index) {
    return screen->buttons[static_cast<size_t>(index)]->GetComponent<bk::Button>()->onClick.ListenerCount();
  }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::test::TempDir dir;
  bk::Runtime rt;
  QuickMatchlevels* screen = nullptr;
};

TEST_F(QuickScreenTest, EveryEntryLeavesOneClickActionPerUnlockedLevel) {
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->numberOfLevels, static_cast<int32_t>(content::QuickMapSources().size()));
  ASSERT_EQ(screen->buttons.size(), static_cast<size_t>(screen->numberOfLevels));
  // The key joins the prefix with players, scenario and rules. The value 2 unlocks levels 0, 1 and
  // 2, and it must be stored before the entry that reads it.
  rt.store()->SetInt("QmodelevelReachedsinglePlayerquickModetimerMode", 2);
  screen->TimerMode();
  screen->TimerMode();
  screen->BombMode();
  screen->Singleplayer();
  screen->QuickMatch();
  // This entry has to be last: QuickMatch has just set singlePlayer and quickMode, and TimerMode
  // changes only the rules, which gives the combination saved above. The earlier entries are there
  // to leave click actions behind if any are not cleared.
  screen->TimerMode();
  for (int i = 0; i < screen->numberOfLevels; ++i) EXPECT_EQ(Actions(i), i <= 2 ? 1u : 0u) << i;
  // One click, one load request with its settings.
  screen->buttons[2]->GetComponent<bk::Button>()->onClick.Invoke();
  EXPECT_EQ(CommonInfo::levelToLoad, 2);
  EXPECT_EQ(CommonInfo::mode, CommonInfo::TIMER_MODE);
  EXPECT_TRUE(rt.SceneLoadPending());
}

// The rows run in order on one screen, and an entry changes only part of the state, so a row's
// expectation depends on the row before it. TimerMode, for example, keeps multiPlayer from
// Mulitplayer and zombieMode from further up. Moving a row can change what is right for the next.
TEST_F(QuickScreenTest, EachEntrySetsWhatItsRowSaysAndReadsThatCombinationsKey) {
  struct Row {
    void (*op)(QuickMatchlevels&);
    const char* scenario;
    const char* players;
    const char* rules;
  };
  const Row rows[] = {
      {[](QuickMatchlevels& s) { s.ZombieMode(); }, "zombieMode", "singlePlayer", "normal"},
      {[](QuickMatchlevels& s) { s.BombMode(); }, "zombieMode", "singlePlayer", "bomb"},
      {[](QuickMatchlevels& s) { s.Mulitplayer(); }, "zombieMode", "multiPlayer", "normal"},
      {[](QuickMatchlevels& s) { s.TimerMode(); }, "zombieMode", "multiPlayer", "timerMode"},
      {[](QuickMatchlevels& s) { s.Singleplayer(); }, "zombieMode", "singlePlayer", "normal"},
      {[](QuickMatchlevels& s) { s.QuickMatch(); }, "quickMode", "singlePlayer", "normal"},
      {[](QuickMatchlevels& s) { s.NormalMode(); }, "quickMode", "singlePlayer", "normal"},
  };
  for (const Row& r : rows) {
    r.op(*screen);
    EXPECT_EQ(screen->matchScenario, r.scenario);
    EXPECT_EQ(screen->singleOrMulti, r.players);
    EXPECT_EQ(screen->currentMode, r.rules);
    // The key must be the last line logged by the entry. After TimerMode it reads
    // QmodelevelReachedmultiPlayerzombieModetimerMode. Any later log line from the screen would
    // fail this check.
    EXPECT_EQ(rt.log().Lines().back().text, std::string("QmodelevelReached") + r.players + r.scenario + r.rules);
  }
}

}  // namespace
