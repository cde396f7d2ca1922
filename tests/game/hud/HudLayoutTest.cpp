// The level HUD at a 16:9, a 19.5:9 and a 20:9 screen: every read-out and control lies on the
// screen, and none covers another.
#include <string>
#include <vector>

#include "tests/game/hud/HudTestSupport.h"

namespace {

using hudtest::HudFixture;

class HudLayoutTest : public HudFixture {};

bool Overlap(const bk::Rect& a, const bk::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(HudLayoutTest, ControlsAndReadoutsStayOnScreenApart) {
  // What a player sees in play at once (the look pad is the empty right half under them all).
  const char* parts[] = {"healthIcon", "healthBar", "ammoText",     "MoveStick", "Fire",           "Aim",
                         "Jump",       "Crouch",    "Reload",       "Grenade",   "SwitchWeapon",   "HealPlayer",
                         "minimap",    "PauseButtonClick", "autoShootButton"};
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    rt.screenWidth = s.w;
    rt.screenHeight = s.h;
    Load();
    Run(2);
    std::vector<std::pair<std::string, bk::Rect>> rects;
    for (const char* name : parts) {
      bk::GameObject* o = Under(name);
      ASSERT_NE(o, nullptr) << name;
      rects.emplace_back(name, o->GetComponent<bk::RectTransform>()->ScreenRect().Normalized());
    }
    for (size_t i = 0; i < rects.size(); ++i) {
      const bk::Rect& r = rects[i].second;
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= s.w && r.max.y <= s.h) << rects[i].first << " off screen";
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(r, rects[j].second)) << rects[i].first << " covers " << rects[j].first;
    }
  }
}

}  // namespace
