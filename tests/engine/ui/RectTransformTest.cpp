// Layout maths: anchors, pivot, stretch and scale into canvas and screen rects, and the
// canvas scale factor for the screens the game meets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiTree.h"

namespace bk {
namespace {

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

struct LayoutCase {
  const char* name;
  // Position offsets the pivot from the anchor, and size is added to the span between the anchors.
  // In the margins case the span is 1920x1080 and the size (-40, -20), giving 1880x1060 centred on
  // (960, 540): x from 20 to 1900, y from 10 to 1070.
  glm::vec2 anchorMin, anchorMax, pivot, pos, size;
  // Applied about the pivot. The mirrored case has its pivot on the left edge at x = 960, so scale
  // -1 puts the 100 units on the other side, 860 to 960, with min still below max.
  glm::vec2 scale;
  Rect canvas;    // reference units, y up
  // Flipping y swaps the edges: the bottom bar spans 10 to 90 units, so on screen it runs from
  // 1080 - 90 = 990 to 1080 - 10 = 1070.
  Rect screen1080;  // pixels at 1920x1080, y down
  // The 1080p pixels times 2/3: the same bar runs from 660 to 713.333.
  Rect screen720;   // pixels at 1280x720, y down
};

// The canvas is 1920x1080 units at both resolutions (scale 1 and 2/3).
const LayoutCase kLayout[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {1, 1},
     {{910, 490}, {1010, 590}}, {{910, 490}, {1010, 590}}, {{606.667f, 326.667f}, {673.333f, 393.333f}}},
    {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}, {1, 1},
     {{20, 1000}, {220, 1050}}, {{20, 30}, {220, 80}}, {{13.333f, 20}, {146.667f, 53.333f}}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {1, 1},
     {{20, 10}, {1900, 1070}}, {{20, 10}, {1900, 1070}}, {{13.333f, 6.667f}, {1266.667f, 713.333f}}},
    {"bottom bar stretched across", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 80}, {1, 1},
     {{0, 10}, {1920, 90}}, {{0, 990}, {1920, 1070}}, {{0, 660}, {1280, 713.333f}}},
    {"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 100}, {1, 1},
     {{1610, 10}, {1910, 110}}, {{1610, 970}, {1910, 1070}}, {{1073.333f, 646.667f}, {1273.333f, 713.333f}}},
    {"scaled 2x about a bottom-left pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}, {2, 2},
     {{960, 540}, {1160, 740}}, {{960, 340}, {1160, 540}}, {{640, 226.667f}, {773.333f, 360}}},
    {"mirrored by a negative scale", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {0, 0}, {100, 40}, {-1, 1},
     {{860, 520}, {960, 560}}, {{860, 520}, {960, 560}}, {{573.333f, 346.667f}, {640, 373.333f}}},
};

TEST(RectTransformLayout, AnchorsPivotStretchAndScaleAtBothResolutions) {
  for (const LayoutCase& c : kLayout) {
    for (int height : {1080, 720}) {
      Runtime rt;
      rt.log().SetEcho(false);
      rt.screenWidth = height == 1080 ? 1920 : 1280;
      rt.screenHeight = height;
      GameObject* canvas = MakeCanvas(rt, "Canvas");
      RectTransform* r = MakeRect(rt, "r", canvas, c.pos, c.size, {c.anchorMin, c.anchorMax, c.pivot});
      r->transform().localScale = glm::vec3(c.scale, 1.f);
      const std::string what = std::string(c.name) + " at height " + std::to_string(height);
      ExpectRect(r->CanvasRect(), c.canvas.min, c.canvas.max, what + " (canvas)");
      const Rect& screen = height == 1080 ? c.screen1080 : c.screen720;
      ExpectRect(r->ScreenRect(), screen.min, screen.max, what + " (screen)");
      EXPECT_TRUE(r->ContainsScreenPoint(screen.center())) << what;
      // One pixel beyond max on both axes must already be outside.
      EXPECT_FALSE(r->ContainsScreenPoint(screen.max + glm::vec2(1.f))) << what;
    }
  }
}

