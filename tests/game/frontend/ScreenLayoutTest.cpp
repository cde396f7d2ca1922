// Every screen and panel of the game on a 16:9, a 19.5:9 and a 20:9 phone: each is reached as a
// player reaches it (the real scenes from the splash on, with the real ad service, buttons
// pressed through the event system) and what is then in sight must lie on the screen, with no
// control over another, no widget covering one it does not sit on, and every label's text
// inside its rect (measured with the renderer's fonts where the build has them).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/HudRange.h"
#include "content/PickupArt.h"
#include "content/UICustomizerScene.h"
#include "content/WeaponCatalogue.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ads/AdManager.h"
#include "game/hud/UiManager.h"
#include "game/hud/bomb.h"
#include "game/state/CommonInfo.h"
#include "kit/player/PlayerController.h"
#include "services/ads/PlacementNetwork.h"
#include "services/ads/UnitNetwork.h"
#include "services/minimap/MinimapMarker.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UiLayoutCheck.h"

#if BK_TEXT_METRICS
#include "engine/sdl/TextLayout.h"
#include "tests/support/SharedStateReset.h"
#endif

namespace {

struct ScreenSize {
  int w, h;
  bk::Runtime::ScreenInsets insets{};  // the phone's cut-out or rounded corners, in pixels
  const char* shape = "";
};
constexpr ScreenSize kSizes[] = {
    {1280, 720},
    {2340, 1080},
    {2400, 1080},
    // Landscape either way round: the camera's cut-out on the left, then on the right.
    {2400, 1080, {110, 0, 0, 0}, " cut-out left"},
    {2400, 1080, {0, 0, 110, 0}, " cut-out right"},
    {2340, 1080, {40, 40, 40, 40}, " rounded corners"},
};

// One run of the game at one screen size, on a fresh profile.
class World {
 public:
  explicit World(ScreenSize size) {
    rt.log().SetEcho(false);
    rt.screenWidth = size.w;
    rt.screenHeight = size.h;
    rt.safeAreaInsets = size.insets;
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    AdManager::instance.Reset();
    content::RegisterScenes(rt);
  }

  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  void Load(const std::string& scene) {
    rt.LoadSceneAsync(scene);
    rt.Step();
    EXPECT_EQ(rt.ActiveSceneName(), scene);
  }
  // The splash's first frame: the ad service is up, every ad it asks for fills at once.
  void Boot() {
    Load(content::kStartScene);
    rt.Service<ads::UnitNetwork>().FillAll();
    rt.Service<ads::PlacementNetwork>().FillAll();
    Run(30);
  }
  // The main menu once its loading cover is gone, showing the largest balances and the
  // widest name the profile can hold.
  void Menu() {
    Boot();
    rt.store()->SetInt(CommonInfo::COINS, 2147483647);
    rt.store()->SetInt(CommonInfo::GEMS, 2147483647);
    rt.store()->SetString(CommonInfo::CURRENT_PLAYER_NAME, "WWWWWWWWWWWWWWWW");
    Load(content::kMainMenuScene);
    Run(70);
  }
  // The level HUD's yard, with every weapon owned and the longest-named one in hand.
  void Level() {
    Boot();
    OwnEveryWeapon();
    rt.store()->SetInt(CommonInfo::CURRENT_WEAPON_INDEX, LongestNamed().gameplayIndex);
    Load(content::kHudRangeScene);
    Run(5);
  }

  // The weapon catalogue published, and every weapon of it owned.
  void OwnEveryWeapon() {
    CommonInfo::weapons = std::make_shared<std::vector<WeaponInfo>>(content::BuildWeaponInfos());
    for (const WeaponInfo& info : *CommonInfo::weapons) rt.store()->SetInt(info.weaponName, 1);
  }
  // The weapon of the catalogue with the longest shown name.
  static const WeaponInfo& LongestNamed() {
    static const std::vector<WeaponInfo> all = content::BuildWeaponInfos();
    return *std::max_element(all.begin(), all.end(), [](const WeaponInfo& a, const WeaponInfo& b) {
      return a.ShownName().size() < b.ShownName().size();
    });
  }

