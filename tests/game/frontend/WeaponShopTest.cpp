// The weapon shop and its preview in the real "MainMenu" scene: rewarded-video unlocks, the
// category tint, and dragging the preview (turn, panels, camera ease, one camera steerer),
// by a finger or by the gamepad's right stick.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/ads/AdManager.h"
#include "game/frontend/WeaponManager.h"
#include "game/frontend/WeaponRotater.h"
#include "game/frontend/WeaponRotatorZone.h"
#include "game/state/CommonInfo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace {

// Plays the shop as a player would: taps go in through the event system, the runtime is stepped a
// frame at a time, and results are read back from the shop, the profile store and the main camera.
// ReadyAds stands in for the ad manager. It counts requests and pays nothing out, so tests call
// GiveRewardForWeapon themselves to finish a video. The fixture opens the store and registers the
// scenes but loads none, which lets a test create an ad manager before LoadMenu. The shop and the
// rotator zone are reached through static instances, so a scene must be loaded before either is
// used.
class ReadyAds : public AdManager {
 public:
  // Can be switched off in mid-test, to take the video away after the shop has already offered it.
  bool ready = true;
  int shown = 0;
  bool IsRewardReady() override { return ready; }
  void ShowRewardedAD() override { ++shown; }
};

class WeaponShopTest : public ::testing::Test {
 protected:
  WeaponShopTest() {
    rt.log().SetEcho(false);
    // Tap positions come from laid-out rectangles, so the screen size is fixed before any scene is
    // built.
    rt.screenWidth = 1920;
    rt.screenHeight = 1080;
    OpenStore();
    content::RegisterScenes(rt);
  }
  // The profile is a file in the test's own temporary folder, so saved ownership and counters do
  // not carry over to another test. It must be open before the menu loads.
  void OpenStore() { rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log())); }
  void LoadMenu() {
    rt.LoadSceneAsync(content::kMainMenuScene);
    // The load is requested first and needs this frame before anything in the scene can be looked
    // up.
    rt.Step();
  }
  // Fetched again at every call, so a test that reloads the scene does not keep a reference to the
  // earlier shop.
  WeaponManager& shop() { return *WeaponManager::instance.Get(); }
  bk::GameObject* Find(const std::string& name) { return rt.FindObject(name); }
  glm::vec2 Centre(bk::GameObject* o) { return o->GetComponent<bk::RectTransform>()->ScreenRect().center(); }
  void Tap(const std::string& name) {
    bk::GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    // Press and release share pointer id 1 and one spot, which makes them a click rather than a
    // drag. The ASSERT above leaves just this helper when it fails; the calling test carries on.
    rt.events().PointerDown(1, Centre(o));
    rt.events().PointerUp(1, Centre(o));
    rt.Step();
  }
  // Shows catalogue entry `index` the way a player does: its category, then the entry.
  void ShowEntry(int index) {
    // The same index is used for the catalogue's rows and for this button list, so both must keep
    // the same order. It is not range-checked.
    bk::GameObject* entry = shop().buttons[static_cast<size_t>(index)].Get();
    rt.events().PointerDown(1, Centre(entry));
    rt.events().PointerUp(1, Centre(entry));
    rt.Step();
  }
  std::string WatchLabel() {
    return shop().watchAdButton->Find("Text")->GetComponent<bk::Text>()->text;
  }
  // An empty handle counts as inactive, so EXPECT_FALSE on this also passes for an object that
  // does not exist. It reads the object's own switch, not its parents'.
  bool Active(const bk::Handle<bk::GameObject>& o) { return o && o->activeSelf(); }
  // glm takes this angle from an arcsine, so it stays within -90 to 90 degrees and folds back
  // beyond that. Differences between two readings hold only while the turn stays inside that
  // range.
  float Yaw(bk::GameObject* model) { return glm::degrees(glm::eulerAngles(model->transform().rotation()).y); }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::test::TempDir dir{"bk-shop"};  // before the runtime: it outlives the last flush
  bk::Runtime rt;
};

