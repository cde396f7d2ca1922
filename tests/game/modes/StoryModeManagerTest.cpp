// The story scene arms the chosen chapter; its goal wins only for the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/hud/UiManager.h"
#include "game/modes/StoryModeManager.h"
#include "game/state/CommonInfo.h"
#include "kit/player/PlayerController.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace {

// Loads the real story scene after a test has chosen a chapter in CommonInfo. The shared state is
// reset around each test, and the scene must be loaded before any lookup by name.
struct StorySceneTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    content::RegisterScenes(rt);
  }
  void Load() {
    rt.LoadSceneAsync(content::kStoryScene);
    rt.Step();
  }
  // The name must exist, as the result is not checked. It asks about the whole hierarchy, so an
  // object that is on under a parent that is off counts as inactive.
  bool Active(const std::string& name) { return rt.FindObject(name)->activeInHierarchy(); }
  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::Runtime rt;
};

TEST_F(StorySceneTest, ChosenChapterEnvironmentAndMultiplayerGroupAreTheOnlyOnesOn) {
  CommonInfo::levelToLoad = 2;
  CommonInfo::singleOrMultiMode = CommonInfo::MULTI_PLAYER;
  Load();
  StoryModeManager* m = StoryModeManager::instacne.Get();
  ASSERT_NE(m, nullptr);
  // Makes sure that index 2 exists before it is used below.
  ASSERT_GE(m->chapterInfos.size(), 8u);
  for (size_t i = 0; i < m->chapterInfos.size(); ++i)
    EXPECT_EQ(m->chapterInfos[i].chapterObject->activeSelf(), i == 2) << i;
  const int env = m->chapterInfos[2].mapIndex;
  for (size_t i = 0; i < m->maps.size(); ++i) EXPECT_EQ(m->maps[i]->activeSelf(), static_cast<int>(i) == env);
  // Being active in the hierarchy needs both the group and its chapter to be on.
  EXPECT_TRUE(m->chapterInfos[2].fPlayer->activeInHierarchy());
  EXPECT_EQ(m->GetPlayerRotation(), m->chapterInfos[2].startingPoint->rotation());
}

TEST_F(StorySceneTest, SinglePlayerHidesTheMultiplayerGroup) {
  CommonInfo::levelToLoad = 1;
  CommonInfo::singleOrMultiMode = CommonInfo::SINGLE_PLAYER;
  Load();
  // Chapter 1 is the chapter that was loaded, so the group is off because of the single-player
  // setting and not because its parent is.
  EXPECT_FALSE(StoryModeManager::instacne->chapterInfos[1].fPlayer->activeInHierarchy());
}

// The fallback plays chapter 0 as chapter 0: a win then unlocks chapter 1, not every chapter.
TEST_F(StorySceneTest, ChapterOutsideTheListFallsBackToTheFirstAndSaysSo) {
  bk::test::TempDir dir;
  rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
  const std::string key = "SModeSlevelReachedsinglePlayer";
  // One number past the end and one below zero, because a check of the upper end alone would let
  // -3 through as an index.
  for (const int chosen : {42, -3}) {
    SCOPED_TRACE(chosen);
    CommonInfo::levelUnlockString = key;
    CommonInfo::levelToLoad = chosen;
    // Starts at 43 and then -2. Unless the fallback rewrites it to 1, the win below would store
    // the wrong chapter.
    CommonInfo::levelToUnlock = chosen + 1;
    Load();
    EXPECT_EQ(StoryModeManager::instacne->chapterIndex, 0);
    EXPECT_TRUE(Active("chapter0"));
    EXPECT_TRUE(rt.log().Contains("story chapter " + std::to_string(chosen) + " does not exist"));
    EXPECT_EQ(CommonInfo::levelToLoad, 0);
    EXPECT_EQ(CommonInfo::levelToUnlock, 1);
    ASSERT_TRUE(UiManager::instance);
    // Plays the win through the scene's own HUD, which writes the unlocked chapter under the key.
    // The store is kept for both rounds, so the second win must leave the 1 standing.
    UiManager::instance->GameWin();
    EXPECT_EQ(rt.store()->GetInt(key), 1);
  }
}