// Size() is the rect before scale; a parent's scale shrinks its children too, about the
// parent's pivot.
TEST(RectTransformLayout, ParentsScaleCarriesIntoChildrenButNotIntoSize) {
  Runtime rt;
  rt.log().SetEcho(false);
  rt.screenWidth = 1920;
  rt.screenHeight = 1080;
  GameObject* canvas = MakeCanvas(rt, "Canvas");
  RectTransform* panel = MakeRect(rt, "panel", canvas, {0, 0}, {400, 200});
  panel->transform().localScale = {0.5f, 0.5f, 1.f};
  RectTransform* corner = MakeRect(rt, "corner", &panel->gameObject(), {0, 0}, {100, 50}, Anchors::At({1, 1}));
  RectTransform* fill = MakeFullRect(rt, "fill", &panel->gameObject());

  EXPECT_EQ(panel->Size(), glm::vec2(400, 200));
  // 400x200 at half scale is 200x100 around the centre (960, 540), hence 860 to 1060 and 490 to
  // 590.
  ExpectRect(panel->CanvasRect(), {860, 490}, {1060, 590}, "panel");
  EXPECT_EQ(corner->Size(), glm::vec2(100, 50));
  // The child hangs from the panel's top-right corner, which the scale has moved to (1060, 590).
  // Its 100x50 is halved to 50x25, measured left and down from there.
  ExpectRect(corner->CanvasRect(), {1010, 565}, {1060, 590}, "corner");
  EXPECT_EQ(fill->Size(), glm::vec2(400, 200));
  ExpectRect(fill->CanvasRect(), {860, 490}, {1060, 590}, "stretched child");

  // The customizer's enlarged control: scale 1.5 on the child, about its own pivot (top-right).
  corner->transform().localScale = {1.5f, 1.5f, 1.f};
  // The scales multiply: 1.5 * 0.5 = 0.75, so 100x50 becomes 75x37.5. The top-right corner stays
  // put and the rect grows left and down.
  ExpectRect(corner->CanvasRect(), {985, 552.5f}, {1060, 590}, "scaled corner");
}

// An object without a RectTransform groups children and hands its parent's rect down whole.
TEST(RectTransformLayout, GroupingNodeWithoutRectPassesTheParentRectThrough) {
  Runtime rt;
  rt.log().SetEcho(false);
  rt.screenWidth = 1920;
  rt.screenHeight = 1080;
  GameObject* canvas = MakeCanvas(rt, "Canvas");
  RectTransform* panel = MakeRect(rt, "panel", canvas, {100, 0}, {600, 300});
  GameObject* group = rt.CreateObject("group", &panel->gameObject());
  RectTransform* child = MakeFullRect(rt, "child", group);
  ExpectRect(child->CanvasRect(), panel->CanvasRect().min, panel->CanvasRect().max, "child of group");
  // The search for the canvas has to pass through the grouping node as well.
  EXPECT_EQ(child->GetCanvas(), canvas->GetComponent<Canvas>());
}

struct ScaleCase {
  int width, height;
  // 0 follows the width alone and 1 the height alone.
  float match;
  float factor;
};

TEST(CanvasScale, ScaleWithScreenSizeBlendsWidthAndHeightLogarithmically) {
  // The factor is (width / 1920)^(1 - match) * (height / 1080)^match. For 1080x1920 at 0.5 the
  // ratios 0.5625 and 1.7778 cancel to exactly 1, where a linear average would give about 1.17.
  // For 2400x1080 they are 1.25 and 1, so halfway is sqrt(1.25).
  const ScaleCase cases[] = {
      {1920, 1080, 0.5f, 1.f},     {1280, 720, 0.5f, 2.f / 3.f}, {3840, 2160, 0.5f, 2.f},
      {2400, 1080, 0.f, 1.25f},    {2400, 1080, 1.f, 1.f},       {2400, 1080, 0.5f, std::sqrt(1.25f)},
      {1080, 1920, 0.5f, 1.f},     {1280, 720, 7.f, 2.f / 3.f},  // match clamps to 1
  };
  for (const ScaleCase& c : cases) {
    Runtime rt;
    rt.log().SetEcho(false);
    rt.screenWidth = c.width;
    rt.screenHeight = c.height;
    auto* canvas = MakeCanvas(rt, "Canvas")->GetComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f) << what;
    // The root rect always covers the screen exactly.
    const glm::vec2 size = canvas->CanvasSize() * canvas->ScaleFactor();
    // For 2400x1080 at match 0 the canvas is 1920x864 units, and times 1.25 that is the screen
    // again.
    EXPECT_NEAR(size.x, static_cast<float>(c.width), 0.05f) << what;
    EXPECT_NEAR(size.y, static_cast<float>(c.height), 0.05f) << what;
  }
}

