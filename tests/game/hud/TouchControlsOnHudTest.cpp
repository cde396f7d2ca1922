// The HUD's touch controls drive the kit's player through the event system, several
// fingers at once; hidden controls let go; the touch pointer cursor follows pressed fingers.
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "kit/player/LookCamera.h"
#include "kit/weapons/Weapon.h"
#include "services/touch_controls/TouchControls.h"
#include "services/touch_controls/TouchPointerCursor.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using hudtest::HudFixture;

// Starts each test with the scene loaded and a weapon in hand, since shots and turning are
// measured as changes from that state.
class TouchFixture : public HudFixture {
 protected:
  void SetUp() override {
    Load();
    Run(60);  // the starting weapon is up
  }
  // Unlike Tap, this does not check that the object exists, so the name must be one the HUD has.
  glm::vec2 CentreOf(const std::string& name) {
    return Under(name)->GetComponent<bk::RectTransform>()->ScreenRect().center();
  }
  // Without a weapon the count is -1, so a real count of 0 can be told from having nothing in
  // hand.
  int Shots() { return player().CurrentWeapon() ? player().CurrentWeapon()->shotsFired : -1; }
  kit::LookCamera& look() { return *player().look.Get(); }
};

TEST_F(TouchFixture, StickFireAndLookWorkTogetherWithThreeFingers) {
  bk::EventSystem& ev = rt.events();
  const glm::vec3 start = player().FeetPosition();
  const float yaw = look().yaw();
  const int shots = Shots();

  const glm::vec2 stick = CentreOf("MoveStick");
  const glm::vec2 pad{1300.f, 250.f};  // the right half, clear of the buttons
  ev.PointerDown(1, stick);
  // Screen y grows downwards, so pushing the thumb up is a negative offset.
  ev.PointerMove(1, stick + glm::vec2(0.f, -170.f));  // thumb pushed up: forward
  ev.PointerDown(2, CentreOf("Fire"));
  ev.PointerDown(3, pad);
  for (int i = 1; i <= 30; ++i) {
    // Each position is measured from where the finger went down, so it moves 8 pixels a frame and
    // ends 240 pixels to the right.
    ev.PointerMove(3, pad + glm::vec2(8.f * static_cast<float>(i), 0.f));  // dragging right
    rt.Step();
  }
  EXPECT_GT(player().FeetPosition().z - start.z, 1.f) << "walked forward";
  EXPECT_GT(Shots(), shots) << "fired";
  EXPECT_GT(look().yaw(), yaw + 5.f) << "turned right";

  ev.PointerUp(1, stick);
  ev.PointerUp(2, CentreOf("Fire"));
  ev.PointerUp(3, pad);
  // The player gets half a second to come to rest before the position and shot count are taken.
  // The next half second must then change neither.
  Run(30);
  const glm::vec3 stopped = player().FeetPosition();
  const int after = Shots();
  Run(30);
  EXPECT_LT(glm::length(player().FeetPosition() - stopped), 0.05f) << "let go: standing";
  EXPECT_EQ(Shots(), after) << "let go: not firing";
}

TEST_F(TouchFixture, ATapBetweenTwoFramesStillCounts) {
  const int shots = Shots();
  // The finger goes down and up with no frame in between, so a control that only looked at its
  // state once a frame would miss it. One tap must give exactly one shot.
  Tap("Fire");
  Tap("Crouch");
  Run(20);
  EXPECT_EQ(Shots(), shots + 1);
  EXPECT_TRUE(player().isCrouching());
}

TEST_F(TouchFixture, ControlsHiddenWhileHeldLetGo) {
  rt.events().PointerDown(2, CentreOf("Fire"));
  Run(10);
  // Tap uses pointer 1, so pointer 2 stays down on Fire while the pause hides the controls.
  Tap("PauseButtonClick");
  Run(5);
  Tap(Under("ResumeButtonClick"));
  Run(20);
  const int shots = Shots();
  Run(30);
  EXPECT_EQ(Shots(), shots) << "the finger that was on fire when the controls went no longer fires";
  // The finger is lifted only now, so it was down all through the count above.
  rt.events().PointerUp(2, CentreOf("Fire"));
  rt.Step();
}

TEST_F(TouchFixture, LookPadIgnoresDragsWhileTheMouseLooks) {
  // Locking the pointer puts the mouse in charge of looking. The same kind of drag turns the view
  // in the three-finger test, but here the yaw must not move.
  rt.Service<bk::Input>().SetPointerLocked(true);
  const float yaw = look().yaw();
  const glm::vec2 pad{1300.f, 250.f};
  rt.events().PointerDown(0, pad);
  for (int i = 1; i <= 10; ++i) {
    rt.events().PointerMove(0, pad + glm::vec2(10.f * static_cast<float>(i), 0.f));
    rt.Step();
  }
  rt.events().PointerUp(0, pad);
  EXPECT_FLOAT_EQ(look().yaw(), yaw);
}

TEST_F(TouchFixture, PointerCursorFollowsPressedFingersWhenShown) {
  auto* cursor = Under("pointerCursor")->GetComponent<touch::TouchPointerCursor>();
  touch::TouchControls& controls = rt.Service<touch::TouchControls>();
  EXPECT_FALSE(controls.pointerCursorVisible) << "the look start hid it";
  rt.events().PointerDown(3, {1300.f, 250.f});
  rt.Step();
  EXPECT_EQ(cursor->shownCount(), 0);

  // The finger is already down when the cursor is switched on, and it must be shown without a new
  // press.
  controls.SetPointerCursorVisible(true);
  rt.Step();
  EXPECT_EQ(cursor->shownCount(), 1);
  // Markers are named after the pointer's number, so finger 3 has "pointer3".
  bk::GameObject* marker = Under("pointer3");
  ASSERT_TRUE(marker->activeSelf());
  const glm::vec2 at = marker->GetComponent<bk::RectTransform>()->ScreenRect().center();
  EXPECT_NEAR(at.x, 1300.f, 0.5f);
  EXPECT_NEAR(at.y, 250.f, 0.5f);
  rt.events().PointerUp(3, {1300.f, 250.f});
  rt.Step();
  EXPECT_EQ(cursor->shownCount(), 0);
}

}  // namespace
