// The splash waits in scaled game time and loads once; loading panels swap the banners.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "game/ads/AdManager.h"
#include "game/frontend/LoadingPanels.h"
#include "game/frontend/Splash.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test gets its own runtime and counter. Start has to come before any check on the active
// scene, since SetUp only registers "Next" and loads nothing.
struct SplashFixture : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    rt.RegisterScene("Next", [this](bk::Runtime& r, bk::Scene&) {
      ++nextBuilds;
      r.CreateObject("next");
    });
  }
  // The scene builder captures waitTime by value because the runtime keeps the builder after Start
  // has returned. The fields are set once AddComponent is back, so whatever Splash does inside
  // that call still sees its defaults.
  void Start(float waitTime) {
    rt.RegisterScene("Splash", [waitTime](bk::Runtime& r, bk::Scene&) {
      auto* s = r.CreateObject("Splash")->AddComponent<Splash>();
      s->sceneToLoad = "Next";
      s->waitTime = waitTime;
    });
    rt.LoadSceneAsync("Splash");
    rt.Step();  // frame 1: the splash scene starts
  }
  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  bk::Runtime rt;
  int nextBuilds = 0;
};

TEST_F(SplashFixture, DefaultsAreThreeSecondsAndNoScene) {
  Splash s;
  EXPECT_EQ(s.waitTime, 3.f);
  EXPECT_TRUE(s.sceneToLoad.empty());
}

TEST_F(SplashFixture, LoadsAfterThreeSecondsOfGameTimeAndOnlyOnce) {
  Start(3);
  // Start has used frame 1, so this ends on frame 174, a few frames short of the three seconds.
  Run(173);  // game time 2.9 s
  EXPECT_EQ(rt.ActiveSceneName(), "Splash");
  EXPECT_FALSE(rt.SceneLoadPending());
  Run(7);  // frame 181, game time 3.0 s: the wait ends and the load is asked for
  EXPECT_TRUE(rt.SceneLoadPending());
  // A load asked for in one frame is carried out by the next step, so the scene name changes here
  // and not above.
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "Next");
  // Ten more seconds at 60 frames a second, over three times the wait: a repeated request would
  // build "Next" again and raise the count to 2.
  Run(600);
  EXPECT_EQ(nextBuilds, 1);
}

TEST_F(SplashFixture, ZeroWaitLoadsOnTheNextFrameNotTheSameOne) {
  Start(0);
  EXPECT_FALSE(rt.SceneLoadPending());
  rt.Step();
  EXPECT_TRUE(rt.SceneLoadPending());
}

TEST_F(SplashFixture, FrozenTimeHoldsTheSplash) {
  Start(3);
  rt.Service<bk::TimeScaleOwner>().Request("test", 0);
  Run(600);
  EXPECT_EQ(rt.ActiveSceneName(), "Splash");
  rt.Service<bk::TimeScaleOwner>().Request("test", 1);
  // The wait takes 180 frames after the start and the scene swap one more, so 182 leaves one to
  // spare.
  Run(182);
  EXPECT_EQ(rt.ActiveSceneName(), "Next");
}

// A stand-in ad service that keeps the banner state a player would see.
class BannerAds : public AdManager {
 public:
  // Starts true, so that a missing HidePanelBanner call shows up in the check below.
  bool panelBanner = true;
  bool loadingBanners = false;
  std::vector<std::string> calls;
  void HidePanelBanner() override {
    calls.push_back("HidePanelBanner");
    panelBanner = false;
  }
  void ShowLoadingBanner() override {
    calls.push_back("ShowLoadingBanner");
    loadingBanners = true;
  }
  void HideLoadingBanner() override {
    calls.push_back("HideLoadingBanner");
    loadingBanners = false;
  }
};

TEST(LoadingPanelsTest, PanelSwapsBannersAndLeavingTheSceneTakesThemDown) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  BannerAds* ads = nullptr;
  rt.RegisterScene("Menu", [&](bk::Runtime& r, bk::Scene&) {
    ads = r.CreateObject("AdManager")->AddComponent<BannerAds>();
    bk::GameObject* panel = r.CreateObject("loadingPanel");
    panel->AddComponent<LoadingPanels>();
    panel->SetActive(false);
  });
  rt.RegisterScene("Level", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("level"); });
  rt.LoadSceneAsync("Menu");
  rt.Step();
  ASSERT_EQ(AdManager::instance.Get(), ads);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideLoadingBanner", "HidePanelBanner"}))
      << "the service creates its banners hidden; an inactive panel does nothing";
  ads->calls.clear();

  // No step follows: the banner calls must come from the activation itself.
  rt.FindObject("loadingPanel")->SetActive(true);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HidePanelBanner", "ShowLoadingBanner"}));
  EXPECT_FALSE(ads->panelBanner);
  EXPECT_TRUE(ads->loadingBanners);

  rt.LoadSceneAsync("Level");
  rt.Step();
  EXPECT_FALSE(ads->loadingBanners) << "the ad service survives the load and the banners went down";
  // Two calls from the activation plus one HideLoadingBanner on leaving.
  EXPECT_EQ(ads->calls.size(), 3u) << "hidden once, not once per callback";
}

TEST(LoadingPanelsTest, WorksWithoutAnAdService) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  // The instance is static and could still refer to a service from an earlier test.
  AdManager::instance.Reset();
  bk::GameObject* panel = rt.CreateObject("loadingPanel");
  panel->AddComponent<LoadingPanels>();
  panel->SetActive(false);
  panel->SetActive(true);
  rt.Destroy(panel);
  rt.Step();
  SUCCEED();
}

}  // namespace