TEST(CanvasScale, ScreenToCanvasFlipsYAndUndoesTheScale) {
  Runtime rt;
  rt.log().SetEcho(false);  // 1280x720 by default
  auto* canvas = MakeCanvas(rt, "Canvas")->GetComponent<Canvas>();
  // Screen y = 0 is the top edge, which is the largest canvas y: 720 / (2/3) = 1080.
  EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), glm::vec2(0, 1080));
  const glm::vec2 bottomRight = canvas->ScreenToCanvas({1280, 720});
  EXPECT_NEAR(bottomRight.x, 1920.f, 1e-3f);
  EXPECT_NEAR(bottomRight.y, 0.f, 1e-3f);
  // A point off both centre lines, so swapped axes or a flip made in one direction only would show
  // in the round trip.
  const glm::vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas({321, 123}));
  EXPECT_NEAR(back.x, 321.f, 1e-3f);
  EXPECT_NEAR(back.y, 123.f, 1e-3f);
}

// A nested canvas lays out as a child of the outer one and shares its scale.
TEST(CanvasScale, NestedCanvasUsesTheRootScaleAndParentRect) {
  Runtime rt;
  rt.log().SetEcho(false);
  GameObject* outer = MakeCanvas(rt, "Outer");
  RectTransform* panel = MakeRect(rt, "panel", outer, {0, 0}, {800, 400});
  GameObject* inner = MakeCanvas(rt, "Inner", &panel->gameObject());
  inner->GetComponent<Canvas>()->referenceResolution = {100, 100};  // ignored below a root
  // By its own 100x100 reference the inner canvas would scale by 7.2 to 12.8 on this 1280x720
  // screen, so 2/3 can only come from the outer one.
  EXPECT_NEAR(inner->GetComponent<Canvas>()->ScaleFactor(), 2.f / 3.f, 1e-5f);
  ExpectRect(inner->GetComponent<RectTransform>()->CanvasRect(), panel->CanvasRect().min, panel->CanvasRect().max,
             "inner canvas");
  // Only the outer canvas is listed; the nested one gets no entry of its own.
  EXPECT_EQ(Canvas::InDrawOrder(rt).size(), 1u);
}

// A broken screen size must not poison the layout with infinities.
TEST(CanvasScale, UnusableScreenSizeFallsBackAndLogsOnce) {
  Runtime rt;
  rt.log().SetEcho(false);
  // Neither value has a usable logarithm, so the size is replaced as a whole by 1920x1080. That
  // gives factor 1 and a 100x100 rect centred on (960, 540).
  rt.screenWidth = 0;
  rt.screenHeight = -5;
  GameObject* canvas = MakeCanvas(rt, "Canvas");
  RectTransform* r = MakeRect(rt, "r", canvas, {0, 0}, {100, 100});
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.f);
  ExpectRect(r->ScreenRect(), {910, 490}, {1010, 590}, "fallback 1920x1080");
  int warnings = 0;
  for (const LogLine& l : rt.log().Lines())
    if (l.text.find("screen size") != std::string::npos) ++warnings;
  // The factor and the screen rect were both asked for with the bad size, yet the warning may
  // appear only once.
  EXPECT_EQ(warnings, 1);
}

// What each object's own graphic covers on the screen, in pixels.
Rect DrawnOnScreen(const Canvas& canvas, const GameObject* o) {
  std::vector<UiNode> nodes;
  CollectUiNodes(canvas, nodes);
  for (const UiNode& n : nodes)
    if (n.object == o) return canvas.CanvasToScreen(n.drawnRect);
  ADD_FAILURE() << o->name << " is not drawn";
  return {};
}