  // The one active object of that name (under the one active object named `under`).
  bk::GameObject* Shown(const std::string& name, const std::string& under = "") {
    std::vector<bk::GameObject*> found;
    std::function<void(bk::GameObject*)> walk = [&](bk::GameObject* o) {
      if (!o->activeInHierarchy()) return;
      if (o->name == name) found.push_back(o);
      for (bk::GameObject* c : o->children()) walk(c);
    };
    if (!under.empty()) {
      bk::GameObject* root = Shown(under);
      if (!root) return nullptr;
      for (bk::GameObject* c : root->children()) walk(c);
    } else {
      for (bk::Scene* s : rt.LoadedScenes())
        for (bk::GameObject* o : s->Roots()) walk(o);
    }
    if (found.size() != 1) {
      ADD_FAILURE() << found.size() << " active objects named " << name << (under.empty() ? "" : " under " + under);
      return nullptr;
    }
    return found[0];
  }
  // A finger's tap at the middle of the object, which must be what the finger meets there.
  void Click(bk::GameObject* o) {
    if (!o) return;
    const glm::vec2 at = o->GetComponent<bk::RectTransform>()->ScreenRect().center();
    bk::GameObject* hit = rt.events().Raycast(at);
    EXPECT_TRUE(hit && (hit == o || hit->IsDescendantOf(o)))
        << bk::test::UiPath(*o) << " is covered by " << (hit ? bk::test::UiPath(*hit) : "nothing");
    rt.events().PointerDown(1, at);
    rt.events().PointerUp(1, at);
  }
  void Click(const std::string& name, const std::string& under = "") { Click(Shown(name, under)); }
  void Type(const std::string& text) { rt.events().TextInput(text); }