TEST_F(WeaponShopTest, VideosUnlockTheWeaponOnShowAndTheCountSurvivesARestart) {
  auto* ads = rt.CreateObject("AdManager")->AddComponent<ReadyAds>();
  LoadMenu();
  Tap("OpenWeaponManager");
  const int mp5 = 8;  // "mp5SD_Agent": three videos
  ASSERT_EQ((*shop().weapons)[mp5].watchAdToUnlock, 3) << "the catalogue row this test relies on changed";
  ShowEntry(mp5);
  ASSERT_TRUE(Active(shop().watchAdButton));
  EXPECT_EQ(WatchLabel(), "watch ad ( 3)");

  Tap("watchAdButton");
  EXPECT_EQ(ads->shown, 1);
  // The press asks for the video and notes what it will pay for. Press and reward together take
  // one off the 3, leaving 2.
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::WeaponUnlock);
  shop().GiveRewardForWeapon();
  EXPECT_EQ(WatchLabel(), "watch ad ( 2)");
  // The key is the weapon's name with a fixed suffix. The default of -9 is no value the counter
  // reaches here, so a missing key fails the check.
  EXPECT_EQ(rt.store()->GetInt("mp5SD_AgentwatchAdToUnlockWeapon", -9), 2);

  // A restart: the counter is the profile's, not the shop's.
  rt.LoadSceneAsync(content::kMainMenuScene);
  // The store stays open across this reload, so the 2 below has to be read back through it by the
  // newly loaded shop.
  rt.Step();
  Tap("OpenWeaponManager");
  ShowEntry(mp5);
  EXPECT_EQ(WatchLabel(), "watch ad ( 2)");
  // Videos for another weapon never count for this one.
  ShowEntry(5);
  // The reward takes no weapon argument and goes to the entry on show, here 5. That is why the
  // test switches entries before giving it.
  shop().GiveRewardForWeapon();
  ShowEntry(mp5);
  EXPECT_EQ(WatchLabel(), "watch ad ( 2)");

  // From 2 to 1 the weapon is still locked; the next reward brings the counter to 0 and makes it
  // owned.
  shop().GiveRewardForWeapon();
  EXPECT_EQ(WatchLabel(), "watch ad ( 1)");
  EXPECT_FALSE(Active(shop().selectButton));
  shop().GiveRewardForWeapon();
  EXPECT_EQ(rt.store()->GetInt("mp5SD_Agent", 0), 1);
  EXPECT_EQ(rt.store()->GetInt("mp5SD_AgentwatchAdToUnlockWeapon", -9), 0);
  EXPECT_TRUE(Active(shop().selectButton));
  EXPECT_FALSE(Active(shop().buyButton));
  EXPECT_FALSE(Active(shop().watchAdButton));
  // The last video also makes the weapon the current one. What is saved is the row's
  // gameplayIndex, not its catalogue position 8.
  EXPECT_EQ(rt.store()->GetInt("currentWeaponIndex", 0), (*shop().weapons)[mp5].gameplayIndex);
  EXPECT_FALSE(shop().buttons[mp5]->Find("lock")->activeSelf());
}

TEST_F(WeaponShopTest, AWeaponNeedingNoVideosIsOwnedAfterOneWithTheCounterBelowZero) {
  rt.CreateObject("AdManager")->AddComponent<ReadyAds>();
  LoadMenu();
  Tap("OpenWeaponManager");
  const int shotgun = 13;
  ASSERT_EQ((*shop().weapons)[shotgun].watchAdToUnlock, 0);
  ShowEntry(shotgun);
  EXPECT_EQ(WatchLabel(), "watch ad ( 0)");
  shop().GiveRewardForWeapon();
  EXPECT_EQ(rt.store()->GetInt("shotgun", 0), 1);
  // The reward subtracts one before ownership is decided: 0 becomes -1, and that unlocks just as
  // reaching 0 does. A test for exactly 0 would leave this weapon locked.
  EXPECT_EQ(rt.store()->GetInt("shotgunwatchAdToUnlockWeapon", 9), -1);
}

