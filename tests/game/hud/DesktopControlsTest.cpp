// The level HUD with a gamepad and keys: Start pauses and resumes, the d-pad walks the pause
// panel's buttons and A presses the focused one, B resumes or presses a panel's close button,
// the left shoulder heals, the pad's trigger fires, and the touch-only controls hide while a
// pad or keys are in use.
#include "engine/input/Input.h"
#include "engine/input/PointerFeed.h"
#include "engine/ui/Button.h"
#include "game/hud/DesktopControls.h"
#include "kit/weapons/Weapon.h"
#include "tests/game/hud/HudTestSupport.h"
#include "game/state/TimeHolds.h"

namespace {

using hudtest::HudFixture;
using P = bk::GamepadButton;

class DesktopControlsTest : public HudFixture {
 protected:
  bk::Input& input() { return rt.Service<bk::Input>(); }
  DesktopControls& controls() { return *hud().gameObject().GetComponent<DesktopControls>(); }
  void Press(P b) {
    input().SetGamepadButton(b, true);
    Run(1);
    input().SetGamepadButton(b, false);
    Run(1);
  }
};

TEST_F(DesktopControlsTest, AGamepadPausesWalksThePanelAndResumes) {
  Load();
  input().SetGamepadConnected(true);
  Run(2);
  EXPECT_TRUE(Active("Fire")) << "touch controls until another input is used";

  Press(P::Start);
  ASSERT_TRUE(Active("pausePanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
  EXPECT_EQ(controls().mode(), DesktopControls::Mode::Desktop);
  ASSERT_NE(controls().highlighted(), nullptr);
  EXPECT_EQ(controls().highlighted()->gameObject().name, "ResumeButtonClick");
  struct Step {
    P button;
    const char* want;
  };
  // Down the column and back up; nothing lies past either end (nor behind the panel).
  for (const Step s : {Step{P::DpadDown, "Restart"}, Step{P::DpadDown, "Home"}, Step{P::DpadDown, "Home"},
                       Step{P::DpadRight, "Home"}, Step{P::DpadUp, "Restart"}, Step{P::DpadUp, "ResumeButtonClick"},
                       Step{P::DpadUp, "ResumeButtonClick"}}) {
    Press(s.button);
    ASSERT_NE(controls().highlighted(), nullptr);
    EXPECT_EQ(controls().highlighted()->gameObject().name, s.want);
  }
  Press(P::South);  // RESUME, pressed through the event system
  EXPECT_FALSE(Active("pausePanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
  EXPECT_FALSE(Active("Fire")) << "hidden while the pad is in use";
  EXPECT_FALSE(Active("MoveStick"));
  EXPECT_TRUE(Active("PauseButtonClick"));

  Press(P::Start);
  ASSERT_TRUE(Active("pausePanel"));
  Press(P::East);
  EXPECT_FALSE(Active("pausePanel"));
  Press(P::Start);
  Press(P::Start);
  EXPECT_FALSE(Active("pausePanel")) << "Start again resumes";
  EXPECT_EQ(controls().highlighted(), nullptr) << "no focus while playing";

  // B on another panel presses its close button: the loot box's "not now".
  hud().lootBoxPanel.Get()->SetActive(true);
  TimeHolds::Hold(rt, TimeHolds::LOOT_BOX);
  Run(1);
  ASSERT_NE(controls().highlighted(), nullptr);
  EXPECT_EQ(controls().highlighted()->gameObject().name, "CloseLootBox") << "the only button of an empty box";
  Press(P::East);
  EXPECT_FALSE(Active("lootBoxPanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);

  // A finger brings the touch controls back.
  rt.Service<bk::PointerFeed>().FingerDown(7, {900, 300});
  Run(1);
  rt.Service<bk::PointerFeed>().FingerUp(7, {900, 300});
  EXPECT_TRUE(Active("Fire"));
}

TEST_F(DesktopControlsTest, UpOnTheDpadTakesTheOfferedWeapon) {
  Load();
  input().SetGamepadConnected(true);
  Run(2);
  bk::Handle<bk::GameObject> drop(rt.CreateObject("drop"));
  Press(P::DpadUp);
  EXPECT_TRUE(drop) << "nothing offered: nothing taken";
  hud().CanPickUpWeapon(9, drop.Get());
  ASSERT_TRUE(Active("weaponPickUpButton"));
  Press(P::DpadUp);
  EXPECT_FALSE(Active("weaponPickUpButton"));
  EXPECT_FALSE(drop) << "taken, as the PICK UP button takes it";
}

TEST_F(DesktopControlsTest, ThePadHealsAndFires) {
  store().SetInt(CommonInfo::MEDKITS_COUNT, 2);
  Load();
  input().SetGamepadConnected(true);
  Run(2);
  Hurt(50);
  Press(P::LeftShoulder);
  EXPECT_FLOAT_EQ(player().health, 75.f);
  EXPECT_EQ(store().GetInt(CommonInfo::MEDKITS_COUNT, -1), 1);

  kit::Weapon* weapon = player().CurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  const int loaded = weapon->ammoInMagazine;
  input().SetGamepadAxis(bk::GamepadAxis::RightTrigger, 1.f);
  Run(20);
  input().SetGamepadAxis(bk::GamepadAxis::RightTrigger, 0.f);
  Run(1);
  EXPECT_LT(weapon->ammoInMagazine, loaded);
}

}  // namespace
