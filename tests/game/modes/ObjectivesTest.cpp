// What each mode lists as the player's task, read from the real scenes: the story goal's place,
// a quick match's kills, clock and bombs, the team modes' kill target and the team's losses.
#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "engine/scene/Runtime.h"
#include "game/hud/bomb.h"
#include "game/modes/GameWinTrigger.h"
#include "game/modes/MatchMode.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/StoryModeManager.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "tests/support/TestSupport.h"

namespace {

using Kind = MatchObjective::Kind;

// Runs the real scenes under settings that each test writes into CommonInfo beforehand. CommonInfo
// is static and outlives the runtime, so it is put back both before and after each test; otherwise
// one test's mode or level would decide what the next one loads.
struct ObjectivesTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    content::RegisterScenes(rt);
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }
  // Set CommonInfo before calling, because the scene picks its level and mode as it loads. A
  // missing mode fails the check here and gives an empty list, so a caller that asserts the size
  // stops there.
  std::vector<MatchObjective> Load(const char* scene) {
    rt.LoadSceneAsync(scene);
    rt.Step();
    rt.Step();
    MatchMode* mode = MatchMode::Current(rt);
    EXPECT_NE(mode, nullptr);
    return mode ? mode->Objectives() : std::vector<MatchObjective>{};
  }
  // A list from Load is a snapshot, so a test must fetch a new one after changing the scene. There
  // is no null check: call it only once Load has found a mode.
  std::vector<MatchObjective> Now() { return MatchMode::Current(rt)->Objectives(); }
  // Goes through ApplyDamage with far more damage than a bot should survive, so the death runs
  // through the same path as a hit.
  void Kill(kit::NpcAi& ai) {
    kit::DamageInfo hit;
    hit.amount = 1e6f;
    ai.gameObject().GetComponent<kit::NpcDamage>()->ApplyDamage(hit);
  }
  bk::Runtime rt;
};

TEST_F(ObjectivesTest, AStoryChapterAsksForItsOwnGoal) {
  CommonInfo::levelToLoad = 1;
  const auto objectives = Load(content::kStoryScene);
  ASSERT_EQ(objectives.size(), 1u);
  const MatchObjective& goal = objectives[0];
  EXPECT_EQ(goal.kind, Kind::ReachGoal);
  EXPECT_EQ(goal.text, "Reach the extraction point");
  ASSERT_TRUE(goal.position.has_value());
  // The expected place is looked up in chapter 1's own object, so the goal can be moved in the
  // scene without touching this test.
  const auto* trigger = StoryModeManager::instacne->chapterInfos[1].chapterObject->GetComponentInChildren<GameWinTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_LT(glm::distance(*goal.position, trigger->transform().position()), 0.01f);
}

TEST_F(ObjectivesTest, AQuickMatchCountsItsKillsAndATimerMatchAddsTheClock) {
  CommonInfo::mode = CommonInfo::TIMER_MODE;
  CommonInfo::normalOrZombieMode = CommonInfo::QUICK_MODE;
  auto objectives = Load(content::kQuickMatchScene);
  ASSERT_EQ(objectives.size(), 2u);
  // The total has to be read before the first kill. Having more than one enemy means that a single
  // kill leaves somebody alive and the count unfinished.
  const int enemies = CommonInfo::enemiesAlive;
  ASSERT_GT(enemies, 1);
  EXPECT_EQ(objectives[0].kind, Kind::KillCount);
  EXPECT_EQ(objectives[0].text, "Kill");
  EXPECT_EQ(objectives[0].current, 0);
  EXPECT_EQ(objectives[0].target, enemies);
  const QuickMatchManager& qm = *QuickMatchManager::instance.Get();
  EXPECT_EQ(objectives[1].kind, Kind::SurviveClock);
  EXPECT_EQ(objectives[1].target, static_cast<int>(qm.levelInfos[0].timmer));

  // Registry handles can be empty and the list can hold bots that are not enemies, hence the
  // filter. Stopping after the first match keeps the expected count at exactly 1.
  for (auto& h : rt.Service<kit::NpcRegistry>().Npcs())
    if (kit::NpcAi* ai = h.Get(); ai && ai->IsAlive() && ai->gameObject().GetComponent<kit::NpcDamage>()->isEnemy) {
      Kill(*ai);
      break;
    }
  // The extra tenth keeps the clock clear of the whole-second boundary, so the reading has dropped
  // by 2 and not by 1 or 3.
  bk::test::RunSeconds(rt, 2.1);
  objectives = Now();
  EXPECT_EQ(objectives[0].current, 1);
  EXPECT_EQ(objectives[0].target, enemies) << "the one down still counts toward the total";
  EXPECT_EQ(objectives[1].current, objectives[1].target - 2) << "two seconds of the clock gone";
}