TEST_F(WeaponShopTest, AVideoPressWithNothingReadyDoesNothing) {
  auto* ads = rt.CreateObject("AdManager")->AddComponent<ReadyAds>();
  LoadMenu();
  Tap("OpenWeaponManager");
  ShowEntry(4);
  // The entry was shown while a video was ready; it is withdrawn only now, so the press meets a
  // state the shop has not refreshed for.
  ads->ready = false;
  shop().WatchAdButton();
  EXPECT_EQ(ads->shown, 0);
  // No video was requested, so no pending reward category may be left behind.
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);
  // Readiness is looked at again on a refresh, which then takes the button away.
  shop().RefreshWeapons();
  EXPECT_FALSE(Active(shop().watchAdButton));
}

TEST_F(WeaponShopTest, TheChosenCategoryIsTintedAndTheOthersWhite) {
  LoadMenu();
  Tap("OpenWeaponManager");
  auto tint = [&](const bk::Handle<bk::GameObject>& b) { return b->Find("icon")->GetComponent<bk::Image>()->color; };
  auto label = [&](const bk::Handle<bk::GameObject>& b) { return b->Find("Text")->GetComponent<bk::Text>()->color; };
  // The order matters: Case::chosen below is a position in this array, so 3 means the HMG tab and
  // 4 the sniper tab. The pointers lead into the shop and would dangle after a scene reload.
  const bk::Handle<bk::GameObject>* all[] = {&shop().pistolButton, &shop().smgButton, &shop().arButton, &shop().hmgButton,
                                             &shop().sniperButton};
  for (const auto* b : all) EXPECT_EQ(tint(*b), glm::vec4(1.f)) << "no category is lit after the build";
  struct Case {
    const char* button;
    int chosen;
    int index;
  };
  for (const Case& c : {Case{"hmgButton", 3, 27}, Case{"sniperButton", 4, 29}, Case{"pistolButton", 0, 0},
                        Case{"arButton", 2, 13}}) {
    SCOPED_TRACE(c.button);
    Tap(c.button);
    EXPECT_EQ(shop().currentWeaponIndex, c.index);
    // All five tabs are checked after every tap, so one left lit by the previous case is caught
    // too.
    for (int i = 0; i < 5; ++i) {
      const glm::vec4 want = i == c.chosen ? shop().selectColor : glm::vec4(1.f);
      EXPECT_EQ(tint(*all[i]), want);
      EXPECT_EQ(label(*all[i]), want);
    }
  }
}

TEST_F(WeaponShopTest, UnlockAllOwnsEveryWeaponAndUpgradesAreNotOffered) {
  LoadMenu();
  // The shop has not been opened here, so neither the saved ownership nor the lock icons may
  // depend on that.
  shop().UnlockAllWeapons();
  for (const WeaponInfo& w : *shop().weapons) EXPECT_EQ(rt.store()->GetInt(w.weaponName, 0), 1) << w.weaponName;
  for (auto& b : shop().buttons) EXPECT_FALSE(b->Find("lock")->activeSelf());
  EXPECT_EQ(Find("UpgradeButton"), nullptr);
}

