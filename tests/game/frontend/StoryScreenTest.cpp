// The story screen in the real main menu: each level keeps its own picture from visit to visit
// and across the player-mode switch, and the chosen player mode is the lit button.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Palette.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frontend/StoryModeLevels.h"
#include "game/state/CommonInfo.h"
#include "tests/support/TestSupport.h"

namespace {

struct StoryScreenTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    CommonInfo::ResetToProcessDefaults();
    content::RegisterScenes(rt);
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }
  // Opens the menu (anew) and its story screen; the pictures of its level and team buttons.
  std::vector<bk::SpriteId> Open() {
    rt.LoadSceneAsync(content::kMainMenuScene);
    rt.Step();
    rt.FindObject("OpenStoryModeLevels")->GetComponent<bk::Button>()->onClick.Invoke();
    rt.Step();
    return Pictures();
  }
  std::vector<bk::SpriteId> Pictures() {
    std::vector<bk::SpriteId> out;
    bk::GameObject* screen = rt.FindObject("StoryModeLevels");
    for (bk::GameObject* b : screen->Find("contentParent")->children()) out.push_back(b->GetComponent<bk::Image>()->sprite);
    for (int i = 0; i < 3; ++i)
      out.push_back(rt.FindObject("tmdImages" + std::to_string(i))->GetComponent<bk::Image>()->sprite);
    return out;
  }
  glm::vec4 Colour(const char* button) { return rt.FindObject(button)->GetComponent<bk::Image>()->color; }
  void Click(const char* button) {
    rt.FindObject(button)->GetComponent<bk::Button>()->onClick.Invoke();
    rt.Step();
  }

  bk::test::TempDir dir;
  bk::Runtime rt;
};

TEST_F(StoryScreenTest, EachLevelKeepsItsPictureAcrossVisitsAndTheModeSwitch) {
  const std::vector<bk::SpriteId> first = Open();
  ASSERT_GE(first.size(), 8u);
  EXPECT_GT(std::set<bk::SpriteId>(first.begin(), first.end()).size(), 4u) << "levels look alike";
  for (int visit = 0; visit < 3; ++visit) EXPECT_EQ(Open(), first) << "visit " << visit;
  Click("MultiplayerButtonClick");
  EXPECT_EQ(Pictures(), first);
}

TEST_F(StoryScreenTest, TheChosenPlayerModeIsTheLitButton) {
  Open();
  EXPECT_EQ(Colour("SinglePlayerButtonClick"), content::palette::kEmber);
  EXPECT_NE(Colour("MultiplayerButtonClick"), content::palette::kEmber);
  Click("MultiplayerButtonClick");
  EXPECT_NE(Colour("SinglePlayerButtonClick"), content::palette::kEmber);
  EXPECT_EQ(Colour("MultiplayerButtonClick"), content::palette::kEmber);
  // A new visit starts in single player, and says so.
  Open();
  EXPECT_EQ(Colour("SinglePlayerButtonClick"), content::palette::kEmber);
}

}  // namespace
