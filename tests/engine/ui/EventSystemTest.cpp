// Pointer delivery through the real EventSystem: clicks, what blocks them, several pointers,
// drag order, canvases' order, and presses whose target goes away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace bk {
namespace {

using test::UiFixture;
using test::UiWorld;

// Drives the real EventSystem with scripted pointer calls and checks click counts, press state and
// the order of delivered events. A test builds its widgets through the fixture, takes a screen
// point from CentreOf, then sends down, move and up under a pointer id. Counting buttons report
// through an int owned by the test, while Recorder logs the handler calls that reach a surface.
// Destruction and scene loads are completed by rt.Step(), so tests call it before checking what is
// left.
class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameButtonClicksOnce) {
  int a = 0, b = 0;
  Button* buttonA = CountingButton("A", {-300, 0}, &a);
  Button* buttonB = CountingButton("B", {300, 0}, &b);

  // The centre is over the child label "Text": the press bubbles up to the button.
  ASSERT_EQ(events().Raycast(CentreOf(buttonA))->name, "Text");
  Tap(buttonA);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Released over another button, or over nothing: no click anywhere.
  events().PointerDown(0, CentreOf(buttonA));
  events().PointerUp(0, CentreOf(buttonB));
  events().PointerDown(0, CentreOf(buttonA));
  events().PointerUp(0, {5, 5});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Wandering off and back before the release still counts, as on a phone.
  events().PointerDown(0, CentreOf(buttonA));
  events().PointerMove(0, CentreOf(buttonB));
  events().PointerMove(0, CentreOf(buttonA) + glm::vec2(3, 0));
  events().PointerUp(0, CentreOf(buttonA) + glm::vec2(3, 0));
  EXPECT_EQ(a, 2);
  // Four presses were made with this pointer, two of which ended without a click; none may still
  // count as held.
  EXPECT_EQ(events().PointersDown(), 0u);
}

TEST(EventSystemBlocking, WhatKeepsAClickFromReachingTheButton) {
  struct Case {
    const char* name;
    // Runs on a finished button, after the aim point is taken, so it can cover, reorder or disable
    // what the press is about to meet.
    std::function<void(UiWorld&, Button&)> setup;
    int clicks;
  };
  const Case cases[] = {
      {"nothing in the way", [](UiWorld&, Button&) {}, 1},
      {"an image drawn over it",
       [](UiWorld& f, Button& b) { MakeImage(f.rt, "cover", b.gameObject().parent(), {0, 0}, {400, 400}); }, 0},
      {"a cover that lets raycasts through",
       [](UiWorld& f, Button& b) {
         Image* cover = MakeImage(f.rt, "cover", b.gameObject().parent(), {0, 0}, {400, 400});
         // The group sits on the cover itself, so it takes only the cover out of the raycast and
         // the button behind stays reachable.
         cover->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       1},
      {"a cover whose image is no raycast target",
       [](UiWorld& f, Button& b) {
         MakeImage(f.rt, "cover", b.gameObject().parent(), {0, 0}, {400, 400})->raycastTarget = false;
       },
       1},
      {"an image drawn under it (earlier sibling)",
       [](UiWorld& f, Button& b) {
         MakeImage(f.rt, "under", b.gameObject().parent(), {0, 0}, {400, 400});
         // The new image joins the parent after the button and would be drawn over it; moving the
         // button last puts the image underneath.
         b.gameObject().SetAsLastSibling();
       },
       1},
      {"button inactive", [](UiWorld&, Button& b) { b.gameObject().SetActive(false); }, 0},
      {"button not interactable", [](UiWorld&, Button& b) { b.interactable = false; }, 0},
      {"button component disabled", [](UiWorld&, Button& b) { b.SetEnabled(false); }, 0},
      {"group above not interactable",
       [](UiWorld& f, Button&) { f.canvas->AddComponent<CanvasGroup>()->interactable = false; }, 0},
      {"group above lets raycasts through",
       [](UiWorld& f, Button&) { f.canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0},
      {"disabled group above", [](UiWorld& f, Button&) {
         auto* g = f.canvas->AddComponent<CanvasGroup>();
         g->interactable = false;
         // Disabling the group cancels its interactable = false, so the click arrives. The same
         // setting on an enabled group gives 0 clicks above.
         g->SetEnabled(false);
       }, 1},
  };
  for (const Case& c : cases) {
    UiWorld f;  // a fresh world per case
    int clicks = 0;
    // Gives the button and the covers a common parent, so sibling order decides which is on top.
    // It also puts a level between the button and the groups added to the canvas, whose settings
    // have to carry through it.
    GameObject* panel = &MakeFullRect(f.rt, "panel", f.canvas)->gameObject();
    Button* b = f.CountingButton("Target", {0, 0}, &clicks, panel);
    // Taken before setup, so every case presses where the button stood, even if setup deactivates
    // it.
    const glm::vec2 at = UiWorld::CentreOf(b);
    c.setup(f, *b);
    f.events().PointerDown(0, at);
    f.events().PointerUp(0, at);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirst) {
  int low = 0, high = 0;
  GameObject* overlay = MakeCanvas(rt, "Overlay", nullptr, 5);  // created later, drawn on top
  Button* under = CountingButton("Under", {0, 0}, &low);
  Button* over = CountingButton("Over", {0, 0}, &high, overlay);
  // Both buttons share one screen point. Aiming at Under still hits Over, because its canvas has
  // the higher order.
  Tap(under);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1);

  // The order is changed on a live canvas and must count at the next press. Now aiming at Over
  // lands on Under, so low goes to 1 and high stays at 1.
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  Tap(over);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 1);
}

TEST_F(EventSystemTest, PointersAreIndependent) {
  int one = 0, two = 0;
  Button* b1 = CountingButton("Fire", {-400, 0}, &one);
  Button* b2 = CountingButton("Jump", {400, 0}, &two);
  events().PointerDown(1, CentreOf(b1));
  events().PointerDown(2, CentreOf(b2));
  events().PointerMove(2, CentreOf(b2) + glm::vec2(0, 300));  // thumb slides off button 2
  EXPECT_TRUE(b1->IsPressed());
  // A press lasts until its own release, so sliding off does not lift the button. It costs the
  // click only when pointer 2 comes up outside.
  EXPECT_TRUE(b2->IsPressed());
  events().PointerUp(1, CentreOf(b1));
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 0);
  EXPECT_TRUE(events().IsPointerDown(2));
  events().PointerUp(2, CentreOf(b2) + glm::vec2(0, 300));
  EXPECT_EQ(two, 0);
  EXPECT_FALSE(b2->IsPressed());
}