TEST_F(WeaponShopTest, DraggingTurnsTheModelAboutTheVerticalHidesThePanelsAndNarrowsTheView) {
  LoadMenu();
  Tap("OpenWeaponManager");
  WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get();
  ASSERT_NE(zone, nullptr);
  bk::Camera* cam = bk::Camera::Main(rt);
  ASSERT_NE(cam, nullptr);
  struct Case {
    float dx;
    float speed;
  };
  float turns[3] = {};
  int n = 0;
  // The three drags follow one another on the same model without a reset, so each turn is measured
  // from its own starting yaw.
  for (const Case& c : {Case{200, 100}, Case{200, 200}, Case{-200, 100}}) {
    SCOPED_TRACE(std::to_string(c.dx) + " at " + std::to_string(c.speed));
    zone->rotattionSpeed = c.speed;
    bk::GameObject* model = zone->currentWeapon.Get();
    ASSERT_NE(model, nullptr);
    const glm::vec3 upBefore = model->transform().up();
    const float before = Yaw(model);
    const glm::vec2 at = Centre(&zone->gameObject());
    rt.events().PointerDown(1, at);
    // A drag of 200 pixels becomes ten moves of 20, with a frame after each so that the turn is
    // spread over frames.
    for (int i = 1; i <= 10; ++i) {
      rt.events().PointerMove(1, at + glm::vec2(c.dx * static_cast<float>(i) / 10.f, 0.f));
      rt.Step();
    }
    EXPECT_TRUE(zone->isDraging);
    EXPECT_TRUE(WeaponRotatorZone::DragActive());
    for (const auto& panel : shop().weaponPanels) EXPECT_FALSE(panel->activeSelf());
    EXPECT_LT(cam->fieldOfView, 60.f);
    // The pointer rests but is still down: the view has to go on easing until it settles at 40.
    for (int i = 0; i < 60; ++i) rt.Step();
    EXPECT_NEAR(cam->fieldOfView, 40.f, 0.01f);
    // The release is at the last move's position, so lifting the finger adds no further movement.
    rt.events().PointerUp(1, at + glm::vec2(c.dx, 0.f));
    rt.Step();
    EXPECT_FALSE(zone->isDraging);
    for (const auto& panel : shop().weaponPanels) EXPECT_TRUE(panel->activeSelf());
    for (int i = 0; i < 60; ++i) rt.Step();
    EXPECT_NEAR(cam->fieldOfView, 60.f, 0.01f);
    // About the world vertical only: the model's up stays where it was.
    EXPECT_NEAR(glm::length(model->transform().up() - upBefore), 0.f, 1e-4f);
    turns[n++] = Yaw(model) - before;
  }
  EXPECT_LT(turns[0], -1.f) << "a drag to the right turns by a negative angle";
  // The same drag at twice the speed must turn twice as far, within 5% of the first turn: if that
  // were -10 degrees, this one must lie between -20.5 and -19.5.
  EXPECT_NEAR(turns[1], 2.f * turns[0], 0.05f * std::abs(turns[0]));
  EXPECT_GT(turns[2], 1.f);
}

TEST_F(WeaponShopTest, OnlyOneRotatorSteersTheCameraAndTheWiredOneTurnsItsOwnModel) {
  LoadMenu();
  Tap("OpenWeaponManager");
  // A second, wired rotator dragging while the zone rests: the zone claimed the camera first.
  bk::GameObject* extra = rt.CreateObject("wired");
  auto* wired = extra->AddComponent<WeaponRotater>();
  bk::GameObject* model = rt.CreateObject("wiredModel");
  wired->currentWeapon = model;
  rt.Step();
  // The handlers are called directly with a hand-made event, so delta is the one field the test
  // fills in: 30 to the right on every call.
  bk::PointerEventData data;
  data.delta = {30.f, 0.f};
  wired->OnBeginDrag(data);
  EXPECT_FALSE(shop().weaponPanels[0]->activeSelf()) << "the wired rotator hides the shop's panels too";
  for (int i = 0; i < 30; ++i) {
    wired->OnDrag(data);
    rt.Step();
  }
  EXPECT_NEAR(bk::Camera::Main(rt)->fieldOfView, 60.f, 0.01f);
  EXPECT_LT(Yaw(model), -1.f);
  wired->OnEndDrag(data);
  EXPECT_TRUE(shop().weaponPanels[0]->activeSelf());
  EXPECT_FALSE(WeaponRotatorZone::DragActive());
}

