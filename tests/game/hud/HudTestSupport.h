// The HUD tests' world: a real runtime with a profile store on disk, the "HudRange" scene
// (the kit's player, the player hooks and the level HUD), taps through the event system, and
// a stand-in ad service that records what the HUD asked of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/HudRange.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/hud/UiManager.h"
#include "game/state/CommonInfo.h"
#include "kit/player/PlayerController.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace hudtest {

// Keeps what the HUD asked for, and whether a rewarded video is ready.
class StubAds : public AdManager {
 public:
  bool rewardReady = true;
  std::vector<std::string> calls;
  void HidePanelBanner() override { calls.push_back("HidePanelBanner"); }
  void ShowPanelBanner() override { calls.push_back("ShowPanelBanner"); }
  bool IsRewardReady() override { return rewardReady; }
  void ShowRewardedAD() override { calls.push_back("ShowRewardedAD"); }
  void ShowIntertitial() override { calls.push_back("ShowIntertitial"); }
};

class HudFixture : public ::testing::Test {
 protected:
  HudFixture() {
    rt.log().SetEcho(false);
    rt.screenWidth = 1920;
    rt.screenHeight = 1080;
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    rt.RegisterScene(content::kHudRangeScene, content::BuildHudRange);
    rt.RegisterScene("MainMenu", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("menu"); });
  }

  // Loads the HUD scene and runs its first frame.
  void Load() {
    rt.LoadSceneAsync(content::kHudRangeScene);
    rt.Step();
  }
  // An ad service kept across loads; the next scene's HUD sees it from its start.
  StubAds* AddAds() {
    ads = rt.CreateObject("AdManager")->AddComponent<StubAds>();
    return ads;
  }
  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  UiManager& hud() { return *UiManager::instance.Get(); }
  kit::PlayerController& player() { return *hud().player.Get(); }
  bk::ProfileStore& store() { return *rt.store(); }

  // The object named `name` under the HUD (the first one found walking down, or under `from`).
  bk::GameObject* Under(const std::string& name, bk::GameObject* from = nullptr) {
    bk::GameObject* root = from ? from : &hud().gameObject();
    for (bk::GameObject* c : root->children()) {
      if (c->name == name) return c;
      if (bk::GameObject* found = Under(name, c)) return found;
    }
    return nullptr;
  }
  // A tap at the centre of the object's rectangle, as a finger gives it.
  void Tap(bk::GameObject* o, int pointer = 1) {
    ASSERT_NE(o, nullptr);
    const glm::vec2 at = o->GetComponent<bk::RectTransform>()->ScreenRect().center();
    rt.events().PointerDown(pointer, at);
    rt.events().PointerUp(pointer, at);
  }
  void Tap(const std::string& name) { Tap(Under(name)); }
  bool Active(const std::string& name) {
    bk::GameObject* o = Under(name);
    return o && o->activeInHierarchy();
  }
  // Hurts the player through the kit and lets the health read-out reach the HUD.
  void Hurt(float amount) {
    player().Damage(amount);
    rt.Step();
  }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::test::TempDir dir{"bk-hud"};
  bk::Runtime rt;
  StubAds* ads = nullptr;
};

}  // namespace hudtest