// Records every pointer event it receives, in order.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // One log for every handler, because the tests compare the order between kinds of event, not
  // just how often each came.
  std::vector<std::string> log;
  std::vector<glm::vec2> deltas;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData& d) override {
    log.push_back("begin");
    // The flag must already be set when the begin event is delivered.
    EXPECT_TRUE(d.dragging);
  }
  void OnDrag(PointerEventData& d) override {
    log.push_back("drag");
    deltas.push_back(d.delta);
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsAfterTheRelease) {
  Image* pad = MakeImage(rt, "pad", canvas, {0, 0}, {600, 600});
  auto* rec = pad->gameObject().AddComponent<Recorder>();
  const glm::vec2 at = CentreOf(pad);
  events().PointerDown(0, at);
  // The offset (6, 8) has length sqrt(36 + 64) = 10, so a drag needs strictly more than 10 px.
  events().PointerMove(0, at + glm::vec2(6, 8));   // exactly 10 px: not yet
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down"}));
  // The length is now sqrt(117), about 10.8. This single move delivers both "begin" and the first
  // "drag".
  events().PointerMove(0, at + glm::vec2(6, 9));   // past 10 px
  events().PointerMove(0, at + glm::vec2(26, 9));
  events().PointerUp(0, at + glm::vec2(26, 9));
  // The pad took both the press and the drag, so the drag does not cost it the click. "end" comes
  // last, after "up" and "click".
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  // Deltas run from the previous move, not from the press: (6, 9) - (6, 8) = (0, 1), then (26, 9)
  // - (6, 9) = (20, 0).
  EXPECT_EQ(rec->deltas, (std::vector<glm::vec2>{{0, 1}, {20, 0}}));

  // A disabled handler hears nothing, even for a press it took while enabled.
  rec->log.clear();
  events().PointerDown(0, at);
  rec->SetEnabled(false);
  // 40 px is well past the threshold, so an enabled handler would have received a drag here.
  events().PointerMove(0, at + glm::vec2(40, 0));
  events().PointerUp(0, at + glm::vec2(40, 0));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down"}));
}

