// A locked button pressed through the event system shakes for a moment in real time (a
// paused screen too) and comes back to rest where it was.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/LockedButtonShake.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(LockedButtonShakeTest, APressShakesAndSettlesBackAtRest) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.screenWidth = 1920;
  rt.screenHeight = 1080;
  bk::GameObject* canvas = bk::MakeCanvas(rt, "canvas", nullptr, 0);
  bk::Button* button = bk::MakeButton(rt, "level2", canvas, {200, 0}, {300, 200}, "level 2");
  auto* shake = button->gameObject().AddComponent<LockedButtonShake>();
  button->onClick.AddListener([shake] { shake->Shake(); });
  rt.Service<bk::TimeScaleOwner>().Request("test", 0);  // even on a frozen screen
  rt.Step();
  auto* rect = button->gameObject().GetComponent<bk::RectTransform>();
  const glm::vec2 at = rect->ScreenRect().center();
  rt.events().PointerDown(1, at);
  rt.events().PointerUp(1, at);
  EXPECT_TRUE(shake->shaking());
  float furthest = 0;
  for (int i = 0; i < 12; ++i) {
    rt.Step();
    furthest = std::max(furthest, std::abs(rect->anchoredPosition.x - 200.f));
  }
  EXPECT_GT(furthest, 4.f) << "it moved";
  bk::test::RunFrames(rt, 30);
  EXPECT_FALSE(shake->shaking());
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 200.f);
  bool logged = false;
  for (const auto& line : rt.log().Lines()) logged = logged || line.text.find("locked button 'level2' pressed") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
