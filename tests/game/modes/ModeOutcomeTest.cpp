// The shipped modes decide their own matches in their real scenes, and the HUD follows: the
// story goal, a quick match's last kill and its clock.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/GameWinTrigger.h"
#include "game/modes/MatchMode.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/StoryModeManager.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

// Plays the story and quick match scenes to their end and checks that the mode's outcome and the
// HUD's matchDecided() agree. Load() returns the mode that is current once the scene is up, and
// hud() goes through a static instance, so use both only after a load. CommonInfo is static as
// well and is reset around each test, so that a mode chosen in one does not leak into the next.
struct ModeOutcomeTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    content::RegisterScenes(rt);
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }
  MatchMode& Load(const char* scene) {
    rt.LoadSceneAsync(scene);
    rt.Step();
    rt.Step();
    return *MatchMode::Current(rt);
  }
  UiManager& hud() { return *UiManager::instance.Get(); }
  bk::Runtime rt;
};

TEST_F(ModeOutcomeTest, TheStoryChapterIsWonAtItsGoal) {
  MatchMode& mode = Load(content::kStoryScene);
  const auto* goal = StoryModeManager::instacne->chapterInfos[0].chapterObject->GetComponentInChildren<GameWinTrigger>();
  ASSERT_NE(goal, nullptr);
  rt.FindObject("Player")->GetComponent<kit::PlayerController>()->Teleport(goal->transform().position());
  bk::test::RunFrames(rt, 3);
  EXPECT_EQ(mode.outcome(), MatchMode::Outcome::Won);
  EXPECT_TRUE(hud().matchDecided());
  EXPECT_FALSE(mode.NpcsMayAttack());
}

TEST_F(ModeOutcomeTest, AQuickMatchIsWonAtItsLastKillAndLostWhenItsClockRunsOut) {
  // Both passes share one runtime, so the second load must also start undecided after the first
  // pass's win.
  for (bool killAll : {true, false}) {
    SCOPED_TRACE(killAll ? "every enemy down" : "the clock runs out");
    CommonInfo::mode = CommonInfo::TIMER_MODE;
    CommonInfo::normalOrZombieMode = CommonInfo::QUICK_MODE;
    MatchMode& mode = Load(content::kQuickMatchScene);
    QuickMatchManager::instance->timer = 2;  // a short clock
    if (killAll)
      for (auto& h : rt.Service<kit::NpcRegistry>().Npcs())
        if (kit::NpcAi* ai = h.Get(); ai && ai->IsAlive()) {
          kit::DamageInfo hit;
          hit.amount = 1e6f;
          ai->gameObject().GetComponent<kit::NpcDamage>()->ApplyDamage(hit);
        }
    // Outlasts the 2 second clock in both passes: without kills the match is lost, and with them
    // the win must still stand after that time.
    bk::test::RunSeconds(rt, 2.5);
    EXPECT_EQ(mode.outcome(), killAll ? MatchMode::Outcome::Won : MatchMode::Outcome::Lost);
    EXPECT_TRUE(hud().matchDecided());
    EXPECT_EQ(hud().weaponsObject->activeSelf(), killAll) << "the weapon view goes only at a loss";
  }
}

}  // namespace
