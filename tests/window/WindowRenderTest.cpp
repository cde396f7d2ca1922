// The composed frame through the real window path: a lit 3D scene under a UI canvas, drawn by
// the offscreen GL context and checked pixel by pixel in the screenshot PNG.
#include <cmath>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteArt.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "tests/window/WindowTestSupport.h"

namespace bk::test {
namespace {

// Builds small scenes, lets the window host draw them offscreen, and checks the pixels of the
// saved screenshot. A test registers a builder function under a name and asks for that scene; the
// builder runs in the first frame or step after that, so objects can be looked up only once one
// has passed. Shoot then draws, saves and reloads the picture as a Png. Expected positions come
// from the live camera or from a RectTransform's screen rect, or are written in pixels of the 640
// x 360 window. The canvas is 1080 units high, so three units make one pixel. Pixel rows count
// downwards from the top.
constexpr glm::vec3 kSky{0.10f, 0.20f, 0.40f};
constexpr glm::vec3 kBanner{0.85f, 0.45f, 0.10f};

Camera* AddCamera(Runtime& r, glm::vec3 at) {
  GameObject* o = r.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform().localPosition = at;
  auto* cam = o->AddComponent<Camera>();
  // Tests compare empty pixels with kSky, so the clear colour has to come from this same constant.
  cam->backgroundColor = glm::vec4(kSky, 1.f);
  return cam;
}

GameObject* AddShape(Runtime& r, GameObject* parent, const char* name, PrimitiveType type, glm::vec3 at, float size,
                     glm::vec3 colour) {
  GameObject* o = r.CreateObject(name, parent);
  // The position is local to the parent. "World" keeps its default transform, so the numbers
  // passed in are world positions too, and the tests use them as such.
  o->transform().localPosition = at;
  o->transform().localScale = glm::vec3(size);
  o->AddComponent<MeshRenderer>(type, glm::vec4(colour, 1.f));
  return o;
}

// Camera 6 units back looking +Z; the sun shines down, forwards and to the right, so the
// shapes' upper-left faces are lit. A banner across the top carries the title.
void BuildShowcase(Runtime& r, Scene&) {
  AddCamera(r, {0, 0, -6});
  GameObject* sun = r.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();
  r.CreateObject("Environment")->AddComponent<RenderSettings>()->ambientLight = glm::vec3(0.15f);
  // One parent holds the three shapes, so a test can hide them together by switching off this
  // object.
  GameObject* world = r.CreateObject("World");
  AddShape(r, world, "Box", PrimitiveType::Box, {-2.2f, -0.3f, 0}, 1.3f, {0.9f, 0.1f, 0.1f});
  AddShape(r, world, "Ball", PrimitiveType::Sphere, {0, -0.3f, 0}, 1.8f, {0.1f, 0.9f, 0.1f});
  AddShape(r, world, "Pill", PrimitiveType::Capsule, {2.2f, -0.3f, 0}, 0.9f, {1.f, 0.9f, 0.1f});

  GameObject* canvas = MakeCanvas(r, "Canvas");
  // The anchors span the full width at the top edge, so the size's 0 adds no width and 200 is the
  // height. The banner therefore covers about 67 pixel rows.
  Image* banner = MakeImage(r, "Banner", canvas, {0, 0}, {0, 200}, glm::vec4(kBanner, 1.f), 0,
                            Anchors{{0, 1}, {1, 1}, {0.5f, 1}});
  // A size of 0 with stretched anchors gives the title the whole banner as its rect, and centring
  // leaves plain banner at both ends for the colour checks.
  Text* title = MakeText(r, "Title", &banner->gameObject(), {0, 0}, {0, 0}, "BRAKKENFALL", 120,
                         TextAnchor::MiddleCenter, Anchors::Stretch());
  title->bold = true;
  title->color = glm::vec4(1.f);
}

// An unweighted sum, from 0 for black to 3 for white; good enough to compare two points of the
// same object.
float Brightness(glm::vec3 c) { return c.r + c.g + c.b; }

TEST_F(WindowTest, ComposedFrameShowsLitShapesUnderTheCanvas) {
  rt.RegisterScene("Showcase", BuildShowcase);
  rt.LoadSceneAsync("Showcase");
  const Png png = Shoot("showcase.png");
  // A screenshot that cannot be loaded gives a Png of size 0 with no pixels. The size is asserted
  // rather than expected because At does no bounds check and would read past the empty buffer.
  ASSERT_EQ(png.width, kWidth);
  ASSERT_EQ(png.height, kHeight);

  // Background: the camera's clear colour where nothing is; the banner's colour beside the title.
  EXPECT_TRUE(ColourNear(png.At(8, kHeight - 8), kSky));
  EXPECT_TRUE(ColourNear(png.At(8, 8), kBanner));
  // 200 units are 66.7 pixels, so row 60 is still banner and row 72, checked next, is already sky.
  EXPECT_TRUE(ColourNear(png.At(kWidth - 8, 60), kBanner)) << "the banner spans the top 200 of 1080 units";
  EXPECT_TRUE(ColourNear(png.At(kWidth - 8, 72), kSky));

  // The title: many pixels in the banner's middle differ from it, some of them white.
  const int inked = png.CountDiffering(160, 8, 480, 58, kBanner, 0.1f);
  EXPECT_GT(inked, 800) << "no title text drawn";
  EXPECT_EQ(png.CountDiffering(8, 8, 100, 58, kBanner, 0.02f), 0) << "text spilled past its centred line";
  bool white = false;
  // Row 33 runs through the middle of the banner. Glyph edges blend with the orange, so a single
  // nearly white pixel inside a stroke is enough.
  for (int x = 160; x < 480 && !white; ++x) white = Near(png.At(x, 33), glm::vec3(1.f), 0.08f);
  EXPECT_TRUE(white) << "title glyphs are not white";

  // The shapes, where the main camera projects them, in their colours.
  Camera* cam = Camera::Main(rt);
  // The lambda below dereferences cam, so the test must stop here if there is none.
  ASSERT_NE(cam, nullptr);
  auto centre = [&](const char* name) {
    return glm::vec2(cam->WorldToScreenPoint(rt.FindObject(name)->transform().position()));
  };
  const glm::vec3 box = png.At(centre("Box")), ball = png.At(centre("Ball")), pill = png.At(centre("Pill"));
  // Shading changes how bright a colour is, so the checks compare channels with each other and ask
  // only for a modest minimum, not for the exact material colour.
  EXPECT_TRUE(box.r > 0.3f && box.r > 2 * box.g && box.r > 2 * box.b) << box.r << " " << box.g << " " << box.b;
  EXPECT_TRUE(ball.g > 0.3f && ball.g > 2 * ball.r && ball.g > 2 * ball.b) << ball.r << " " << ball.g << " " << ball.b;
  EXPECT_TRUE(pill.r > 0.3f && pill.g > 0.3f && pill.b < 0.5f * pill.g) << pill.r << " " << pill.g << " " << pill.b;

  // Lit from the upper left: that side of the ball is brighter than the lower right, and the
  // dark side still shows the ambient light, not black.
  const float radiusPx = std::abs(cam->WorldToScreenPoint(glm::vec3(0.9f, -0.3f, 0)).x - centre("Ball").x);
  // Half a radius on both axes is about 0.71 of a radius along the diagonal, so both samples stay
  // on the ball. As y grows downwards, subtracting this goes to the upper left.
  const glm::vec2 off(radiusPx * 0.5f, radiusPx * 0.5f);
  const glm::vec3 lit = png.At(centre("Ball") - off), shade = png.At(centre("Ball") + off);
  EXPECT_GT(Brightness(lit), Brightness(shade) + 0.3f);
  EXPECT_GT(shade.g, 0.05f);
}

// A near-opaque fill over the whole frame (a full-screen ad's shade) hides the 3D view and
// the canvases under it, which are then not drawn; a lighter or smaller one lets them show.
TEST_F(WindowTest, AFullScreenCoverHidesTheWorldUnderIt) {
  struct Case {
    const char* name;
    float alpha;
    glm::vec2 size;  // canvas units; 0 stretches it over the frame
    bool hides;
  };
  const Case cases[] = {{"cover", 0.96f, {0, 0}, true}, {"light", 0.8f, {0, 0}, false}, {"part", 1.f, {-40, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt.RegisterScene(c.name, [c](Runtime& r, Scene& scene) {
      BuildShowcase(r, scene);
      GameObject* top = MakeCanvas(r, "Top", nullptr, 50);
      MakeImage(r, "Shade", top, {0, 0}, c.size, glm::vec4(0.1f, 0.1f, 0.1f, c.alpha), 0, Anchors::Stretch());
    });
    rt.LoadSceneAsync(c.name);
    const Png png = Shoot(std::string(c.name) + ".png");
    Camera* cam = Camera::Main(rt);
    ASSERT_NE(cam, nullptr);
    const glm::vec3 ball = png.At(glm::vec2(cam->WorldToScreenPoint(rt.FindObject("Ball")->transform().position())));
    if (c.hides) {
      // Black under the shade: the ball and the banner are gone.
      EXPECT_TRUE(Near(ball, glm::vec3(0.1f * c.alpha), 0.01f)) << ball.r << " " << ball.g << " " << ball.b;
      EXPECT_TRUE(Near(png.At(8, 8), glm::vec3(0.1f * c.alpha), 0.01f));
    } else {
      // The camera's sky shows at the frame's left edge, fully or through the light shade.
      const glm::vec3 edge = png.At(2, kHeight - 8);
      EXPECT_GT(edge.b, edge.r + 0.04f) << "the world is not drawn";
    }
  }
}

TEST_F(WindowTest, NothingActiveShowsOnlyTheClearColour) {
  rt.RegisterScene("Showcase", BuildShowcase);
  rt.LoadSceneAsync("Showcase");
  // The scene has to be built before FindObject can return its objects.
  host->Frame();
  rt.FindObject("World")->SetActive(false);
  rt.FindObject("Canvas")->SetActive(false);
  // One frame is enough here, since the scene already exists and only the active flags changed.
  const Png png = Shoot("empty.png", 1);
  ASSERT_EQ(png.width, kWidth);
  EXPECT_EQ(png.CountDiffering(0, 0, kWidth, kHeight, kSky, 0.02f), 0);

  // Children of an inactive object stay hidden even while active themselves.
  rt.FindObject("World")->SetActive(true);
  rt.FindObject("Ball")->SetActive(false);
  const Png some = Shoot("two-shapes.png", 1);
  Camera* cam = Camera::Main(rt);
  // These are the ball's and the box's positions from BuildShowcase and must change along with it.
  EXPECT_TRUE(ColourNear(some.At(glm::vec2(cam->WorldToScreenPoint({0, -0.3f, 0}))), kSky));
  EXPECT_FALSE(Near(some.At(glm::vec2(cam->WorldToScreenPoint({-2.2f, -0.3f, 0}))), kSky));

  // No camera at all: black.
  rt.FindObject("Main Camera")->SetActive(false);
  // The clear colour belongs to the camera, so without one the frame falls back to black and not
  // to kSky.
  const Png black = Shoot("black.png", 1);
  EXPECT_EQ(black.CountDiffering(0, 0, kWidth, kHeight, glm::vec3(0.f), 0.02f), 0);
}

// Images over the clear colour: fills of each kind, a faded group, a sprite, the FOV.
// Sprite art lives on the GPU once drawn: its CPU copy goes, and art redrawn under the same
// name (new pixels, a new revision) is uploaded and shown in its place.
TEST_F(WindowTest, DrawnSpritesDropTheirPixelsAndRedrawnArtShowsAnew) {
  auto solid = [](glm::vec3 c) {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = static_cast<uint8_t>(c.r * 255), px[i + 1] = static_cast<uint8_t>(c.g * 255);
      px[i + 2] = static_cast<uint8_t>(c.b * 255), px[i + 3] = 255;
    }
    return px;
  };
  SpriteLibrary& lib = rt.Service<SpriteLibrary>();
  const SpriteId id = lib.Add("test/swatch", 16, 16, solid({1, 0, 0}));
  rt.RegisterScene("Swatch", [id](Runtime& r, Scene&) {
    AddCamera(r, {0, 0, -6});
    GameObject* canvas = MakeCanvas(r, "Canvas");
    MakeImage(r, "Swatch", canvas, {660, -300}, {360, 360}, glm::vec4(1.f), id, Anchors::At({0, 1}));
  });
  rt.LoadSceneAsync("Swatch");
  auto centre = [&](const Png& png) {
    const Rect s = rt.FindObject("Swatch")->GetComponent<RectTransform>()->ScreenRect();
    return png.At(s.min + s.size() * 0.5f);
  };
  EXPECT_TRUE(ColourNear(centre(Shoot("swatch-red.png")), glm::vec3(1, 0, 0)));
  ASSERT_NE(lib.Get(id), nullptr);
  EXPECT_TRUE(lib.Get(id)->rgba.empty()) << "the CPU copy outlived the upload";
  EXPECT_EQ(lib.Get(id)->width, 16);
  EXPECT_EQ(lib.Add("test/swatch", 16, 16, solid({0, 0, 1})), id);
  EXPECT_TRUE(ColourNear(centre(Shoot("swatch-blue.png")), glm::vec3(0, 0, 1)));
}

// Images over the clear colour: fills of each kind, a faded group, a sprite, the FOV.
TEST_F(WindowTest, ImagesFillFadeAndShowSprites) {
  rt.RegisterScene("Images", [](Runtime& r, Scene&) {
    AddCamera(r, {0, 0, -6});
    GameObject* canvas = MakeCanvas(r, "Canvas");
    // Anchor y points up, so {0, 1} is the top-left corner and the negative y offsets below move
    // downwards.
    const Anchors topLeft = Anchors::At({0, 1});
    Image* half = MakeImage(r, "Half", canvas, {60, -60}, {480, 240}, glm::vec4(1.f), 0, topLeft);
    half->type = ImageType::Filled;
    half->fillAmount = 0.5f;  // left half
    Image* up = MakeImage(r, "Up", canvas, {660, -60}, {240, 480}, glm::vec4(1, 0, 1, 1), 0, topLeft);
    up->type = ImageType::Filled;
    up->fillMethod = FillMethod::Vertical;
    up->fillAmount = 0.5f;  // bottom half
    Image* wedge = MakeImage(r, "Wedge", canvas, {1020, -60}, {480, 480}, glm::vec4(0, 1, 1, 1), 0, topLeft);
    wedge->type = ImageType::Filled;
    wedge->fillMethod = FillMethod::Radial360;
    wedge->fillAmount = 0.25f;  // from the bottom, clockwise: the lower-left quarter
    GameObject* faded = MakeRect(r, "Faded", canvas, {60, -660}, {360, 360}, topLeft)->gameObject().parent();
    RectTransform* fadedRect = MakeRect(r, "Group", canvas, {60, -660}, {360, 360}, topLeft);
    (void)faded;
    // The fade sits on the parent while the red image stays opaque, so the blend checked below
    // shows that a group's alpha reaches its children.
    fadedRect->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage(r, "Red", &fadedRect->gameObject(), {0, 0}, {0, 0}, glm::vec4(1, 0, 0, 1), 0, Anchors::Stretch());
    MakeImage(r, "Plus", canvas, {660, -660}, {360, 360}, glm::vec4(1.f), StandardSprite(r, "icon/health"), topLeft);
  });
  rt.LoadSceneAsync("Images");
  const Png png = Shoot("images.png");
  // fy runs from the top of the rect, unlike the anchors: 0.75 is in the lower half, which is
  // where "Up" must be filled.
  auto at = [&](const char* name, float fx, float fy) {  // fraction of the object's screen rect
    const Rect s = rt.FindObject(name)->GetComponent<RectTransform>()->ScreenRect();
    return png.At(s.min + s.size() * glm::vec2(fx, fy));
  };
  EXPECT_TRUE(ColourNear(at("Half", 0.25f, 0.5f), glm::vec3(1.f)));
  EXPECT_TRUE(ColourNear(at("Half", 0.75f, 0.5f), kSky));
  EXPECT_TRUE(ColourNear(at("Up", 0.5f, 0.75f), glm::vec3(1, 0, 1)));
  EXPECT_TRUE(ColourNear(at("Up", 0.5f, 0.25f), kSky));
  EXPECT_TRUE(ColourNear(at("Wedge", 0.25f, 0.75f), glm::vec3(0, 1, 1)));
  EXPECT_TRUE(ColourNear(at("Wedge", 0.75f, 0.25f), kSky));
  // The upper-left quarter comes next clockwise after the filled one, so a wedge that ran too far
  // would show here first.
  EXPECT_TRUE(ColourNear(at("Wedge", 0.25f, 0.25f), kSky));
  // Half sky and half red is (0.55, 0.10, 0.20).
  EXPECT_TRUE(ColourNear(at("Red", 0.5f, 0.5f), glm::mix(kSky, glm::vec3(1, 0, 0), 0.5f), 0.04f));
  EXPECT_TRUE(ColourNear(at("Plus", 0.5f, 0.5f), glm::vec3(1.f)));
  EXPECT_TRUE(ColourNear(at("Plus", 0.05f, 0.05f), kSky)) << "the icon's transparent corner";
}

// Every standard sprite in a grid: each cell shows white art on the clear colour.
TEST_F(WindowTest, EveryStandardSpriteReachesTheScreen) {
  rt.RegisterScene("Gallery", [](Runtime& r, Scene&) {
    AddCamera(r, {0, 0, -6});
    GameObject* canvas = MakeCanvas(r, "Canvas");
    const std::vector<std::string>& names = StandardSpriteNames();
    for (size_t i = 0; i < names.size(); ++i) {
      // Nine cells to a row, with 20 units between cells of 190. Sprite 10 is in column 1 of row
      // 1, at (230, -230).
      const glm::vec2 at(20.f + static_cast<float>(i % 9) * 210.f, -20.f - static_cast<float>(i / 9) * 210.f);
      // The sprite's name is also the object's name, which is how the loop below finds its cell.
      MakeImage(r, names[i], canvas, at, {190, 190}, glm::vec4(1.f), StandardSprite(r, names[i]), Anchors::At({0, 1}));
    }
  });
  rt.LoadSceneAsync("Gallery");
  const Png png = Shoot("gallery.png");
  for (const std::string& name : StandardSpriteNames()) {
    const Rect s = rt.FindObject(name)->GetComponent<RectTransform>()->ScreenRect();
    const int x0 = static_cast<int>(s.min.x), y0 = static_cast<int>(s.min.y);
    const int x1 = static_cast<int>(s.max.x), y1 = static_cast<int>(s.max.y);
    const int cell = (x1 - x0) * (y1 - y0);
    const int art = png.CountDiffering(x0, y0, x1, y1, kSky, 0.1f);
    // At least 5% of the cell must be art: a cell of 63 x 63 = 3969 pixels needs more than 198.
    EXPECT_GT(art, cell / 20) << name << " is missing";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. Other sprites may fill their cell; an icon must leave about 5% of it clear.
    if (name.rfind("icon/", 0) == 0) {
      EXPECT_LT(art, cell * 95 / 100) << name << " has no transparent background";
    }
  }
}

TEST_F(WindowTest, FieldOfViewChangesTakeEffectNextFrame) {
  rt.RegisterScene("Showcase", BuildShowcase);
  rt.LoadSceneAsync("Showcase");
  // A step is enough to build the scene, so the canvas can be hidden before anything is
  // photographed.
  rt.Step();  // builds the scene
  rt.FindObject("Canvas")->SetActive(false);
  auto ballWidth = [&](const Png& png) {
    int n = 0;
    for (int x = 0; x < png.width; ++x) {
      // The ball's centre is a little below the camera's height, so a row 20 pixels under the
      // middle crosses it.
      const glm::vec3 c = png.At(x, kHeight / 2 + 20);
      // Only the ball passes: the sky has more blue than green, the pill nearly as much red as
      // green, and the box is red.
      n += c.g > 2 * c.r && c.g > 2 * c.b && c.g > 0.1f;
    }
    return n;
  };
  const int wide = ballWidth(Shoot("fov60.png", 1));
  Camera::Main(rt)->fieldOfView = 30.f;  // zoom in
  const int zoomed = ballWidth(Shoot("fov30.png", 1));
  EXPECT_GT(wide, 40);
  // Size on screen goes with 1 / tan(fov / 2), so going from 60 to 30 degrees enlarges by about
  // 2.15; 1.8 leaves some margin. Multiplying before dividing keeps the integer result precise.
  EXPECT_GT(zoomed, wide * 18 / 10);
}

TEST_F(WindowTest, DeveloperOverlayDrawsOverTheGame) {
  rt.RegisterScene("Showcase", BuildShowcase);
  rt.LoadSceneAsync("Showcase");
  const Png before = Shoot("plain.png");
  host->SetOverlayVisible(true);
  const Png after = Shoot("overlay.png", 1);
  int changed = 0;
  // The region starts below the banner and holds 280 x 220 = 61600 pixels, of which about a third
  // must change. Nothing in the scene moves, so the differences come from the overlay.
  for (int y = 80; y < 300; ++y)
    for (int x = 20; x < 300; ++x) changed += !Near(before.At(x, y), after.At(x, y), 0.02f);
  EXPECT_GT(changed, 20000) << "the overlay window is missing";
}

TEST_F(WindowTest, ScreenshotCreatesFoldersAndReportsWhatFails) {
  rt.RegisterScene("Showcase", BuildShowcase);
  rt.LoadSceneAsync("Showcase");
  host->Frame();
  std::string error;
  EXPECT_TRUE(host->Screenshot((dir / "a" / "b" / "shot.png").string(), &error)) << error;
  // Load leaves the width at 0 for a file it cannot decode, so this also proves that a readable
  // PNG was written.
  EXPECT_EQ(Png::Load((dir / "a" / "b" / "shot.png").string()).width, kWidth);
  { std::ofstream((dir / "file").string()) << "x"; }
  // "file" is a regular file, so no folder of that name can be made to hold the screenshot.
  EXPECT_FALSE(host->Screenshot((dir / "file" / "shot.png").string(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(host->Screenshot("", &error));
}

}  // namespace
}  // namespace bk::test
