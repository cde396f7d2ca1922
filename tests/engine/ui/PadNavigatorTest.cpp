// The gamepad navigator on a small screen of widgets: which way the focus goes, what it skips
// (hidden, disabled, covered), sliders stepped sideways, a panel taking the focus and handing
// it back, presses through the event system, and the ring that follows the pad, not the mouse.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PadNavigator.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace bk {
namespace {

using D = PadNavigator::Direction;
using P = GamepadButton;

// 1920x1080, one canvas unit a pixel; canvas y up.
//   row  300:  A(-400)   B(0)        C(400)
//   row  100:  D(-400)   hidden(0)   off(400, not interactable)
//   row -100:            S(0, a slider 200 wide)
//   row -350:                        H(400)
class PadNavigatorTest : public test::UiFixture {
 protected:
  void SetUp() override {
    rt.screenWidth = 1920;
    rt.screenHeight = 1080;
    for (auto [name, x, y] : {std::tuple{"A", -400.f, 300.f}, {"B", 0.f, 300.f}, {"C", 400.f, 300.f},
                              {"D", -400.f, 100.f}, {"hidden", 0.f, 100.f}, {"off", 400.f, 100.f},
                              {"H", 400.f, -350.f}})
      buttons[name] = CountingButton(name, {x, y}, &clicks[name]);
    buttons["hidden"]->gameObject().SetActive(false);
    buttons["off"]->interactable = false;
    slider = MakeSlider(rt, "S", canvas, {0, -100}, {200, 40}, 0.f, 1.f, 0.f);
    slider->onValueChanged.AddListener([this](float) { ++changes; });

    // A modal panel: a backdrop over everything, two buttons and its close button top right.
    panel = &MakeImage(rt, "panel", canvas, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.6f), 0, Anchors::Stretch())->gameObject();
    for (auto [name, x, y] : {std::tuple{"P1", -150.f, 0.f}, {"P2", 150.f, 0.f}, {"ClosePanel", 700.f, 400.f}})
      buttons[name] = CountingButton(name, {x, y}, &clicks[name], panel);
    GameObject* p = panel;
    buttons["ClosePanel"]->onClick.AddListener([p] { p->SetActive(false); });
    panel->SetActive(false);

    nav = canvas->AddComponent<PadNavigator>();
    nav->root = canvas;
    nav->isBack = [](const GameObject& o) { return o.name.rfind("Close", 0) == 0; };
  }

  std::string Focused() const { return nav->focused() ? nav->focused()->gameObject().name : "(none)"; }
  void Press(P b) {
    rt.Service<Input>().SetGamepadButton(b, true);
    rt.Step();
    rt.Service<Input>().SetGamepadButton(b, false);
    rt.Step();
  }
  GameObject* RingParent() {
    GameObject* ring = rt.FindObject("padFocus");
    return ring && ring->activeInHierarchy() ? ring->parent() : nullptr;
  }

  std::map<std::string, Button*> buttons;
  std::map<std::string, int> clicks;
  Slider* slider = nullptr;
  int changes = 0;
  GameObject* panel = nullptr;
  PadNavigator* nav = nullptr;
};

TEST_F(PadNavigatorTest, MovesToTheNearestWidgetThatWaySkippingHiddenAndDisabledOnes) {
  struct Case {
    const char* from;
    D way;
    const char* to;  // the same as `from` when nothing lies that way
  };
  const Case cases[] = {
      {"A", D::Right, "B"}, {"B", D::Right, "C"}, {"C", D::Right, "C"}, {"A", D::Up, "A"},
      {"A", D::Down, "D"},  {"D", D::Up, "A"},
      {"B", D::Down, "S"},  // past the hidden one straight below
      {"C", D::Down, "H"},  // past the disabled one; the slider off to the side loses
      {"H", D::Left, "S"}, {"S", D::Up, "B"}, {"S", D::Down, "H"},
  };
  for (const Case& c : cases) {
    nav->Focus(c.from == std::string("S") ? static_cast<Selectable*>(slider) : buttons[c.from]);
    ASSERT_EQ(Focused(), c.from);
    EXPECT_EQ(nav->Move(c.way), c.to != std::string(c.from)) << c.from;
    EXPECT_EQ(Focused(), c.to) << "from " << c.from;
  }
  // A focused widget that goes on its own (not with its screen) hands over to its neighbour.
  nav->Focus(buttons["C"]);
  buttons["C"]->gameObject().SetActive(false);
  EXPECT_EQ(nav->Candidates().size(), 5u) << "A B D S H";
  nav->Move(D::Left);
  EXPECT_EQ(Focused(), "A") << "B took over from C, and left of B is A";
}

