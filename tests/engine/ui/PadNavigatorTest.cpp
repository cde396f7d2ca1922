// The gamepad navigator on a small screen of widgets: which way the focus goes, what it skips
// (hidden, disabled, covered), sliders stepped sideways, a panel taking the focus and handing
// it back, presses through the event system, the ring that follows the pad, not the mouse, a
// widget carried by the stick, and the letter grid that types into a text field.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PadKeyboard.h"
#include "engine/ui/PadNavigator.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace bk {
namespace {

using D = PadNavigator::Direction;
using P = GamepadButton;

// A widget the pad carries: it moves its own rect by what it is given.
class Carried : public Selectable, public IPadHoldHandler {
 public:
  glm::vec2 moved{0.f};
  Selectable* releaseTo = nullptr;
  const RectTransform* area = nullptr;
  void OnPadMove(glm::vec2 delta) override {
    moved += delta;
    gameObject().GetComponent<RectTransform>()->anchoredPosition += glm::vec2(delta.x, -delta.y);  // canvas y up
  }
  Selectable* PadReleaseFocus() override { return releaseTo; }
  const RectTransform* PadFocusArea() const override { return area; }
};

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

TEST_F(PadNavigatorTest, SouthPicksUpACarriedWidgetThatTheStickAndDpadMoveUntilItIsPutDown) {
  Input& in = rt.Service<Input>();
  in.SetGamepadConnected(true);
  auto* c = MakeImage(rt, "carried", canvas, {-400, -350}, {120, 120})->gameObject().AddComponent<Carried>();
  c->releaseTo = slider;
  rt.Step();
  nav->Focus(c);
  Press(P::South);
  ASSERT_EQ(nav->held(), c);
  EXPECT_EQ(rt.FindObject("padFocus")->GetComponent<Image>()->color, nav->heldRingColor);

  // Full push: 0.8 screen heights a second, 14.4 pixels a frame at 1080.
  const float frame = nav->holdSpeed * 1080.f / 60.f;
  in.SetGamepadAxis(GamepadAxis::LeftX, 1.f);
  for (int i = 0; i < 10; ++i) rt.Step();
  in.SetGamepadAxis(GamepadAxis::LeftX, 0.f);
  EXPECT_NEAR(c->moved.x, 10 * frame, 0.01f);
  EXPECT_EQ(Focused(), "carried") << "the stick carries it instead of moving the focus";
  // A light push creeps: half way past the dead zone goes a quarter of the speed.
  c->moved = glm::vec2(0.f);
  in.SetGamepadAxis(GamepadAxis::LeftY, 1.f - 0.5f * (1.f - in.gamepadDeadZone));
  rt.Step();
  in.SetGamepadAxis(GamepadAxis::LeftY, 0.f);
  EXPECT_NEAR(c->moved.y, -0.25f * frame, 0.01f) << "up the stick is up the screen";
  // The d-pad held carries it too, every frame it is down, and it stays in hand while it
  // passes under something else.
  MakeImage(rt, "over", canvas, c->gameObject().GetComponent<RectTransform>()->anchoredPosition, {300, 300});
  c->moved = glm::vec2(0.f);
  in.SetGamepadButton(P::DpadRight, true);
  for (int i = 0; i < 5; ++i) rt.Step();
  in.SetGamepadButton(P::DpadRight, false);
  rt.Step();
  EXPECT_NEAR(c->moved.x, 5 * frame, 0.01f);
  EXPECT_EQ(nav->held(), c);
  EXPECT_EQ(Focused(), "carried");
  rt.Destroy(rt.FindObject("over"));

  // South puts it down: the d-pad moves the focus again.
  Press(P::South);
  EXPECT_EQ(nav->held(), nullptr);
  c->gameObject().GetComponent<RectTransform>()->anchoredPosition = {-400, -350};
  Press(P::DpadUp);
  EXPECT_EQ(Focused(), "D");
  // East puts it down and hands the focus to where it says; the mouse takes it out of hand.
  nav->Focus(c);
  Press(P::South);
  Press(P::East);
  EXPECT_EQ(nav->held(), nullptr);
  EXPECT_EQ(Focused(), "S");
  EXPECT_EQ(clicks["ClosePanel"], 0) << "East went to the carried widget, not to a back button";
  nav->Focus(c);
  Press(P::South);
  in.SetMousePosition({10, 10});
  rt.Step();
  EXPECT_EQ(nav->held(), nullptr);

  // A widget too big to steer by is found by the part it names.
  RectTransform* label = MakeRect(rt, "label", &c->gameObject(), {0, 40}, {60, 20});
  c->area = label;
  bool found = false;
  for (const auto& cand : nav->Candidates())
    if (cand.widget == c) {
      found = true;
      EXPECT_EQ(cand.rect.center(), label->ScreenRect().center());
    }
  EXPECT_TRUE(found);
}

TEST_F(PadNavigatorTest, SouthOnATextFieldOpensALetterGridThatTypesThroughTheField) {
  Input& in = rt.Service<Input>();
  in.SetGamepadConnected(true);
  InputField* field = MakeInputField(rt, "name", canvas, {-400, -350}, {300, 80}, "", 4);
  int ended = 0;
  field->onEndEdit.AddListener([&ended](const std::string&) { ++ended; });
  rt.Step();
  nav->Focus(field);
  Press(P::South);
  PadKeyboard* kb = nav->keyboard();
  ASSERT_NE(kb, nullptr);
  EXPECT_EQ(Focused(), "keyA");
  for (const auto& c : nav->Candidates())
    EXPECT_EQ(c.widget->gameObject().name.rfind("key", 0), 0u) << "only the grid is reachable";

  // Keys pressed with the pad type into the field; the case key turns letters small.
  Press(P::South);
  Press(P::DpadRight);
  Press(P::South);
  EXPECT_EQ(field->text, "AB");
  kb->Press("Case");
  Press(P::South);
  EXPECT_EQ(field->text, "ABb");
  // The field's own limit of four holds.
  kb->Press("Space");
  kb->Press("Z");
  EXPECT_EQ(field->text, "ABb ");
  Press(P::West);
  EXPECT_EQ(field->text, "ABb") << "X deletes";
  EXPECT_FALSE(field->isFocused) << "the grid types; the system keyboard stays away";

  // East leaves the grid with what was typed, back on the field, and the edit has ended.
  Press(P::East);
  EXPECT_EQ(nav->keyboard(), nullptr);
  EXPECT_EQ(rt.FindObject("padKeyboard"), nullptr);
  EXPECT_EQ(Focused(), "name");
  EXPECT_EQ(field->text, "ABb");
  EXPECT_EQ(ended, 1);
  Press(P::DpadRight);
  EXPECT_NE(Focused(), "name") << "the focus moves on from the field";

  // Done does the same; a field that goes while the grid is up takes the grid with it.
  nav->Focus(field);
  Press(P::South);
  nav->Focus(nav->keyboard()->Key("Done"));
  Press(P::South);
  EXPECT_EQ(nav->keyboard(), nullptr);
  EXPECT_EQ(Focused(), "name");
  EXPECT_EQ(ended, 2);
  Press(P::South);
  ASSERT_NE(nav->keyboard(), nullptr);
  field->gameObject().SetActive(false);
  rt.Step();
  rt.Step();
  EXPECT_EQ(rt.FindObject("padKeyboard"), nullptr);
  EXPECT_EQ(ended, 2) << "nothing was finished";
  EXPECT_NE(nav->focused(), nullptr) << "on the screen under it";

  // Where the system brings up its own keyboard, South presses the field instead.
  field->gameObject().SetActive(true);
  nav->letterGrid = false;
  nav->Focus(field);
  Press(P::South);
  EXPECT_EQ(nav->keyboard(), nullptr);
  EXPECT_TRUE(field->isFocused);
}

}  // namespace
}  // namespace bk