TEST_F(WeaponShopTest, ADragWithNoModelTurnsNothingAndStillEases) {
  LoadMenu();
  Tap("OpenWeaponManager");
  WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get();
  zone->currentWeapon = bk::Handle<bk::GameObject>();
  bk::PointerEventData data;
  data.delta = {30.f, 0.f};
  zone->OnBeginDrag(data);
  zone->OnDrag(data);
  // One OnDrag is sent and then nothing but frames, so the ease to 40 has to follow from the drag
  // being active, not from further moves or from a model.
  for (int i = 0; i < 60; ++i) rt.Step();
  EXPECT_NEAR(bk::Camera::Main(rt)->fieldOfView, 40.f, 0.01f);
  zone->OnEndDrag(data);
}

TEST_F(WeaponShopTest, TheRightStickHeldSidewaysIsADragThatTurnsAtTheSameRate) {
  LoadMenu();
  Tap("OpenWeaponManager");
  WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get();
  bk::GameObject* model = zone->currentWeapon.Get();
  ASSERT_NE(model, nullptr);
  bk::Camera* cam = bk::Camera::Main(rt);
  bk::Input& in = rt.Service<bk::Input>();
  in.SetGamepadConnected(true);
  // Which way the model faces about the vertical, degrees; it starts side-on at 90.
  auto heading = [&] {
    // Unlike Yaw, this covers the full circle. At 90 degrees about the vertical, +Z turns into +X,
    // and atan2(1, 0) gives 90 again.
    const glm::vec3 f = model->transform().rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
  };
  struct Case {
    float push;
    float speed;
    float perFrame;  // −(push × the pad's 2.5 "Mouse X" units × speed × 1/60 s)
  };
  // At full push and speed 100 the step is 2.5 × 100 / 60 = 25/6, about 4.17 degrees a frame;
  // pushing left flips the sign.
  for (const Case& c : {Case{1.f, 100.f, -25.f / 6.f}, Case{1.f, 200.f, -25.f / 3.f}, Case{-1.f, 100.f, 25.f / 6.f}}) {
    SCOPED_TRACE(std::to_string(c.push) + " at " + std::to_string(c.speed));
    zone->rotattionSpeed = c.speed;
    // Each case holds the stick for 66 frames, which at speed 100 is about 275 degrees, so the
    // heading is put back before the next one.
    model->transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    in.SetGamepadAxis(bk::GamepadAxis::RightX, c.push);
    for (int i = 0; i < 6; ++i) rt.Step();
    // Six frames give 90 - 25 = 65, then 90 - 50 = 40, and 90 + 25 = 115 for the push to the left.
    EXPECT_NEAR(heading(), 90.f + 6 * c.perFrame, 0.01f);
    EXPECT_TRUE(WeaponRotatorZone::DragActive());
    for (const auto& panel : shop().weaponPanels) EXPECT_FALSE(panel->activeSelf());
    for (int i = 0; i < 60; ++i) rt.Step();
    EXPECT_NEAR(cam->fieldOfView, 40.f, 0.01f);
    in.SetGamepadAxis(bk::GamepadAxis::RightX, 0.f);
    rt.Step();
    EXPECT_FALSE(zone->isDraging);
    for (const auto& panel : shop().weaponPanels) EXPECT_TRUE(panel->activeSelf());
    for (int i = 0; i < 60; ++i) rt.Step();
    EXPECT_NEAR(cam->fieldOfView, 60.f, 0.01f);
  }

  // A finger that starts a drag while the stick is held ends the turn when it lifts.
  in.SetGamepadAxis(bk::GamepadAxis::RightX, 1.f);
  rt.Step();
  const glm::vec2 at = Centre(&zone->gameObject());
  rt.events().PointerDown(1, at);
  for (int i = 1; i <= 4; ++i) {
    rt.events().PointerMove(1, at + glm::vec2(20.f * i, 0.f));
    rt.Step();
  }
  // The stick is released first: the drag must pass to the finger, and the panels must stay hidden
  // until that lifts as well.
  in.SetGamepadAxis(bk::GamepadAxis::RightX, 0.f);
  rt.Step();
  EXPECT_TRUE(zone->isDraging) << "the finger is still down";
  EXPECT_FALSE(shop().weaponPanels[0]->activeSelf());
  rt.events().PointerUp(1, at + glm::vec2(80.f, 0.f));
  rt.Step();
  EXPECT_FALSE(zone->isDraging);
  EXPECT_TRUE(shop().weaponPanels[0]->activeSelf());

  // Under something that would take a finger's press the stick turns nothing.
  bk::GameObject* cover = bk::MakeCanvas(rt, "cover", nullptr, 10);
  bk::MakeImage(rt, "sheet", cover, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.5f), 0, bk::Anchors::Stretch());
  const float before = heading();
  in.SetGamepadAxis(bk::GamepadAxis::RightX, 1.f);
  for (int i = 0; i < 10; ++i) rt.Step();
  EXPECT_FALSE(zone->isDraging);
  // Compared exactly, not within a tolerance, because a blocked stick must leave the rotation
  // untouched.
  EXPECT_EQ(heading(), before);
  in.SetGamepadAxis(bk::GamepadAxis::RightX, 0.f);
}

}  // namespace

