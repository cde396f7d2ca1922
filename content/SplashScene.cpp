// "Splash": the studio card shown for three seconds of game time, then the main menu. The ad
// service is created here so it exists, kept across loads, from the first scene on.
#include "content/Content.h"
#include "content/Palette.h"
#include "content/SceneBuilders.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiBuild.h"
#include "game/ads/AdManager.h"
#include "content/MainMenuHub.h"
#include "game/frontend/Preloader.h"
#include "game/frontend/Splash.h"

namespace content {

void BuildSplash(bk::Runtime& rt, bk::Scene&) {
  {
    // This build runs against the networks' stand-ins, so it asks for their test units; a
    // store build clears isTesting and the production ids below are used.
    bk::Runtime::BuildScope scope(rt);
    auto* ads = rt.CreateObject("AdManager")->AddComponent<AdManager>();
    ads->isTesting = true;
    ads->interstitialID = "ca-app-pub-6813047729815134/4190637285";
    ads->rewardedAdID = "ca-app-pub-6813047729815134/7525901362";
    ads->rewardedIntertitialID = "ca-app-pub-6813047729815134/2849175530";
    ads->bannerID = "ca-app-pub-6813047729815134/9063318846";
    ads->gameID = "4418201";
  }

  bk::GameObject* canvas = bk::MakeCanvas(rt, "SplashCanvas");
  bk::MakeImage(rt, "background", canvas, {0, 0}, {0, 0}, palette::kNight, 0, bk::Anchors::Stretch());
  bk::Text* title = bk::MakeText(rt, "SplashTitle", canvas, {0, 60}, {1600, 220}, "BRAKKENFALL", 150);
  title->color = palette::kEmber;
  title->bold = true;
  bk::Text* tag = bk::MakeText(rt, "SplashTagline", canvas, {0, -90}, {1200, 80}, "hold the line", 48);
  tag->color = palette::kAsh;

  auto* splash = rt.CreateObject("Splash")->AddComponent<Splash>();
  splash->sceneToLoad = kMainMenuScene;
  splash->waitTime = 3;
  // The menu's pictures are drawn during the wait, a few milliseconds a frame.
  splash->gameObject().AddComponent<Preloader>()->tasks = MenuArtTasks(rt);
}

}  // namespace content
