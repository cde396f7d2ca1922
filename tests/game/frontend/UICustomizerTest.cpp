// The layout customizer through its real scene: fingers on the event system, the sliders as
// a player moves them, the gamepad through its navigator, the profile store on disk, and the
// level HUD reading what was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/HudRange.h"
#include "content/UICustomizerScene.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/UICustomizer.h"
#include "game/frontend/UIDrag.h"
#include "game/state/CommonInfo.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace {

// Every test starts with the customizer scene loaded and stepped once, on a profile store in a
// temporary directory. The short accessors dereference what they find without a check, so the name
// must exist in the current scene. After Load, take references anew, because the scene they came
// from has been replaced.
class CustomizerTest : public ::testing::Test {
 protected:
  CustomizerTest() {
    rt.log().SetEcho(false);
    // Set before the scene is built. The pixel figures in the tests, such as 1920 − 125, hold for
    // this screen size.
    rt.screenWidth = 1920;
    rt.screenHeight = 1080;
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    rt.RegisterScene(content::kUICustomizerScene, content::BuildUICustomizer);
    rt.RegisterScene(content::kHudRangeScene, content::BuildHudRange);
    rt.RegisterScene("MainMenu", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("menu"); });
    Load(content::kUICustomizerScene);
  }
  void Load(const char* scene) {
    rt.LoadSceneAsync(scene);
    rt.Step();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rt.Step();
  }
  bk::GameObject* Find(const std::string& name) { return rt.FindObject(name); }
  UICustomizer& ui() { return *Find("UICustomizer")->GetComponent<UICustomizer>(); }
  UIDrag& drag(const std::string& name) { return *Find(name)->GetComponent<UIDrag>(); }
  bk::RectTransform& rect(const std::string& name) { return *Find(name)->GetComponent<bk::RectTransform>(); }
  glm::vec2 Centre(const std::string& name) { return rect(name).ScreenRect().center(); }
  // A finger pressing the control, sliding to `to` in `steps` moves (a frame each), lifting.
  void Slide(const std::string& name, glm::vec2 to, int finger = 1, int steps = 8) {
    // Read once before the press, because the control moves under the finger and a fresh centre
    // would bend the path. From (960, 540) to (2500, 540) in 8 steps, each move is 192.5 pixels.
    // The cast to float below matters too: as integers, 1 / 8 would be 0.
    const glm::vec2 from = Centre(name);
    rt.events().PointerDown(finger, from);
    for (int i = 1; i <= steps; ++i) {
      rt.events().PointerMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
      rt.Step();
    }
    rt.events().PointerUp(finger, to);
    rt.Step();
  }
  // Down and up at the control with no move and no frame between them, so this selects without
  // dragging. What tests check straight after it must therefore happen inside the event calls.
  void Press(const std::string& name, int finger = 1) {
    rt.events().PointerDown(finger, Centre(name));
    rt.events().PointerUp(finger, Centre(name));
  }
  bk::Slider& slider(const char* name) { return *Find(name)->GetComponent<bk::Slider>(); }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  // Declared before rt, so it is destroyed after the runtime and the directory outlasts the store
  // whose file lies in it.
  bk::test::TempDir dir{"bk-customizer"};
  bk::Runtime rt;
};

TEST_F(CustomizerTest, CreationSetsTimeGathersControlsAndHidesTheLoadingPanel) {
  EXPECT_EQ(rt.time.timeScale, 1.f);
  EXPECT_FALSE(Find("loadinPanel")->activeSelf());
  EXPECT_FALSE(Find("donePanel")->activeSelf());
  EXPECT_EQ(ui().uIDrags.size(), 12u) << "one UIDrag per touch control of the level HUD";
  EXPECT_EQ(ui().iDrag.Get(), nullptr);
}

TEST_F(CustomizerTest, EveryControlMatchesTheLevelHudsNameAnchorsPivotAndPosition) {
  // Holds copies, not references, since the loop below runs after the level scene has taken the
  // customizer's place.
  std::vector<std::tuple<std::string, glm::vec2, glm::vec2, glm::vec2, glm::vec2>> mock;
  for (auto& h : ui().uIDrags) {
    const auto& r = *h->rect.Get();
    mock.emplace_back(h->gameObject().name, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition);
  }
  Load(content::kHudRangeScene);
  for (auto& [name, amin, amax, pivot, pos] : mock) {
    SCOPED_TRACE(name);
    bk::GameObject* o = rt.FindObject(name);
    ASSERT_NE(o, nullptr);
    auto* r = o->GetComponent<bk::RectTransform>();
    EXPECT_EQ(r->anchorMin, amin);
    EXPECT_EQ(r->anchorMax, amax);
    EXPECT_EQ(r->pivot, pivot);
    EXPECT_EQ(r->anchoredPosition, pos);
  }
}