namespace {

// A press on BUY that arrives for a weapon already owned (a gamepad press queued before the
// buttons changed, a video unlock a frame earlier) never charges for it.
TEST_F(WeaponShopTest, ABuyPressForAnOwnedWeaponChargesNothing) {
  LoadMenu();
  Tap("OpenWeaponManager");
  rt.store()->SetInt("Coins", 5000);
  const int shotgun = 13;
  ShowEntry(shotgun);
  ASSERT_TRUE(Active(shop().buyButton));
  // Ownership is written straight to the store, so the shop still shows BUY when the press
  // arrives.
  rt.store()->SetInt("shotgun", 1);
  // Invoked on the button itself, which skips the pointer and any frame in which the shop might
  // refresh first.
  shop().buyButton->GetComponent<bk::Button>()->onClick.Invoke();
  EXPECT_EQ(rt.store()->GetInt("Coins", -1), 5000);
  // The press brought the buttons up to date instead.
  EXPECT_FALSE(Active(shop().buyButton));
  EXPECT_TRUE(Active(shop().selectButton));
}

// The category buttons put the first weapon of their category on show, wherever the
// catalogue's rows put it.
TEST_F(WeaponShopTest, CategoryStartsComeFromTheCatalogue) {
  LoadMenu();
  const struct {
    WeaponCategory category;
    // These are the rows the tint test expects as well, so a change to the catalogue's order
    // affects both. Row 13 is also the shotgun the other tests use.
    int32_t first;
  } starts[] = {{WeaponCategory::Pistol, 0}, {WeaponCategory::SMG, 2}, {WeaponCategory::AR, 13},
                {WeaponCategory::HMG, 27}, {WeaponCategory::Sniper, 29}};
  for (const auto& s : starts) EXPECT_EQ(shop().CategoryStart(s.category), s.first);
  // A catalogue without HMGs: the HMG tab keeps the weapon on show.
  auto& list = *shop().weapons;
  // The rows are changed in place, so CategoryStart has to search the catalogue at each call;
  // starts remembered from loading would still give 27.
  for (WeaponInfo& w : list)
    if (w.category == WeaponCategory::HMG) w.category = WeaponCategory::AR;
  EXPECT_EQ(shop().CategoryStart(WeaponCategory::HMG), -1);
  // 5 is neither the -1 for "none" nor the former HMG row 27, so using either by mistake would
  // show.
  shop().currentWeaponIndex = 5;
  shop().HMGButtonClick();
  EXPECT_EQ(shop().currentWeaponIndex, 5);
}

}  // namespace
