// A runtime with the real ad service on its two simulated networks and a real profile store:
// the "Splash" scene holds the service, as in the game.
#pragma once

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/state/CommonInfo.h"
#include "services/ads/AdScreen.h"
#include "services/ads/PlacementNetwork.h"
#include "services/ads/UnitNetwork.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace adstest {

// Production settings as a scene would set them.
inline constexpr const char* kProdInterstitial = "ca-app-pub-1111111111111111/1000000001";
inline constexpr const char* kProdRewarded = "ca-app-pub-1111111111111111/1000000002";
inline constexpr const char* kProdRewardedInterstitial = "ca-app-pub-1111111111111111/1000000003";
inline constexpr const char* kProdBanner = "ca-app-pub-1111111111111111/1000000004";
inline constexpr const char* kGameId = "5550123";

class AdFixture : public ::testing::Test {
 protected:
  AdFixture() {
    rt.log().SetEcho(false);
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    AdManager::instance.Reset();
    rt.RegisterScene("Splash", [this](bk::Runtime& r, bk::Scene&) {
      auto* m = r.CreateObject("AdManager")->AddComponent<AdManager>();
      m->isTesting = testing;
      m->interstitialID = kProdInterstitial;
      m->rewardedAdID = kProdRewarded;
      m->rewardedIntertitialID = kProdRewardedInterstitial;
      m->bannerID = kProdBanner;
      m->gameID = kGameId;
    });
    rt.RegisterScene("Level", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("level"); });
  }

  // Builds "Splash" and runs its first frame: the service is created and starts its loads.
  AdManager& Start() {
    rt.LoadSceneAsync("Splash");
    rt.Step();
    return *AdManager::instance.Get();
  }
  AdManager& ads() { return *AdManager::instance.Get(); }
  ads::UnitNetwork& units() { return rt.Service<ads::UnitNetwork>(); }
  ads::PlacementNetwork& placements() { return rt.Service<ads::PlacementNetwork>(); }
  ads::AdScreen& screen() { return rt.Service<ads::AdScreen>(); }

  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  // Runs frames until `done` holds, at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) { return bk::test::RunUntil(rt, done, seconds); }
  // Until every full-screen source of both networks is ready (test units and fill all).
  void LoadEverything() {
    ASSERT_TRUE(RunUntil([&] {
      return ads().interstitial->IsLoaded() && ads().rewardedAd->IsLoaded() && ads().rewardedInterstitialAd &&
             placements().IsReady("video") && placements().IsReady("rewardedVideo");
    }));
  }
  // The player presses the full-screen ad's close button.
  void PressClose() {
    bk::GameObject* close = screen().closeButton();
    ASSERT_TRUE(close && close->activeInHierarchy());
    const glm::vec2 at = close->GetComponent<bk::RectTransform>()->ScreenRect().center();
    rt.events().PointerDown(0, at);
    rt.events().PointerUp(0, at);
  }
  // The player watches the ad on screen to its end and closes it; then its news arrives.
  void WatchToTheEnd() {
    ASSERT_TRUE(screen().showing());
    ASSERT_TRUE(RunUntil([&] { return screen().completed() && screen().closeAvailable(); }));
    PressClose();
    Run(3);
  }
  int Stored(const char* key) { return rt.store()->GetInt(key, -1); }

  bool testing = true;
  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::test::TempDir dir{"bk-ads"};
  bk::Runtime rt;
};

}  // namespace adstest