  UiManager& hud() { return *UiManager::instance.Get(); }
  kit::PlayerController& player() { return *hud().player.Get(); }
  // The player walks onto a thing placed there.
  void Place(const bk::Prefab& prefab, glm::vec3 at) {
    rt.Instantiate(prefab, nullptr)->transform().SetPosition(at);
    rt.Step();
    player().Teleport(at);
    Run(3);
  }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::test::TempDir dir{"bk-layout"};
  bk::Runtime rt;
};

struct Screen {
  const char* name;
  const char* shows;  // an object that must then be in sight
  std::function<void(World&)> open;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// Drawn from pieces that overlap by design: the minimap's walls and markers, and the ad
// networks' banners (their creative is the network's, not laid out here).
const std::vector<std::string> kPictures = {"minimap", "banner0", "banner1", "banner2"};

const Screen kScreens[] = {
    {"Splash", "SplashTitle", [](World& w) { w.Load(content::kStartScene); }},
    {"MenuLoading", "loadingText",
     [](World& w) {
       w.Boot();
       w.Load(content::kMainMenuScene);
     }},
    {"Menu", "playArea", [](World& w) { w.Menu(); }},
    {"Settings", "volSlider",
     [](World& w) {
       w.Menu();
       w.Click("OpenSettings");
       w.Run(15);
     }},
    {"Profile", "iconParent",
     [](World& w) {
       w.Menu();
       w.Click("OpenProfile");
       w.Click("3", "iconParent");
       w.Run(15);
     }},
    {"ProfileRenamed", "changeNameButtonByAd",
     [](World& w) {
       w.Menu();
       w.Click("OpenProfile");
       w.Click("palyerNameInput");
       w.Type("WWWWWWWWWWWWWWWW");
       w.Click("changeNameButton");
       w.Click("palyerNameInput");
       w.Type("MMMMMMMMMMMMMMMM");
       w.Run(15);
     }},
    {"Rewards", "GetGrenadeReward",
     [](World& w) {
       w.Menu();
       w.Click("OpenRewards");
       w.Run(15);
     }},
    {"RewardedVideo", "fullScreenAd",
     [](World& w) {
       w.Menu();
       w.Click("OpenRewards");
       w.Click("GetCoinsReward");
       w.Run(30);
     }},
    {"RewardedVideoClosedEarly", "earlyCloseNotice",
     [](World& w) {
       w.Menu();
       w.Click("OpenRewards");
       w.Click("GetCoinsReward");
       w.Run(30);
       w.Click("closeButton");
       w.Run(2);
     }},
    {"LinkWithoutBrowser", "LinkNotice",
     [](World& w) {
       w.Menu();
       dynamic_cast<bk::RecordingPlatform&>(w.rt.platform()).noBrowser = true;
       w.Click("OpenLink");
       w.Run(2);
     }},
    {"DailyRewards", "claimButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenDailyRewards");
       w.Run(15);
     }},
    {"DailyRewardsClaimed", "days",
     [](World& w) {
       w.Menu();
       w.Click("OpenDailyRewards");
       w.Click("claimButton");
       w.Run(15);
     }},
    {"Share", "ShareGame",
     [](World& w) {
       w.Menu();
       w.Click("OpenShare");
       w.Run(15);
     }},
    {"Story", "StoryHeading",
     [](World& w) {
       w.Menu();
       w.Click("OpenStoryModeLevels");
       w.Run(5);
     }},
    {"StoryMultiplayer", "MultiplayerButtonClick",
     [](World& w) {
       w.Menu();
       w.Click("OpenStoryModeLevels");
       w.Run(2);
       w.Click("MultiplayerButtonClick");
       w.Run(2);
     }},
    {"StoryLoading", "loadingText",
     [](World& w) {
       w.Menu();
       w.Click("OpenStoryModeLevels");
       w.Run(2);
       w.Click("0", "contentParent");  // checked before the next frame swaps the scene
     }},
    {"QuickArcade", "QuickHeading",
     [](World& w) {
       w.Menu();
       w.Click("OpenQuickMatchlevels");
       w.Run(5);
     }},
    {"QuickLoading", "loadingText",
     [](World& w) {
       w.Menu();
       w.Click("OpenQuickMatchlevels");
       w.Run(2);
       w.Click("0", "contentParent");
     }},
    {"QuickArcadeTimerSquad", "timerImage",
     [](World& w) {
       w.Menu();
       w.Click("OpenQuickMatchlevels");
       w.Run(2);
       w.Click("TimerMode");
       w.Click("Mulitplayer");
       w.Run(2);
     }},
    {"QuickZombiesBomb", "bomdImage",
     [](World& w) {
       w.Menu();
       w.Click("OpenZombieMode");
       w.Run(2);
       w.Click("BombMode");
       w.Run(2);
     }},
    {"ShopEveryWeapon", "weaponList",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       w.Run(5);
     }},
    {"ShopLongestNameLocked", "watchAdButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       const WeaponInfo& longest = World::LongestNamed();
       const char* tabs[] = {"pistolButton", "smgButton", "arButton", "hmgButton", "sniperButton"};
       w.Click(tabs[static_cast<int>(longest.category)]);
       w.Run(2);
       const auto& all = *CommonInfo::weapons;
       for (size_t i = 0; i < all.size(); ++i)
         if (all[i].weaponName == longest.weaponName) w.Click(std::to_string(i), "contentParent");
       w.Run(2);
       bk::GameObject* name = w.Shown("weaponName");
       ASSERT_NE(name, nullptr);
       EXPECT_EQ(name->GetComponent<bk::Text>()->text, longest.ShownName());
       EXPECT_NE(w.Shown("buyButton"), nullptr);
     }},
    {"ShopPistols", "pistolButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       w.Click("pistolButton");
       w.Run(2);
     }},
    {"ShopSmgs", "smgButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       w.Click("smgButton");
       w.Run(2);
     }},
    {"ShopRifles", "arButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       w.Click("arButton");
       w.Run(2);
     }},
    {"ShopHeavy", "hmgButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       w.Click("hmgButton");
       w.Run(2);
     }},
    {"ShopSnipers", "sniperButton",
     [](World& w) {
       w.Menu();
       w.Click("OpenWeaponManager");
       w.Click("sniperButton");
       w.Run(2);
     }},
    {"ShopCoinsNeeded", "coinsNeededPanel",
     [](World& w) {
       w.Menu();
       w.rt.store()->SetInt(CommonInfo::COINS, 0);
       w.Click("OpenWeaponManager");
       w.Click("sniperButton");
       w.Click("37", "contentParent");
       w.Click("buyButton");
       w.Run(2);
     }},
    {"Customizer", "toolbar",
     [](World& w) {
       w.Menu();
       w.Click("OpenUICustomizer");
       w.Run(3);
       EXPECT_EQ(w.rt.ActiveSceneName(), content::kUICustomizerScene);
       w.Run(5);
     }},
    {"CustomizerSaved", "msgPanel",
     [](World& w) {
       w.Menu();
       w.Click("OpenUICustomizer");
       w.Run(8);
       w.Click("Fire");
       w.Click("SaveData");
       w.Run(2);
     }},
    {"LevelInPlay", "MoveStick",
     [](World& w) {
       w.Level();
       bk::GameObject* ammo = w.Shown("ammoText", "UiManager");
       ASSERT_NE(ammo, nullptr);
       EXPECT_NE(ammo->GetComponent<bk::Text>()->text.find(World::LongestNamed().ShownName()), std::string::npos);
     }},
    {"LevelTimerAndHeadShot", "timerText",
     [](World& w) {
       w.Level();
       w.hud().SetTimer("10:00");
       w.hud().HeadShot();
       w.Run(2);
     }},
    {"LevelTeamCounts", "TDMPanel",
     [](World& w) {
       w.Level();
       w.hud().ActiveTDMPanel(TDM::TeamDeathMatch);
       w.Run(2);
     }},
    {"Paused", "bindings",
     [](World& w) {
       w.Level();
       w.Click("PauseButtonClick");
       w.Run(2);
     }},
    {"RestartLoading", "loadingText",
     [](World& w) {
       w.Level();
       w.Click("PauseButtonClick");
       w.Run(2);
       w.Click("Restart", "pausePanel");  // checked before the next frame reloads the level
     }},
    {"ReviveOffer", "ReviveButtonClick",
     [](World& w) {
       w.Level();
       w.player().Damage(95);
       w.Run(5);
     }},
    {"Lost", "gameLosePanel",
     [](World& w) {
       w.Level();
       w.player().Damage(500);
       w.Run(300);  // the panel, and the interstitial over it until its close button shows
       w.Click("closeButton");
       w.Run(15);
     }},
    {"WinInterstitial", "fullScreenAd",
     [](World& w) {
       w.Level();
       w.player().Teleport({0.f, 0.f, 14.f});
       w.Run(150);
     }},
    {"Won", "NextButtonClick",
     [](World& w) {
       w.Level();
       w.player().Teleport({0.f, 0.f, 14.f});
       w.Run(400);  // past the interstitial's close button
       w.Click("closeButton");
       w.Run(15);
     }},
    {"LootBoxEveryWeapon", "CloseLootBox",
     [](World& w) {
       w.Level();
       w.Place(content::LootBoxPrefab(), {6.f, 0.f, -10.f});
     }},
    {"WeaponPickUp", "weaponPickUpButton",
     [](World& w) {
       w.Level();
       // The longest name of the catalogue on the offer.
       w.Place(content::WeaponPickupPrefab(World::LongestNamed().gameplayIndex), {6.f, 0.f, -10.f});
     }},
    {"BombDefusing", "bombTimerText",
     [](World& w) {
       w.Level();
       bk::GameObject* o = w.rt.CreateObject("bomb0");
       o->transform().localPosition = {6.f, 0.f, -14.f};
       auto* volume = o->AddComponent<bk::BoxCollider>(glm::vec3(2.f, 3.f, 2.f));
       volume->center = {0.f, 1.5f, 0.f};
       volume->isTrigger = true;
       o->AddComponent<services::MinimapMarker>();
       o->AddComponent<bomb>()->timeToDefuse = 5;
       w.rt.Step();
       w.player().Teleport({6.f, 0.f, -14.f});
       w.Run(30);
     }},
};