TEST_F(PadNavigatorTest, APanelTakesTheFocusAndGivesItBackWhenItCloses) {
  rt.Service<Input>().SetGamepadConnected(true);
  rt.Step();
  EXPECT_EQ(Focused(), "A") << "the screen's first widget";
  EXPECT_EQ(RingParent(), &buttons["A"]->gameObject());
  Press(P::DpadRight);
  EXPECT_EQ(Focused(), "B");

  panel->SetActive(true);
  rt.Step();
  EXPECT_EQ(Focused(), "P1") << "into the panel, past its close button";
  EXPECT_EQ(RingParent(), &buttons["P1"]->gameObject());
  std::vector<std::string> names;
  for (const auto& c : nav->Candidates()) names.push_back(c.widget->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "P2", "ClosePanel"})) << "nothing behind the backdrop";
  Press(P::DpadDown);
  EXPECT_EQ(Focused(), "P1") << "nothing below; the covered B is not there";
  Press(P::DpadRight);
  Press(P::South);
  EXPECT_EQ(clicks["P2"], 1);
  EXPECT_EQ(clicks["B"], 0);

  Press(P::East);
  EXPECT_EQ(clicks["ClosePanel"], 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Focused(), "B") << "back where it was before the panel opened";
  EXPECT_EQ(RingParent(), &buttons["B"]->gameObject());
  Press(P::East);
  EXPECT_EQ(Focused(), "B") << "no back button on the screen: East does nothing";
}

TEST_F(PadNavigatorTest, SideToSideStepsASliderAndSouthPressesButtonsAndToggles) {
  Toggle* toggle = MakeToggle(rt, "T", canvas, {-400, -350}, {300, 60}, "auto");
  rt.Service<Input>().SetGamepadConnected(true);
  nav->Focus(slider);
  for (int i = 0; i < 3; ++i) Press(P::DpadRight);
  EXPECT_FLOAT_EQ(slider->value, 0.15f);
  EXPECT_EQ(changes, 3) << "each step fires as a player's move";
  Press(P::DpadLeft);
  EXPECT_FLOAT_EQ(slider->value, 0.1f);
  Press(P::South);
  EXPECT_FLOAT_EQ(slider->value, 0.1f) << "a press would jump it to the middle";
  slider->SetValue(0.98f);
  Press(P::DpadRight);
  EXPECT_FLOAT_EQ(slider->value, 1.f);
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(4);
  Press(P::DpadLeft);
  EXPECT_FLOAT_EQ(slider->value, 3.f) << "whole numbers step by one at least";
  Press(P::DpadUp);
  EXPECT_EQ(Focused(), "B") << "up and down still move off an upright slider";

  nav->Focus(toggle);
  EXPECT_EQ(Focused(), "T");
  Press(P::South);
  EXPECT_TRUE(toggle->isOn);
  nav->Focus(buttons["D"]);
  Press(P::South);
  EXPECT_EQ(clicks["D"], 1);

  // Half under a cover a button still takes the focus; wholly under one it does not.
  MakeImage(rt, "halfCover", canvas, {-450, 100}, {100, 80});
  MakeImage(rt, "fullCover", canvas, {400, -350}, {240, 120});
  std::vector<std::string> names;
  for (const auto& c : nav->Candidates()) names.push_back(c.widget->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "S", "T"}));
}

TEST_F(PadNavigatorTest, TheRingFollowsThePadNotTheMouse) {
  Input& in = rt.Service<Input>();
  rt.Step();
  EXPECT_EQ(RingParent(), nullptr) << "no pad, no ring";
  in.SetGamepadConnected(true);
  rt.Step();
  ASSERT_EQ(RingParent(), &buttons["A"]->gameObject());
  EXPECT_TRUE(nav->engaged());

  in.SetMousePosition({500, 500});
  rt.Step();
  EXPECT_EQ(RingParent(), nullptr) << "the mouse moved";
  Press(P::DpadRight);
  EXPECT_EQ(Focused(), "A") << "the first press after the mouse only shows the focus";
  EXPECT_EQ(RingParent(), &buttons["A"]->gameObject());
  Press(P::DpadRight);
  EXPECT_EQ(Focused(), "B");

  Tap(buttons["C"]);  // a finger's tap between two frames
  rt.Step();
  EXPECT_EQ(RingParent(), nullptr);
  EXPECT_EQ(clicks["C"], 1);

  // The stick moves once, then repeats while held.
  Press(P::South);  // shows the focus again
  in.SetGamepadAxis(GamepadAxis::LeftX, -1.f);
  rt.Step();
  EXPECT_EQ(Focused(), "A");
  in.SetGamepadAxis(GamepadAxis::LeftX, 1.f);
  rt.Step();
  EXPECT_EQ(Focused(), "B");
  for (int i = 0; i < 20; ++i) rt.Step();
  EXPECT_EQ(Focused(), "B") << "a third of a second: no repeat yet";
  for (int i = 0; i < 10; ++i) rt.Step();
  EXPECT_EQ(Focused(), "C") << "held past the delay";
  in.SetGamepadAxis(GamepadAxis::LeftX, 0.f);

  nav->root.Reset();
  rt.Step();
  EXPECT_EQ(nav->focused(), nullptr) << "with no root the navigator rests";
  EXPECT_EQ(RingParent(), nullptr);
}

}  // namespace
}  // namespace bk