TEST_F(CustomizerTest, DraggingPastEachEdgeStopsAtHalfTheControlFromIt) {
  // Fire is 250 × 250 with a centred pivot; at 1920 × 1080 a canvas unit is a pixel.
  struct Case {
    const char* edge;
    // Each target lies outside the screen. Screen y grows downwards, so −300 is above the top edge
    // and the control stops at 125, half its height.
    glm::vec2 to;
    glm::vec2 expected;
  } cases[] = {{"right", {2500, 540}, {1920 - 125, 540}},
               {"left", {-400, 540}, {125, 540}},
               {"top", {960, -300}, {960, 125}},
               {"bottom", {960, 1500}, {960, 1080 - 125}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    drag("Fire").MovePivotTo({960, 540});  // back to the open middle of the screen
    rt.Step();
    Slide("Fire", c.to);
    const glm::vec2 at = drag("Fire").PivotOnScreen();
    EXPECT_NEAR(at.x, c.expected.x, 0.5f);
    EXPECT_NEAR(at.y, c.expected.y, 0.5f);
    EXPECT_EQ(ui().iDrag.Get(), &drag("Fire"));
  }
}

TEST_F(CustomizerTest, AControlWiderThanTheScreenGoesToTheDocumentedSide) {
  UIDrag& fire = drag("Fire");
  // The factor is 2400 / 250 = 9.6, which makes half the width 1200, more than half the screen, so
  // no position can keep both edges in view.
  fire.SetSizeAndTransparacny(2400.f / 250.f, 1.f);  // 2400 wide on a 1920 screen
  struct Case {
    float x;
    // 1199 and 1201 sit on either side of the switch: the first is moved to 1200, the second to
    // 1920 − 1200 = 720.
    float expected;  // below half its width → half its width, anything else → screen − half
  } cases[] = {{100, 1200}, {1199, 1200}, {1201, 1920 - 1200}, {1800, 1920 - 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    fire.MovePivotTo({c.x, 540});
    rt.Step();
    EXPECT_NEAR(fire.PivotOnScreen().x, c.expected, 0.5f);
  }
}

TEST_F(CustomizerTest, SizeSliderScalesTheSelectedControlAndTheLevelShowsTheSavedFactor) {
  Press("autoShootButton");
  EXPECT_EQ(ui().iDrag.Get(), &drag("autoShootButton"));
  EXPECT_EQ(slider("buttonSizeSlider").value, 1.f) << "the sliders show the pressed control's factor";
  slider("buttonSizeSlider").SetValue(1.5f);
  EXPECT_EQ(rect("autoShootButton").sizeDelta, glm::vec2(255.f, 144.f));  // 170 × 96 × 1.5
  ui().SaveData();
  // The key is the control's object name followed by "Size", so renaming a control would lose its
  // saved factor.
  EXPECT_FLOAT_EQ(rt.store()->GetFloat("autoShootButtonSize"), 1.5f);
  EXPECT_TRUE(Find("donePanel")->activeSelf());
  EXPECT_EQ(Find("msgPanel")->GetComponent<bk::Text>()->text, "Done!");
  // At 60 frames a second, 29 frames are 0.48 s and 31 are 0.52 s. The checks keep a frame away
  // from the half second on both sides, so rounding can't decide them.
  Run(29);
  EXPECT_TRUE(Find("donePanel")->activeSelf());
  Run(2);
  EXPECT_FALSE(Find("donePanel")->activeSelf()) << "shown for half a second";

  Load(content::kHudRangeScene);
  EXPECT_EQ(rt.FindObject("autoShootButton")->GetComponent<bk::RectTransform>()->sizeDelta, glm::vec2(255.f, 144.f));
}

TEST_F(CustomizerTest, ResetShowsItsMessageRestoresDefaultsAndWritesNothing) {
  Slide("Jump", {700, 500});
  Press("Jump");
  slider("buttonTransparacnySlider").SetValue(0.4f);
  ui().SaveData();
  const glm::vec2 saved = rect("Jump").anchoredPosition;
  // Changed after the save, so the reset has an unsaved size to undo as well as the saved position
  // and transparency.
  slider("buttonSizeSlider").SetValue(1.8f);
  ui().ResetData();
  EXPECT_EQ(Find("msgPanel")->GetComponent<bk::Text>()->text, "Reset UI!");
  EXPECT_TRUE(Find("donePanel")->activeSelf());
  EXPECT_EQ(rect("Jump").sizeDelta, glm::vec2(140.f));
  EXPECT_EQ(rect("Jump").anchoredPosition, drag("Jump").defaultPos);
  EXPECT_EQ(Find("Jump")->GetComponent<bk::CanvasGroup>()->alpha, 1.f);
  Run(31);
  EXPECT_FALSE(Find("donePanel")->activeSelf());

  // Without a save the level keeps the old layout.
  Load(content::kHudRangeScene);
  auto* jump = rt.FindObject("Jump");
  // The position and the 0.4 come from the save made before the reset. Had ResetData written to
  // the store, the level would show the defaults here.
  EXPECT_EQ(jump->GetComponent<bk::RectTransform>()->anchoredPosition, saved);
  EXPECT_FLOAT_EQ(jump->GetComponent<bk::CanvasGroup>()->alpha, 0.4f);
}

TEST_F(CustomizerTest, APressLoadsThePressedControlsValuesSoASliderMoveChangesOnlyWhatItMoves) {
  Press("Aim");
  slider("buttonSizeSlider").SetValue(1.6f);  // Aim: 1.6
  Press("Crouch");                             // not dragged: the sliders still follow it
  // If the slider had stayed at 1.6, Crouch could take Aim's factor and grow from 110 to 176 when
  // the other slider moves.
  EXPECT_EQ(slider("buttonSizeSlider").value, 1.f);
  slider("buttonTransparacnySlider").SetValue(0.5f);
  EXPECT_EQ(rect("Crouch").sizeDelta, glm::vec2(110.f));
  EXPECT_FLOAT_EQ(Find("Crouch")->GetComponent<bk::CanvasGroup>()->alpha, 0.5f);
  // Going back to Aim shows that each control keeps its own pair of values: size 1.6, and
  // transparency still 1 although Crouch was set to 0.5.
  Press("Aim");
  EXPECT_FLOAT_EQ(slider("buttonSizeSlider").value, 1.6f);
  EXPECT_FLOAT_EQ(slider("buttonTransparacnySlider").value, 1.f);
}

TEST_F(CustomizerTest, SlidersWithNothingSelectedChangeNothing) {
  // Nothing has been pressed in the fresh scene, so iDrag is null and the slider changes have no
  // control to act on.
  slider("buttonSizeSlider").SetValue(2.f);
  slider("buttonTransparacnySlider").SetValue(0.2f);
  for (auto& h : ui().uIDrags) {
    SCOPED_TRACE(h->gameObject().name);
    EXPECT_EQ(h->rect->sizeDelta, h->defaultSize);
    EXPECT_EQ(h->canvasGroup->alpha, 1.f);
  }
}

TEST_F(CustomizerTest, TwoFingersDragTwoControlsAtOnceEachKeepingItsOwnSize) {
  Press("Reload");
  slider("buttonSizeSlider").SetValue(1.5f);  // Reload 1.5
  // Both centres are read before either finger goes down, so the offsets below count from the
  // starting places.
  const glm::vec2 a = Centre("MoveStick"), b = Centre("Reload");
  rt.events().PointerDown(1, a);
  rt.events().PointerDown(2, b);
  // The moves of both fingers are interleaved within each frame. After six rounds the first has
  // gone (6 × 40, 6 × −20) = (240, −120) and the second (−180, −180), the same points at which
  // they lift, so lifting adds no movement.
  for (int i = 1; i <= 6; ++i) {
    rt.events().PointerMove(1, a + glm::vec2(40.f * i, -20.f * i));
    rt.events().PointerMove(2, b + glm::vec2(-30.f * i, -30.f * i));
    rt.Step();
  }
  rt.events().PointerUp(1, a + glm::vec2(240, -120));
  rt.events().PointerUp(2, b + glm::vec2(-180, -180));
  rt.Step();
  EXPECT_NEAR(drag("MoveStick").PivotOnScreen().x, a.x + 240, 0.5f);
  EXPECT_NEAR(drag("Reload").PivotOnScreen().y, b.y - 180, 0.5f);
  // Reload was selected last, with the slider at 1.5. A size shared between the drags would make
  // the stick 540 wide, while Reload is rightly 120 × 1.5 = 180.
  EXPECT_EQ(rect("MoveStick").sizeDelta, glm::vec2(360.f)) << "the stick keeps its own size";
  EXPECT_EQ(rect("Reload").sizeDelta, glm::vec2(180.f));
}

TEST_F(CustomizerTest, TheSelectedControlIsOutlined) {
  Press("Grenade");
  // The outline is read after a frame has run, unlike the selection itself, which other tests read
  // straight after the press.
  rt.Step();
  EXPECT_TRUE(Find("Grenade")->Find("outline")->activeSelf());
  Press("Fire");
  rt.Step();
  EXPECT_FALSE(Find("Grenade")->Find("outline")->activeSelf());
  EXPECT_TRUE(Find("Fire")->Find("outline")->activeSelf());
}

TEST_F(CustomizerTest, BackShowsTheLoadingPanelAndLoadsTheMenuButAnUnknownSceneLeavesItUp) {
  ui().LoadScene("NoSuchScene");
  // A name that can't be loaded must not bring up the panel; the screen stays usable, which the
  // press on the close button below relies on.
  EXPECT_FALSE(Find("loadinPanel")->activeSelf());
  EXPECT_TRUE(rt.log().Contains("NoSuchScene"));
  Press("CloseUICustomizer");
  EXPECT_TRUE(Find("loadinPanel")->activeSelf());
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "MainMenu");
}

TEST_F(CustomizerTest, TheGamepadPicksAControlUpCarriesItAsADragWouldAndPutsItDownOnTheSliders) {
  bk::Input& in = rt.Service<bk::Input>();
  in.SetGamepadConnected(true);
  auto* nav = Find("UICustomizerCanvas")->GetComponent<bk::PadNavigator>();
  // One frame down and one frame up, so that two taps in a row count as two separate presses and
  // not one long hold.
  auto tap = [&](bk::GamepadButton b) {
    in.SetGamepadButton(b, true);
    rt.Step();
    in.SetGamepadButton(b, false);
    rt.Step();
  };
  // Fire sized by a finger first: the sliders show 1.5 until the pad moves another control.
  Press("Fire");
  slider("buttonSizeSlider").SetValue(1.5f);
  rt.Step();
  // Moves the focus without selecting: Fire is still the selected control after the first tap.
  nav->Focus(&drag("Jump"));
  tap(bk::GamepadButton::South);  // after the finger, the first press only shows the focus
  EXPECT_EQ(ui().iDrag.Get(), &drag("Fire"));
  tap(bk::GamepadButton::South);
  EXPECT_EQ(ui().iDrag.Get(), &drag("Jump")) << "selected as a tap selects";
  EXPECT_EQ(nav->held(), &drag("Jump"));
  EXPECT_EQ(slider("buttonSizeSlider").value, 1.f) << "a press loads the pressed control's values";
  EXPECT_EQ(rect("Fire").sizeDelta, glm::vec2(375.f)) << "and leaves the other control as it was";

  // Pushed right, it stops where a drag stops: its pivot half its width from the edge (Jump is
  // 140 wide; a canvas unit is a pixel here), and moves off it at once when pushed back.
  in.SetGamepadAxis(bk::GamepadAxis::LeftX, 1.f);
  // Half a second of full tilt, enough to reach the edge and keep pushing against it.
  for (int i = 0; i < 30; ++i) rt.Step();
  EXPECT_NEAR(drag("Jump").PivotOnScreen().x, 1920 - 70, 0.5f);
  EXPECT_EQ(slider("buttonSizeSlider").value, 1.f) << "the sliders show the carried control, as for a drag";
  EXPECT_EQ(rect("Fire").sizeDelta, glm::vec2(375.f)) << "and Fire keeps its size";
  // A single frame back the other way. If the pushing had piled up distance beyond the edge, this
  // frame would use some of it up and the control would not yet move by the full step.
  in.SetGamepadAxis(bk::GamepadAxis::LeftX, -1.f);
  rt.Step();
  in.SetGamepadAxis(bk::GamepadAxis::LeftX, 0.f);
  // holdSpeed counts screen heights per second, so one frame covers holdSpeed × 1080 / 60 pixels,
  // which is 18 pixels for a speed of 1.
  EXPECT_NEAR(drag("Jump").PivotOnScreen().x, 1920 - 70 - nav->holdSpeed * 1080 / 60, 0.5f);

  // B puts it down on the size slider, which then sizes it.
  tap(bk::GamepadButton::East);
  EXPECT_EQ(nav->held(), nullptr);
  EXPECT_EQ(nav->focused(), &slider("buttonSizeSlider"));
  EXPECT_EQ(rt.ActiveSceneName(), content::kUICustomizerScene) << "B did not leave the screen";
  // The slider has the focus now, so the pad's right raises its value instead of moving Jump.
  tap(bk::GamepadButton::DpadRight);
  EXPECT_GT(rect("Jump").sizeDelta.x, 140.f);
  ui().SaveData();
  EXPECT_GT(rt.store()->GetFloat("JumpSize"), 1.f);
  // The one frame back to the left took off far less than the push to the right had added, so the
  // saved x is still beyond the default.
  EXPECT_GT(rt.store()->GetFloat("Jumpx"), drag("Jump").defaultPos.x);
}

}  // namespace
