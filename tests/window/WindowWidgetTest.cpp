// Widgets as the player sees them: slider fill and toggle checkmark follow their values, text
// lands where its alignment puts it and wraps inside its rect; and the interactive loop ends
// when the game quits, with the profile written.
#include <array>
#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/UiBuild.h"
#include "tests/window/WindowTestSupport.h"

namespace bk::test {
namespace {

constexpr glm::vec3 kBack{0.f, 0.f, 0.f};

// Ink (pixels differing from `background`) in each quarter of a rect: [top-left, top-right,
// bottom-left, bottom-right].
std::array<int, 4> InkByQuarter(const Png& png, Rect r, glm::vec3 background) {
  // Corners are cut to whole pixels, and neighbouring quarters share xm and ym as the end of one
  // range and the start of the next. A rect spanning 0 to 800 across splits into 0 to 400 and 400
  // to 800.
  const int x0 = static_cast<int>(r.min.x), y0 = static_cast<int>(r.min.y);
  const int xm = static_cast<int>(r.center().x), ym = static_cast<int>(r.center().y);
  const int x1 = static_cast<int>(r.max.x), y1 = static_cast<int>(r.max.y);
  return {png.CountDiffering(x0, y0, xm, ym, background, 0.1f), png.CountDiffering(xm, y0, x1, ym, background, 0.1f),
          png.CountDiffering(x0, ym, xm, y1, background, 0.1f), png.CountDiffering(xm, ym, x1, y1, background, 0.1f)};
}

Rect ScreenOf(Component* c) { return c->gameObject().GetComponent<RectTransform>()->ScreenRect(); }

TEST_F(WindowTest, SliderAndToggleShowTheirValues) {
  // The scene callback fills these through its by-reference captures, so they stay null until the
  // scene has been built and are read only after the first Shoot.
  Slider* slider = nullptr;
  Toggle* on = nullptr;
  Toggle* off = nullptr;
  rt.RegisterScene("Widgets", [&](Runtime& r, Scene&) {
    GameObject* canvas = MakeCanvas(r, "Canvas");
    slider = MakeSlider(r, "Volume", canvas, {0, 200}, {1200, 80}, 0, 1, 0.75f);
    on = MakeToggle(r, "On", canvas, {-300, -200}, {400, 120}, "", true);
    off = MakeToggle(r, "Off", canvas, {300, -200}, {400, 120}, "", false);
  });
  rt.LoadSceneAsync("Widgets");
  const Png png = Shoot("widgets.png");
  const Rect s = ScreenOf(slider);
  // Expected colours come from the live widgets, so restyling the slider does not break the pixel
  // checks.
  const glm::vec3 fill = glm::vec3(slider->fillRect->gameObject().GetComponent<Image>()->color);
  const glm::vec3 back = glm::vec3(rt.FindObject("Background")->GetComponent<Image>()->color);
  const float y = s.center().y;
  // With the value at 0.75, a point 30% along lies within the fill and one at 95% lies past its
  // end. Both keep well away from the boundary itself.
  EXPECT_TRUE(ColourNear(png.At(glm::vec2(s.min.x + s.width() * 0.3f, y)), fill));
  EXPECT_TRUE(ColourNear(png.At(glm::vec2(s.min.x + s.width() * 0.95f, y)), back));

  auto checkmarkCentre = [&](Toggle* t) { return png.At(ScreenOf(t->graphic.Get()).center()); };
  const glm::vec3 mark = glm::vec3(on->graphic->color);
  EXPECT_TRUE(ColourNear(checkmarkCentre(on), mark));
  EXPECT_FALSE(Near(checkmarkCentre(off), mark)) << "an off toggle hides its checkmark";

  // Both values change so that the same pixels must flip: at 0.1 the fill ends before the 30%
  // point, which now has to show the background.
  off->SetIsOn(true);
  slider->SetValue(0.1f);
  const Png after = Shoot("widgets-after.png", 1);
  EXPECT_TRUE(ColourNear(after.At(ScreenOf(off->graphic.Get()).center()), mark));
  EXPECT_TRUE(ColourNear(after.At(glm::vec2(s.min.x + s.width() * 0.3f, y)), back));
}

TEST_F(WindowTest, TextFollowsItsAlignmentAndWraps) {
  Text* topLeft = nullptr;
  Text* bottomRight = nullptr;
  Text* wrapped = nullptr;
  rt.RegisterScene("Labels", [&](Runtime& r, Scene&) {
    GameObject* canvas = MakeCanvas(r, "Canvas");
    // The centres of the upper boxes are 960 apart and each is 800 wide, which leaves a gap of
    // 160, so neither label's ink can count towards the other's quarters.
    topLeft = MakeText(r, "TopLeft", canvas, {-480, 200}, {800, 400}, "Top", 60, TextAnchor::UpperLeft);
    bottomRight = MakeText(r, "BottomRight", canvas, {480, 200}, {800, 400}, "End", 60, TextAnchor::LowerRight);
    wrapped = MakeText(r, "Wrapped", canvas, {0, -260}, {700, 400},
                       "several words that cannot fit on one line of this box at this size", 60, TextAnchor::UpperLeft);
  });
  rt.LoadSceneAsync("Labels");
  const Png png = Shoot("labels.png");
  const auto tl = InkByQuarter(png, ScreenOf(topLeft), kBack);
  EXPECT_GT(tl[0], 50);
  // Counts cannot be negative, so a zero sum means that each of the three quarters is empty.
  EXPECT_EQ(tl[1] + tl[2] + tl[3], 0);
  const auto br = InkByQuarter(png, ScreenOf(bottomRight), kBack);
  EXPECT_GT(br[3], 50);
  EXPECT_EQ(br[0] + br[1] + br[2], 0);

  // Wrapped: ink on several lines, none outside the rect's sides.
  const Rect w = ScreenOf(wrapped);
  int lines = 0;
  bool inLine = false;
  for (int y = static_cast<int>(w.min.y); y < static_cast<int>(w.max.y); ++y) {
    const bool ink = png.CountDiffering(static_cast<int>(w.min.x), y, static_cast<int>(w.max.x), y + 1, kBack, 0.1f) > 0;
    // Counts a line only where an inked row follows a blank one: rows blank, ink, ink, blank, ink
    // give 2. Lines whose ink touches would merge into one.
    lines += ink && !inLine;
    inLine = ink;
  }
  EXPECT_GE(lines, 3);
  // Scans from just past the right edge to the image's edge, so a word running on instead of
  // wrapping would leave ink here.
  EXPECT_EQ(png.CountDiffering(static_cast<int>(w.max.x) + 1, static_cast<int>(w.min.y), kWidth,
                               static_cast<int>(w.max.y), kBack, 0.1f),
            0);
}

// Writes a key every frame and asks to quit after a while, as a game's Quit button does.
class Quitter : public Behaviour {
 protected:
  void Update() override {
    ++updates;
    // Stored after the increment and before the quit request, so the frame that quits still
    // records its own count, 20.
    runtime().store()->SetInt("updates", updates);
    if (updates == 20) runtime().platform().Quit();
  }

 public:
  int updates = 0;
};

TEST_F(WindowTest, InteractiveLoopEndsOnQuitAndKeepsTheProfile) {
  const std::string path = (dir / "profile.db").string();
  // The store must be in place before the loop starts, because Quitter writes to it from its first
  // Update.
  rt.SetStore(std::make_unique<ProfileStore>(path, &rt.log()));
  Quitter* quitter = rt.CreateObject("Quitter")->AddComponent<Quitter>();
  EXPECT_EQ(host->RunInteractive(), 0);
  EXPECT_EQ(quitter->updates, 20) << "no step after the quit";
  EXPECT_TRUE(rt.log().Contains("window closed after"));
  // Opening a second store on the same path reads what reached the file, not the first store's
  // memory. Nothing in the test destroys the first one, so the loop must have written the profile
  // by the time it returned.
  ProfileStore reopened(path, &rt.log());
  EXPECT_EQ(reopened.GetInt("updates"), 20);
}

}  // namespace
}  // namespace bk::test