class ScreenLayout : public ::testing::TestWithParam<Screen> {
 protected:
  static void SetUpTestSuite() {
#if BK_TEXT_METRICS
    metricsLog_ = std::make_unique<bk::Log>();
    metricsLog_->SetEcho(false);
    metrics_ = std::make_unique<bk::sdl::TextMetrics>(*metricsLog_);
#endif
  }
  static void TearDownTestSuite() {
#if BK_TEXT_METRICS
    metrics_.reset();
    metricsLog_.reset();
#endif
  }
  static bk::test::MeasureText Measure() {
#if BK_TEXT_METRICS
    return [](const bk::Text& t, float scale, float width) { return metrics_->Measure(t, scale, width); };
#else
    return {};  // a headless-only build has no fonts to measure with
#endif
  }
#if BK_TEXT_METRICS
  static inline std::unique_ptr<bk::Log> metricsLog_;
  static inline std::unique_ptr<bk::sdl::TextMetrics> metrics_;
#endif
};

TEST_P(ScreenLayout, FitsTheScreenWithNothingClippedOrCovered) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + size.shape);
    World world(size);
    GetParam().open(world);
    const std::vector<bk::test::UiWidget> inSight = bk::test::VisibleUi(world.rt);
    bk::GameObject* shown = world.Shown(GetParam().shows);
    EXPECT_TRUE(shown && std::any_of(inSight.begin(), inSight.end(), [shown](const bk::test::UiWidget& w) {
      return w.object == shown || w.object->IsDescendantOf(shown);
    })) << GetParam().shows << " is not in sight";
    for (const std::string& fault : bk::test::LayoutFaults(world.rt, Measure(), kPictures)) ADD_FAILURE() << fault;
  }
}