// A 20:9 phone held with its camera on the left: 110 pixels of cut-out. Controls lay out clear
// of it; backgrounds and full-width bars still reach the screen's edges, and what they hold
// does not.
TEST(CanvasSafeArea, ControlsStayClearOfTheCutOutWhileBackgroundsFillTheScreen) {
  Runtime rt;
  rt.log().SetEcho(false);
  rt.screenWidth = 2400;
  rt.screenHeight = 1080;
  rt.safeAreaInsets = {110, 0, 0, 0};
  GameObject* root = MakeCanvas(rt, "Canvas");
  const Canvas& canvas = *root->GetComponent<Canvas>();
  // The UI scales as for the safe area's size, a 2290x1080 screen.
  EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(2290.f / 1920.f), 1e-4f);
  const float s = canvas.ScaleFactor();

  Image* background = MakeImage(rt, "background", root, {0, 0}, {0, 0}, glm::vec4(1.f), 0, Anchors::Stretch());
  RectTransform* framed = MakeRect(rt, "framed", &background->gameObject(), {0, 0}, {0, 0}, Anchors::Stretch());
  framed->Stretch(10, 10, 10, 10);
  Button* corner = MakeButton(rt, "corner", &background->gameObject(), {20, 20}, {100, 100}, "", Anchors::At({0, 0}));
  Image* bar = MakeImage(rt, "bar", root, {0, 0}, {0, 80}, glm::vec4(1.f), 0, {{0, 1}, {1, 1}, {0.5f, 1}});
  Image* barIcon = MakeImage(rt, "barIcon", &bar->gameObject(), {0, 0}, {60, 60}, glm::vec4(1.f), 0, Anchors::At({0, 0.5f}));

  ExpectRect(DrawnOnScreen(canvas, &background->gameObject()), {0, 0}, {2400, 1080}, "background drawn");
  ExpectRect(background->gameObject().GetComponent<RectTransform>()->ScreenRect(), {110, 0}, {2400, 1080},
             "background laid out");
  ExpectRect(framed->ScreenRect(), {110 + 10 * s, 10 * s}, {2400 - 10 * s, 1080 - 10 * s}, "inset panel");
  ExpectRect(DrawnOnScreen(canvas, &framed->gameObject()), framed->ScreenRect().min, framed->ScreenRect().max,
             "an inset panel does not bleed");
  const Rect button = corner->gameObject().GetComponent<RectTransform>()->ScreenRect();
  ExpectRect(button, {110 + 20 * s, 1080 - 120 * s}, {110 + 120 * s, 1080 - 20 * s}, "corner button");
  ExpectRect(DrawnOnScreen(canvas, &corner->gameObject()), button.min, button.max, "a button does not bleed");
  // The bar reaches across, but not up past its own top edge.
  ExpectRect(DrawnOnScreen(canvas, &bar->gameObject()), {0, 0}, {2400, 80 * s}, "bar drawn");
  EXPECT_GE(barIcon->gameObject().GetComponent<RectTransform>()->ScreenRect().min.x, 110.f - 0.01f);

  // A press in the cut-out's strip lands on the background that covers it.
  EXPECT_EQ(rt.events().Raycast({50, 540}), &background->gameObject());
}

// Insets that cannot be a phone's leave the whole screen to the UI, with one warning.
TEST(CanvasSafeArea, UnusableInsetsFallBackToTheWholeScreenAndWarnOnce) {
  const Runtime::ScreenInsets cases[] = {{-10, 0, 0, 0}, {700, 0, 600, 0}, {0, 300, 0, 300}};
  for (const Runtime::ScreenInsets& in : cases) {
    Runtime rt;
    rt.log().SetEcho(false);
    rt.screenWidth = 2400;
    rt.screenHeight = 1080;
    rt.safeAreaInsets = in;
    const Canvas& canvas = *MakeCanvas(rt, "Canvas")->GetComponent<Canvas>();
    const std::string what = std::to_string(in.left) + "," + std::to_string(in.top) + "," +
                             std::to_string(in.right) + "," + std::to_string(in.bottom);
    ExpectRect(canvas.SafePixels(), {0, 0}, {2400, 1080}, what);
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(1.25f), 1e-4f) << what;
    int warnings = 0;
    for (const LogLine& l : rt.log().Lines())
      if (l.text.find("safe-area insets") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << what;
  }
}

}  // namespace
}  // namespace bk