// A button on a draggable surface (a scrolling list, a look pad): dragging the surface
// releases the button without a click.
TEST_F(EventSystemTest, AnotherObjectTakingTheDragCancelsTheClick) {
  Image* list = MakeImage(rt, "list", canvas, {0, 0}, {800, 800});
  auto* rec = list->gameObject().AddComponent<Recorder>();
  int clicks = 0;
  Button* item = CountingButton("item", {0, 0}, &clicks, &list->gameObject());
  const glm::vec2 at = CentreOf(item);
  events().PointerDown(0, at);
  EXPECT_TRUE(item->IsPressed());
  // The button takes the press but not drags, so crossing the threshold hands the drag to the list
  // above it and lifts the button.
  events().PointerMove(0, at + glm::vec2(0, 40));
  EXPECT_FALSE(item->IsPressed());
  // Returning to the start does not revive the click, although the release then happens over the
  // item.
  events().PointerMove(0, at);
  events().PointerUp(0, at);
  EXPECT_EQ(clicks, 0);
  // There is no "down", "up" or "click" here: the item took the press, and the list sees only its
  // drag.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST_F(EventSystemTest, TargetDestroyedOrDeactivatedWhilePressedIsSafe) {
  int clicks = 0;
  Button* b = CountingButton("Doomed", {0, 0}, &clicks);
  const glm::vec2 at = CentreOf(b);

  events().PointerDown(0, at);
  b->gameObject().SetActive(false);
  b->gameObject().SetActive(true);  // back, but this press was lost with it
  b->gameObject().SetActive(false);
  events().PointerUp(0, at);
  EXPECT_EQ(clicks, 0);
  b->gameObject().SetActive(true);

  events().PointerDown(0, at);
  // Two pointers hold the same button, so two presses lose their target. One is ended by a release
  // and the other by a cancel.
  events().PointerDown(1, at);
  rt.Destroy(&b->gameObject());
  EXPECT_EQ(events().Raycast(at), nullptr);         // same frame: already out of reach
  // Moves are sent both before and after the step, to cover a target that is only marked for
  // destruction and one that is gone.
  events().PointerMove(0, at + glm::vec2(50, 0));
  rt.Step();                                       // now gone for good
  events().PointerMove(0, at + glm::vec2(50, 50));
  events().PointerUp(0, at);
  events().PointerCancel(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events().PointersDown(), 0u);
  EXPECT_EQ(events().Raycast(at), nullptr);
}

TEST_F(EventSystemTest, ClickHandlerThatTearsDownItsOwnCanvasIsSafe) {
  int clicks = 0;
  Button* b = CountingButton("Close", {0, 0}, &clicks);
  // The listener runs inside PointerUp, so the canvas is torn down while the release is still
  // being delivered.
  b->onClick.AddListener([this] {
    canvas->SetActive(false);
    rt.Destroy(canvas);
  });
  const glm::vec2 at = CentreOf(b);
  events().PointerDown(0, at);
  events().PointerDown(1, at);
  events().PointerUp(0, at);  // the click closes everything while pointer 1 still holds it
  rt.Step();
  // Pointer 1's target no longer exists, so this release must add no click.
  events().PointerUp(1, at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rt.FindObject("Canvas"), nullptr);
  EXPECT_EQ(events().Raycast(at), nullptr);
}

TEST_F(EventSystemTest, BadInputIsLoggedAndLeavesNoStuckPress) {
  int clicks = 0;
  Button* b = CountingButton("B", {0, 0}, &clicks);
  // A press at a non-finite position is dropped entirely, so the pointer is not registered as
  // down.
  events().PointerDown(0, {NAN, 10});
  EXPECT_FALSE(events().IsPointerDown(0));
  events().PointerDown(0, CentreOf(b));
  // The bad move leaves the last position at the button's centre, which is what makes the release
  // below a click.
  events().PointerMove(0, {INFINITY, 0});
  events().PointerUp(0, {NAN, NAN});  // released where it was last seen
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->IsPressed());

  // A press without its release (a dropped platform event) is finished by the next press.
  events().PointerDown(3, CentreOf(b));
  events().PointerDown(3, CentreOf(b));
  events().PointerUp(3, CentreOf(b));
  // One click came from the first part. The repeated press finishes the earlier one as a click,
  // making 2, and the final release makes 3.
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(rt.log().Contains("pressed again without a release"));
  EXPECT_TRUE(rt.log().Contains("non-finite"));
}

TEST_F(EventSystemTest, CanvasKeptAcrossLoadsStillTakesClicks) {
  rt.RegisterScene("Next", [](Runtime&, Scene&) {});
  int kept = 0, lost = 0;
  GameObject* overlay = MakeCanvas(rt, "Overlay", nullptr, 10);
  Button* stay = CountingButton("Stay", {-300, 0}, &kept, overlay);
  CountingButton("Go", {300, 0}, &lost);
  // Only the overlay is kept. The fixture's canvas stays with the old scene and goes with it,
  // taking "Go" along.
  rt.DontDestroyOnLoad(overlay);
  rt.LoadSceneAsync("Next");
  rt.Step();
  EXPECT_EQ(rt.FindObject("Go"), nullptr);
  Tap(stay);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(events().Raycast({960, 360}), nullptr);
}

}  // namespace
}  // namespace bk