TEST(StoryModeManagerTesting, TestingFlagIgnoresSharedStateAndKeepsTheScenesMode) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  // The shared state asks for chapter 0 alone, the manager's own fields for chapter 1 with the
  // multiplayer group. Each check below would turn out differently if the shared values were used.
  CommonInfo::levelToLoad = 0;
  CommonInfo::singleOrMultiMode = CommonInfo::SINGLE_PLAYER;
  bk::GameObject* a = rt.CreateObject("a");
  bk::GameObject* b = rt.CreateObject("b");
  bk::GameObject* group = rt.CreateObject("fPlayer", b);
  bk::GameObject* manager = rt.CreateObject("StoryModeManager");
  // Switched off before the component is added, so the manager does not wake with empty fields. It
  // starts only when it is switched on again, after the chapters and flags are set.
  manager->SetActive(false);
  auto* m = manager->AddComponent<StoryModeManager>();
  m->isTesting = true;
  m->chapterToLoad = 1;
  m->multiPlayer = true;
  ChapterInfos ca, cb;
  ca.chapterObject = a;
  cb.chapterObject = b;
  cb.fPlayer = group;
  m->chapterInfos = {ca, cb};
  manager->SetActive(true);
  rt.Step();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(m->multiPlayer);
  EXPECT_TRUE(group->activeSelf());
  // This test has no fixture to restore the shared state. The checks above are EXPECTs, which do
  // not leave the test, so the reset is reached even if one fails.
  CommonInfo::ResetToProcessDefaults();
}

int CountLines(const bk::Log& log, const std::string& text) {
  int n = 0;
  // The whole text must match; each match adds 1 and any other entry 0.
  for (const auto& line : log.Lines()) n += line.text == text;
  return n;
}

TEST_F(StorySceneTest, GoalWinsForThePlayerEveryTimeAndIgnoresOtherBodies) {
  CommonInfo::levelToLoad = 0;
  Load();
  UiManager* hud = UiManager::instance.Get();
  ASSERT_NE(hud, nullptr);
  // Searched for inside chapter 0, so the goal of another chapter cannot be picked up by name.
  bk::GameObject* goal = rt.FindObject("chapter0")->Find("GameWinTrigger");
  // A spot 1.5 below the trigger's centre. Stranger and player are both put exactly here, so only
  // who they are can make the results differ.
  const glm::vec3 at = goal->transform().position() - glm::vec3(0, 1.5f, 0);

  bk::GameObject* stranger = rt.CreateObject("stranger");
  stranger->tag = "Enemy";
  auto* body = stranger->AddComponent<bk::CharacterController>();
  body->center = {0, 0.9f, 0};
  body->Teleport(at);
  // Several frames, so that a contact noticed late would still show up in the log.
  for (int i = 0; i < 5; ++i) rt.Step();
  EXPECT_EQ(CountLines(rt.log(), "GameWinTriiger"), 0);
  EXPECT_TRUE(hud->canEnemyAttack);

  auto* player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
  // Each pass enters the goal and leaves it again. The total must equal the round: 1 and then 2,
  // one for each entry, however many frames the player stands inside.
  for (int round = 1; round <= 2; ++round) {
    player->Teleport(at);
    for (int i = 0; i < 3; ++i) rt.Step();
    EXPECT_EQ(CountLines(rt.log(), "GameWinTriiger"), round) << "the goal never disarms";
    // Ten units away is meant to be clear of the goal, so that the next teleport counts as a new
    // entry and not as staying inside.
    player->Teleport(at + glm::vec3(0, 0, -10));
    for (int i = 0; i < 3; ++i) rt.Step();
  }
  EXPECT_FALSE(hud->canEnemyAttack) << "the win sequence ran";
}

}  // namespace
