// The ad screen: banners at their corners, sized like the UI, and a full-screen ad that takes
// every press, counts down and can be closed only once its close button is up.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "services/ads/AdScreen.h"
#include "tests/support/TestSupport.h"

namespace {

class AdScreenFixture : public ::testing::Test {
 protected:
  AdScreenFixture() {
    rt.log().SetEcho(false);
    rt.screenWidth = 1280;
    rt.screenHeight = 720;
  }
  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  void Press(bk::GameObject* o) {
    const glm::vec2 at = o->GetComponent<bk::RectTransform>()->ScreenRect().center();
    rt.events().PointerDown(0, at);
    rt.events().PointerUp(0, at);
  }
  bk::Runtime rt;
  ads::AdScreen& screen = rt.Service<ads::AdScreen>();
};

TEST_F(AdScreenFixture, BannersSitAtTheirCornersScaledLikeTheUi) {
  struct Case {
    ads::AdPosition position;
    glm::vec2 corner;  // screen pixels
  };
  const float scale = 720.f / 1080.f * 1.f;  // 1280x720 against 1920x1080: both axes 2/3
  for (const Case& c : {Case{ads::AdPosition::TopLeft, {0, 0}}, Case{ads::AdPosition::TopRight, {1280, 0}},
                        Case{ads::AdPosition::BottomRight, {1280, 720}}}) {
    const int banner = screen.AddBanner(c.position);
    EXPECT_FALSE(screen.BannerOnScreen(banner));
    screen.SetBanner(banner, true, "headline", true);
    ASSERT_TRUE(screen.CornerOnScreen(c.position));
    const bk::Rect r = rt.FindObject("banner" + std::to_string(banner))->GetComponent<bk::RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.width(), 300 * scale, 0.5f);
    EXPECT_NEAR(r.height(), 250 * scale, 0.5f);
    const glm::vec2 near = {c.corner.x == 0 ? r.min.x : r.max.x, c.corner.y == 0 ? r.min.y : r.max.y};
    EXPECT_NEAR(near.x, c.corner.x, 0.5f);
    EXPECT_NEAR(near.y, c.corner.y, 0.5f);
  }
}

TEST_F(AdScreenFixture, AFullScreenAdTakesThePressesCountsDownAndClosesOnlyWhenAllowed) {
  // A game button under the ad.
  bk::GameObject* canvas = bk::MakeCanvas(rt, "game");
  int gameClicks = 0;
  bk::Button* button = bk::MakeButton(rt, "play", canvas, {0, 0}, {1920, 1080}, "play");
  button->onClick.AddListener([&] { ++gameClicks; });
  bool completed = false;
  int closes = 0;
  bool closedCompleted = false;
  ads::FullScreenAd ad;
  ad.kind = "interstitial";
  ad.length = 5;
  ad.closeAfter = 3;
  ad.onComplete = [&] { completed = true; };
  ad.onClose = [&](bool c) {
    ++closes;
    closedCompleted = c;
  };
  ASSERT_TRUE(screen.Present(ad));
  EXPECT_FALSE(screen.Present(ad)) << "one full-screen ad at a time";
  Press(&button->gameObject());
  EXPECT_EQ(gameClicks, 0) << "the ad takes the press";
  EXPECT_FALSE(screen.closeAvailable());
  EXPECT_EQ(rt.FindObject("countdown")->GetComponent<bk::Text>()->text, "Ad · 5");

  Run(3 * 60 + 1);
  ASSERT_TRUE(screen.closeAvailable());
  EXPECT_FALSE(completed);
  Run(2 * 60);
  EXPECT_TRUE(completed);
  Press(screen.closeButton());
  EXPECT_FALSE(screen.showing());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(closedCompleted);
  Press(&button->gameObject());
  EXPECT_EQ(gameClicks, 1) << "the game has its input back";
}

TEST_F(AdScreenFixture, ARewardedVideoCountsDownToItsRewardInRealTimeAndClosesEarlyUnpaid) {
  rt.Service<bk::TimeScaleOwner>().Hold("revive");  // the game is frozen under a revive offer
  bool completed = false;
  bool closedCompleted = true;
  ads::FullScreenAd ad;
  ad.kind = "rewarded";
  ad.rewarded = true;
  ad.length = 10;
  ad.closeAfter = 0;
  ad.onComplete = [&] { completed = true; };
  ad.onClose = [&](bool c) { closedCompleted = c; };
  ASSERT_TRUE(screen.Present(ad));
  EXPECT_TRUE(screen.closeAvailable()) << "a rewarded video can be closed at once";
  Run(4 * 60);
  EXPECT_EQ(rt.FindObject("countdown")->GetComponent<bk::Text>()->text, "Reward in 6 s");
  Press(screen.closeButton());
  EXPECT_FALSE(closedCompleted);
  Run(10 * 60);
  EXPECT_FALSE(completed) << "a closed ad plays no further";
}

}  // namespace

namespace {

// What the game's time scale is under an ad and after it: held at 0 while the ad is up, then
// whatever the game's own requests give.
struct PauseCase {
  const char* what;
  const char* holdBefore;     // held when the ad is asked for (null: nothing)
  const char* holdAfterAsking; // held by the caller right after asking (null: nothing)
  bool releaseDuringAd;       // the hold from before goes while the ad plays, as a reward does
  float afterClose;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.what; }

class AdPausesTheGame : public AdScreenFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AdPausesTheGame, HeldAtZeroUnderTheAdThenWhatTheGameAskedFor) {
  const PauseCase& c = GetParam();
  bk::TimeScaleOwner& owner = rt.Service<bk::TimeScaleOwner>();
  if (c.holdBefore) owner.Hold(c.holdBefore);
  ads::FullScreenAd ad;
  ad.kind = "interstitial";
  ad.closeAfter = 0;
  ASSERT_TRUE(screen.Present(ad));
  if (c.holdAfterAsking) owner.Hold(c.holdAfterAsking);
  Run(30);
  EXPECT_EQ(rt.time.timeScale, 0.f);
  if (c.releaseDuringAd) owner.Release(c.holdBefore);
  Run(30);
  EXPECT_EQ(rt.time.timeScale, 0.f);
  screen.Close();
  EXPECT_EQ(rt.time.timeScale, c.afterClose);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdPausesTheGame,
    ::testing::Values(PauseCase{"PlayingGameResumes", nullptr, nullptr, false, 1.f},
                      PauseCase{"AResultPanelFrozenRightAfterStaysFrozen", nullptr, "result panel", false, 0.f},
                      PauseCase{"ARewardDuringTheAdResumesAtTheClose", "revive", nullptr, true, 1.f}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
