// Every HUD control takes the layout saved for its name when the level is created.
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/UISet.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using hudtest::HudFixture;

TEST_F(HudFixture, ControlsApplyTheirSavedSizeOpacityAndPosition) {
  // The values go into the store before Load because the controls read them while the level is
  // being created. A key is the control's object name followed by Size, Trans, x or y.
  store().SetFloat("FireSize", 1.5f);
  store().SetFloat("FireTrans", 0.4f);
  store().SetFloat("Firex", -300.f);
  store().SetFloat("Firey", 200.f);
  Load();
  bk::GameObject* fire = Under("Fire");
  auto* set = fire->GetComponent<UISet>();
  ASSERT_NE(set, nullptr);
  // The defaults must still hold the scene's numbers after saved ones were applied. The saved size
  // is a factor on the default: 250 times 1.5 gives 375. The saved position replaces the default
  // instead of being added to it.
  EXPECT_EQ(set->defaultSize, glm::vec2(250.f)) << "defaults are the scene's layout";
  EXPECT_EQ(set->defaultPos, glm::vec2(-270.f, 270.f));
  auto* rect = fire->GetComponent<bk::RectTransform>();
  EXPECT_EQ(rect->sizeDelta, glm::vec2(375.f));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(-300.f, 200.f));
  EXPECT_FLOAT_EQ(fire->GetComponent<bk::CanvasGroup>()->alpha, 0.4f);

  // A control never saved keeps its scene layout.
  bk::GameObject* jump = Under("Jump");
  EXPECT_EQ(jump->GetComponent<bk::RectTransform>()->sizeDelta, glm::vec2(140.f));
  EXPECT_EQ(jump->GetComponent<bk::RectTransform>()->anchoredPosition, glm::vec2(-90.f, 480.f));
  EXPECT_EQ(jump->GetComponent<bk::CanvasGroup>()->alpha, 1.f);
}

TEST_F(HudFixture, EveryInPlayControlCarriesItsLayout) {
  Load();
  // These are the objects the HUD hides on pause, so a control newly added to that list needs all
  // three components too. The trace names the one that fails.
  for (const auto& o : hud().objectsToHideWhenWinOrLose) {
    SCOPED_TRACE(o->name);
    EXPECT_NE(o->GetComponent<UISet>(), nullptr);
    EXPECT_NE(o->GetComponent<bk::CanvasGroup>(), nullptr);
    EXPECT_NE(o->GetComponent<bk::RectTransform>(), nullptr);
  }
}

TEST_F(HudFixture, UnusableSavedValuesKeepTheSceneLayoutAndAreLogged) {
  // A size factor of -2 is refused and the 140 units of the scene stay, while an opacity of 3 ends
  // as 1. Only the size is looked for in the log.
  store().SetFloat("JumpSize", -2.f);
  store().SetFloat("JumpTrans", 3.f);
  Load();
  bk::GameObject* jump = Under("Jump");
  EXPECT_EQ(jump->GetComponent<bk::RectTransform>()->sizeDelta, glm::vec2(140.f));
  EXPECT_EQ(jump->GetComponent<bk::CanvasGroup>()->alpha, 1.f) << "opacity stays within 0..1";
  EXPECT_TRUE(rt.log().Contains("JumpSize"));
}

TEST(UISetAlone, WithoutItsCanvasGroupItLogsAndLeavesTheControl) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* canvas = bk::MakeCanvas(rt, "Canvas");
  bk::RectTransform* r = bk::MakeRect(rt, "Lonely", canvas, {10, 20}, {50, 60});
  // The log is checked with no frame stepped in between, so the missing CanvasGroup has to be
  // noticed while the component is being added.
  r->gameObject().AddComponent<UISet>();
  EXPECT_TRUE(rt.log().Contains("Lonely"));
  EXPECT_EQ(r->sizeDelta, glm::vec2(50.f, 60.f));
}

}  // namespace
