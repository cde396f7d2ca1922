// Sliders and toggles set by code and by a player's pointer: values, clamping, rounding,
// when onValueChanged fires, and the toggle group's one-on rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace bk {
namespace {

class SliderTest : public test::UiFixture {
 protected:
  void SetUp() override {
    // 1920x1080: one canvas unit per pixel, so the slider spans x 760..1160 on screen.
    rt.screenWidth = 1920;
    rt.screenHeight = 1080;
    slider = MakeSlider(rt, "Volume", canvas, {0, 0}, {400, 40}, 0.f, 10.f, 0.f);
    slider->onValueChanged.AddListener([this](float v) { fired.push_back(v); });
  }
  glm::vec2 At(float fraction) const { return {760.f + 400.f * fraction, 540.f}; }

  Slider* slider = nullptr;
  std::vector<float> fired;
};

TEST_F(SliderTest, SetValueClampsAndFiresOnlyOnChange) {
  slider->SetValue(4.f);
  slider->SetValue(4.f);
  slider->SetValue(25.f);
  slider->SetValue(INFINITY);
  slider->SetValue(-3.f);
  slider->SetValue(NAN);
  EXPECT_EQ(fired, (std::vector<float>{4.f, 10.f, 0.f}));
  EXPECT_EQ(slider->value, 0.f);
  EXPECT_TRUE(rt.log().Contains("NaN"));

  slider->SetValueWithoutNotify(7.f);
  EXPECT_EQ(slider->value, 7.f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.7f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.7f);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(SliderTest, WholeNumbersRoundAndUnchangedRoundedValuesStayQuiet) {
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  slider->SetValue(2.6f);  // rounds to 3 again
  slider->SetValue(9.7f);
  EXPECT_EQ(fired, (std::vector<float>{3.f, 10.f}));
}

TEST_F(SliderTest, PressAndDragFollowThePointerAlongTheRect) {
  events().PointerDown(0, At(0.25f));
  EXPECT_FLOAT_EQ(slider->value, 2.5f);
  // Small moves count at once: a slider has no drag threshold.
  events().PointerMove(0, At(0.25f) + glm::vec2(4, 0));
  EXPECT_FLOAT_EQ(slider->value, 2.6f);
  events().PointerMove(0, At(0.75f) + glm::vec2(0, 200));  // off the rect vertically still drags
  EXPECT_FLOAT_EQ(slider->value, 7.5f);
  events().PointerMove(0, At(1.5f));
  events().PointerMove(0, At(1.6f));  // past the end: stays at max, no repeat event
  events().PointerUp(0, At(1.6f));
  EXPECT_EQ(fired, (std::vector<float>{2.5f, 2.6f, 7.5f, 10.f}));
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);

  slider->wholeNumbers = true;
  slider->direction = Slider::Direction::RightToLeft;
  events().PointerDown(0, At(0.27f));
  events().PointerUp(0, At(0.27f));
  EXPECT_EQ(slider->value, 7.f);
}

TEST_F(SliderTest, NotInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  events().PointerDown(0, At(0.5f));
  events().PointerMove(0, At(0.9f));
  events().PointerUp(0, At(0.9f));
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(slider->value, 0.f);
}

class ToggleTest : public test::UiFixture {
 protected:
  Toggle* Make(const std::string& name, float y, bool on, ToggleGroup* group = nullptr, GameObject* parent = nullptr) {
    Toggle* t = MakeToggle(rt, name, parent ? parent : canvas, {0, y}, {300, 60}, name, on, group);
    t->onValueChanged.AddListener([this, name](bool v) { fired.push_back(name + (v ? " on" : " off")); });
    return t;
  }
  std::vector<std::string> fired;
};

TEST_F(ToggleTest, ClickFlipsAndTheCheckmarkFollows) {
  Toggle* t = Make("Music", 0, false);
  Graphic* check = t->graphic.Get();
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->enabled());
  Tap(t);
  EXPECT_TRUE(t->isOn);
  EXPECT_TRUE(check->enabled());
  Tap(t);
  t->SetIsOn(false);  // already off: quiet
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(fired, (std::vector<std::string>{"Music on", "Music off"}));

  t->interactable = false;
  Tap(t);
  EXPECT_TRUE(t->isOn);
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  GameObject* hidden = &MakeFullRect(rt, "hiddenPanel", canvas)->gameObject();
  Toggle* low = Make("Low", 200, false, group);
  Toggle* mid = Make("Mid", 100, false, group);
  Toggle* high = Make("High", 0, false, group, hidden);
  rt.Step();  // the group's Start settles the state: the first member on
  EXPECT_TRUE(low->isOn);
  EXPECT_FALSE(mid->isOn);
  fired.clear();

  Tap(mid);
  EXPECT_EQ(fired, (std::vector<std::string>{"Low off", "Mid on"}));
  Tap(mid);          // tapping the one that is on leaves it on
  mid->SetIsOn(false);  // and code cannot switch the last one off either
  EXPECT_TRUE(mid->isOn);
  EXPECT_EQ(fired.size(), 2u);

  // A member on an inactive panel still follows the rule.
  hidden->SetActive(false);
  high->SetIsOn(true);
  EXPECT_FALSE(mid->isOn);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{high});

  group->allowSwitchOff = true;
  high->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, GroupStartKeepsTheFirstOfSeveralOn) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* a = Make("A", 200, false, group);
  Toggle* b = Make("B", 100, true, group);
  Toggle* c = Make("C", 0, true, group);
  rt.Step();
  EXPECT_FALSE(a->isOn);
  EXPECT_TRUE(b->isOn);
  EXPECT_FALSE(c->isOn);
  EXPECT_EQ(fired, (std::vector<std::string>{"C off"}));
}

}  // namespace
}  // namespace bk