TEST_F(ObjectivesTest, ABombMatchPointsAtEachArmedBombAndCountsTheDefused) {
  CommonInfo::mode = CommonInfo::BOMB_MODE;
  CommonInfo::levelToLoad = 3;  // two charges: the guard room and the barrier
  auto objectives = Load(content::kQuickMatchScene);
  const QuickMatchManager& qm = *QuickMatchManager::instance.Get();
  // Children of the bomb group without a bomb component are skipped. Their order matters, because
  // objective i is compared with bombs[i] below.
  std::vector<bk::GameObject*> bombs;
  for (bk::GameObject* b : qm.levelInfos[3].bomb->children())
    if (b->GetComponent<bomb>()) bombs.push_back(b);
  ASSERT_GE(bombs.size(), 2u);
  ASSERT_EQ(objectives.size(), bombs.size());
  // Each armed bomb has its own entry, but all entries share one count. With two bombs there are
  // two entries at 0 of 2; after one defuse a single entry reads 1 of 2; after both, one entry
  // reads 2 of 2 and has no position.
  for (size_t i = 0; i < bombs.size(); ++i) {
    EXPECT_EQ(objectives[i].kind, Kind::DefuseBombs);
    EXPECT_EQ(objectives[i].text, "Defuse the bombs");
    EXPECT_EQ(objectives[i].current, 0);
    EXPECT_EQ(objectives[i].target, static_cast<int>(bombs.size()));
    ASSERT_TRUE(objectives[i].position.has_value());
    EXPECT_LT(glm::distance(*objectives[i].position, bombs[i]->transform().position()), 0.01f);
  }
  bombs[0]->SetActive(false);  // what a completed defuse does to it
  objectives = Now();
  ASSERT_EQ(objectives.size(), bombs.size() - 1);
  EXPECT_EQ(objectives[0].current, 1);
  for (bk::GameObject* b : bombs) b->SetActive(false);
  objectives = Now();
  ASSERT_EQ(objectives.size(), 1u) << "the task stays listed, done, without a place";
  EXPECT_EQ(objectives[0].current, objectives[0].target);
  EXPECT_FALSE(objectives[0].position.has_value());
}

TEST_F(ObjectivesTest, TeamModesListTheKillTargetAndTeamDeathmatchTheTeamsLosses) {
  // The targets differ from row to row, so a number left over from the case before cannot pass.
  // Only team deathmatch has a second entry, for the losses of the player's team.
  const struct {
    TDM mode;
    int target;
    size_t entries;
  } cases[] = {{TDM::FreeForAll, 20, 1}, {TDM::GunGame, 15, 1}, {TDM::TeamDeathMatch, 40, 2}};
  for (const auto& c : cases) {
    // The same runtime reloads the arena for each row, and the fixture resets only around the
    // whole test, so both settings are written again before each load.
    CommonInfo::tDM = c.mode;
    CommonInfo::numberOfEnemiesToKillTDM = c.target;
    const auto objectives = Load("TDMMode");
    ASSERT_EQ(objectives.size(), c.entries) << static_cast<int>(c.mode);
    EXPECT_EQ(objectives[0].kind, Kind::KillCount);
    EXPECT_EQ(objectives[0].target, c.target);
    EXPECT_EQ(objectives[0].current, 0);
    if (c.entries == 2) {
      EXPECT_EQ(objectives[1].kind, Kind::TeamScore);
      EXPECT_EQ(objectives[1].target, c.target);
    }
  }
}

}  // namespace