// The check itself, on a screen built to show each fault it must catch, and the same screen
// laid out right (which keeps the overlaps that are meant: a button on a look pad, a shade
// over a locked entry's label, a label on its plate).
TEST_F(ScreenLayout, TheCheckCatchesAHeadingCutAButtonOverTheMapAndALabelTooLong) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.screenWidth = 2400;
  rt.screenHeight = 1080;
  bool broken = true;
  rt.RegisterScene("Sample", [&broken](bk::Runtime& r, bk::Scene&) {
    using bk::Anchors;
    bk::GameObject* canvas = bk::MakeCanvas(r, "canvas");
    // 20:9 leaves the canvas 966 units high: a heading at 440 from the middle is cut.
    bk::MakeText(r, "heading", canvas, {0, broken ? 440.f : 400.f}, {600, 90}, "STORY", 72);
    bk::Image* map = bk::MakeImage(r, "minimap", canvas, {-30, -150}, {220, 220}, glm::vec4(0, 0, 0, 0.6f), 0,
                                   Anchors::At({1, 1}));
    map->raycastTarget = false;
    bk::MakeButton(r, "bullet", canvas, {-120, broken ? -280.f : -420.f}, {130, 130}, "", Anchors::At({1, 1}));
    bk::MakeButton(r, "fire", canvas, {300, 0}, {200, 100}, "fire");
    bk::MakeButton(r, "aim", canvas, {broken ? 420.f : 560.f, 0}, {200, 100}, "aim");
    bk::MakeText(r, "caption", canvas, {-300, 0}, {300, 50},
                 broken ? "a line far too long for its little rect" : "fits", 40);
    // A plate drawn over a label instead of under it.
    if (!broken) bk::MakeImage(r, "plate", canvas, {-300, -200}, {400, 120}, glm::vec4(1.f));
    bk::MakeText(r, "under", canvas, {-300, -200}, {300, 50}, "hidden", 40);
    if (broken) bk::MakeImage(r, "plate", canvas, {-300, -200}, {400, 120}, glm::vec4(1.f));
    // An invisible touch surface drawn over a button takes its presses.
    auto pad = [&r, canvas] {
      bk::MakeButton(r, "pad", canvas, {-300, 0}, {500, 300}, "", Anchors::At({1, 0}))
          ->gameObject().GetComponent<bk::Image>()->color = glm::vec4(0.f);
    };
    if (!broken) pad();
    bk::MakeButton(r, "jump", canvas, {-200, 100}, {120, 120}, "", Anchors::At({1, 0}));
    if (broken) pad();
    // A see-through shade over a label.
    bk::MakeText(r, "level", canvas, {-500, 300}, {300, 60}, "level 2", 40);
    bk::MakeImage(r, "lock", canvas, {-500, 300}, {320, 80}, glm::vec4(0, 0, 0, 0.7f))->raycastTarget = false;
  });
  rt.LoadSceneAsync("Sample");
  rt.Step();
  std::vector<std::string> faults = bk::test::LayoutFaults(rt, Measure());
  auto has = [&faults](const std::string& a, const std::string& b) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
      return f.find(a) != std::string::npos && f.find(b) != std::string::npos;
    });
  };
  EXPECT_TRUE(has("canvas/heading", "not all on the screen"));
  EXPECT_TRUE(has("canvas/bullet", "over canvas/minimap"));
  EXPECT_TRUE(has("two controls overlap: canvas/aim", "over canvas/fire"));
  EXPECT_TRUE(has("canvas/plate", "over canvas/under")) << "an opaque image over a label it does not sit under";
  EXPECT_TRUE(has("two controls overlap: canvas/pad", "over canvas/jump"));
#if BK_TEXT_METRICS
  EXPECT_TRUE(has("canvas/caption", "more than its rect"));
#endif

  broken = false;
  rt.LoadSceneAsync("Sample");
  rt.Step();
  faults = bk::test::LayoutFaults(rt, Measure());
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

  // With a cut-out on the left, a button pushed past its canvas's edge is on the screen but
  // under the camera; a full-screen backdrop reaching under it is not a fault.
  bk::Runtime cut;
  cut.log().SetEcho(false);
  cut.screenWidth = 2400;
  cut.screenHeight = 1080;
  cut.safeAreaInsets = {110, 0, 0, 0};
  cut.RegisterScene("Notch", [&broken](bk::Runtime& r, bk::Scene&) {
    bk::GameObject* canvas = bk::MakeCanvas(r, "canvas");
    bk::MakeImage(r, "backdrop", canvas, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 1), 0, bk::Anchors::Stretch())
        ->raycastTarget = false;
    bk::MakeButton(r, "back", canvas, {broken ? -60.f : 20.f, 0}, {120, 120}, "", bk::Anchors::At({0, 0.5f}));
  });
  for (const bool b : {true, false}) {
    broken = b;
    cut.LoadSceneAsync("Notch");
    cut.Step();
    faults = bk::test::LayoutFaults(cut, Measure());
    if (broken)
      EXPECT_TRUE(has("canvas/back", "reaches into the cut-out")) << ::testing::PrintToString(faults);
    else
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
