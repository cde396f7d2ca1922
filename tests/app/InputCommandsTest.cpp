// The finger, key, mouse and gamepad commands: they reach the event system and Input the way
// the window's events do — fingers as pointers 1, 2, … at once, the mouse as pointer 0, the
// pad's buttons and sticks by SDL's names — and reject what a device could not do.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "app/InputCommands.h"
#include "engine/input/Input.h"
#include "engine/input/PointerFeed.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/UiBuild.h"
#include "tests/support/DriverFixture.h"

namespace {

// Two buttons with a wide gap between them, each counting its own clicks, so a press that lands on
// the wrong one shows up in the other counter.
struct InputCommandsTest : bk::test::DriverFixture {
  void SetUp() override {
    LoadTestScene([this](bk::Runtime& r, bk::Scene&) {
      bk::GameObject* canvas = bk::MakeCanvas(r, "Canvas");
      bk::MakeButton(r, "Left", canvas, {-300, 0}, {200, 200}, "left")->onClick.AddListener([this] { ++left; });
      bk::MakeButton(r, "Right", canvas, {300, 0}, {200, 200}, "right")->onClick.AddListener([this] { ++right; });
    });
    bk::RegisterInputCommands(driver);
  }
  int left = 0, right = 0;
};

TEST_F(InputCommandsTest, TwoFingersPressTwoButtonsAtOnceAsPointersOneAndTwo) {
  // Finger ids are arbitrary, and pointers are handed out in order of touching: 7 comes first and
  // becomes pointer 1, 3 becomes pointer 2 although its id is lower. The fingers stay down after
  // the script ends, so the state can be examined between two runs.
  ASSERT_EQ(Run("finger-down 7 //Left\nfinger-down 3 //Right\n"), 0) << out.str();
  bk::PointerFeed& feed = rt.Service<bk::PointerFeed>();
  EXPECT_EQ(feed.PointerOf(7), 1);
  EXPECT_EQ(feed.PointerOf(3), 2);
  // Both fingers are held at the same moment; pressing one after the other would give the same
  // clicks but not this count.
  EXPECT_EQ(rt.events().PointersDown(), 2u);
  ASSERT_EQ(Run("finger-up 7\nfinger-up 3\n"), 0) << out.str();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  // A lifted finger's id is free again: the next touch is pointer 1.
  ASSERT_EQ(Run("finger-down 9 640 360\n"), 0);
  EXPECT_EQ(feed.PointerOf(9), 1);
}

TEST_F(InputCommandsTest, ASlideOffTheButtonCancelsItsClick) {
  // The press begins on the button and the finger is lifted away from it, so the button gets no
  // click.
  ASSERT_EQ(Run("finger-down 1 //Left\nfinger-slide 1 0 300 5\nfinger-up 1\n"), 0) << out.str();
  EXPECT_EQ(left, 0);
}

TEST_F(InputCommandsTest, KeysAndTheMouseGoThroughInputAndPointerZero) {
  bk::Input& input = rt.Service<bk::Input>();
  // "Left Shift" needs quotes because a space would split it into two arguments. The lower-case w
  // still finds Key::W.
  ASSERT_EQ(Run("key-down \"Left Shift\"\nkey-down w\n"), 0) << out.str();
  EXPECT_TRUE(input.GetKey(bk::Key::LeftShift));
  EXPECT_TRUE(input.GetKey(bk::Key::W));
  ASSERT_EQ(Run("key-up \"Left Shift\"\nkey-tap Space\n"), 0);
  EXPECT_FALSE(input.GetKey(bk::Key::LeftShift));
  EXPECT_FALSE(input.GetKey(bk::Key::Space)) << "a tap is down for one frame, then up";

  // The mouse starts at the top-left; move it onto the right button and click.
  const glm::vec2 at = rt.FindObject("Right")->GetComponent<bk::RectTransform>()->ScreenRect().center();
  // mouse-move takes screen positions, hence ScreenRect above and not the button's canvas
  // position. The coordinates pass through text here and are compared exactly below.
  ASSERT_EQ(Run("mouse-move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nmouse-down left\nmouse-up left\n"), 0);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(input.mousePosition(), at);
  // With the pointer locked a click is the game's, not the UI's.
  input.SetPointerLocked(true);
  // The left click over the same button leaves the count at 1 because the pointer is locked. The
  // right button is pressed without a release so that Input can be seen holding it.
  ASSERT_EQ(Run("mouse-down left\nmouse-up left\nmouse-down right\n"), 0);
  EXPECT_EQ(right, 1);
  EXPECT_TRUE(input.GetMouseButton(bk::MouseButton::Right));
}

TEST_F(InputCommandsTest, TheGamepadCommandsPlugInAPadAndDriveItsNavigator) {
  bk::Input& input = rt.Service<bk::Input>();
  auto* nav = rt.FindObject("Canvas")->AddComponent<bk::PadNavigator>();
  // The navigator moves its focus among the controls under this object; clearing it at the end of
  // the test takes the focus away.
  nav->root = rt.FindObject("Canvas");
  EXPECT_FALSE(input.gamepadConnected());
  // No pad exists until the first of these commands plugs one in. Names are matched without regard
  // to case, as LeftShoulder here and leftshoulder below show.
  ASSERT_EQ(Run("pad-down LeftShoulder\npad-axis lefty 0.75\npad-axis RightTrigger 1\n"), 0) << out.str();
  EXPECT_TRUE(input.gamepadConnected());
  EXPECT_TRUE(input.GetGamepadButton(bk::GamepadButton::LeftShoulder));
  EXPECT_GT(input.GetGamepadAxis(bk::GamepadAxis::LeftY), 0.6f) << "up, as the game reads the stick";
  EXPECT_EQ(input.GetGamepadAxis(bk::GamepadAxis::RightTrigger), 1.f);
  // Everything held is let go first, so that the navigator starts from a pad at rest. One frame
  // then lets it settle on Left, dpright moves it to Right, and the tap on A clicks that button.
  ASSERT_EQ(Run("pad-up leftshoulder\npad-axis lefty 0\npad-axis righttrigger 0\nframes 1\n"
                "expect-pad-focus //Left\npad-tap dpright\nexpect-pad-focus //Right\npad-tap a\n"), 0) << out.str();
  EXPECT_FALSE(input.GetGamepadButton(bk::GamepadButton::LeftShoulder));
  EXPECT_EQ(right, 1) << "A pressed the focused button";
  EXPECT_EQ(Run("expect-pad-focus //Left\n"), 1);
  EXPECT_NE(out.str().find("the gamepad focus is on 'Right', not 'Left'"), std::string::npos) << out.str();
  // With no root the focus is dropped, but only when the navigator next runs, which is why the
  // script steps a frame before checking.
  nav->root.Reset();
  EXPECT_EQ(Run("frames 1\nexpect-pad-focus none\n"), 0) << out.str();
}

TEST_F(InputCommandsTest, ImpossibleTouchesFailAndMalformedLinesAreRejected) {
  // The number is the expected exit code. A line whose form is wrong gives 2 before anything runs;
  // a line that reads well but cannot be done gives 1. An unknown path such as //Nowhere belongs
  // to the second kind, as objects are looked up while the script runs.
  const std::pair<const char*, int> cases[] = {
      {"finger-up 4\n", 1},                       // never went down
      {"finger-down 1 10 10\nfinger-down 1 20 20\n", 1},  // already down
      {"finger-move 5 10 10\n", 1},               // not down
      {"finger-down -1 10 10\n", 2},
      {"finger-down 1 ten 10\n", 2},
      {"finger-down 1 //Nowhere\n", 1},
      {"key-down Hyper\n", 2},
      {"mouse-down middle\n", 2},
      {"mouse-move 1\n", 2},
      {"pad-tap z\n", 2},
      {"pad-axis lefty 1.5\n", 2},
      {"pad-axis lefttrigger -0.5\n", 2},
      {"pad-axis throttle 0\n", 2},
      {"expect-pad-focus nowhere\n", 2},
  };
  for (const auto& [script, code] : cases) {
    SCOPED_TRACE(script);
    EXPECT_EQ(Run(script), code) << out.str();
    // The second case leaves finger 1 down. Without this the later //Nowhere case, which uses the
    // same finger, could fail for being already down and would prove nothing about the path.
    rt.Service<bk::PointerFeed>().CancelAll();
  }
}

}  // namespace
