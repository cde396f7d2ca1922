// Generated sprites: the rasteriser's coverage and edges, and the standard set.
#include <gtest/gtest.h>

#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Sprite.h"

namespace bk {
namespace {

// Draws shapes and the standard sprites, then judges them by the RGBA bytes read back. Alpha picks
// the fourth byte of a pixel in row order: in a 64 wide image, (32, 20) is at (20 * 64 + 32) * 4 +
// 3 = 5251. The canvas test works on a bare SpriteCanvas, while the sprite set is read through a
// Runtime's SpriteLibrary.
uint8_t Alpha(const std::vector<uint8_t>& rgba, int w, int x, int y) { return rgba[(y * w + x) * 4 + 3]; }

TEST(SpriteCanvasTest, ShapesAreSolidInsideSoftAtTheEdgeAndClearOutside) {
  SpriteCanvas c(64, 64);
  c.FillCircle({32, 32}, 20, glm::vec4(1, 0, 0, 1));
  c.mode = PaintMode::Erase;
  c.FillCircle({32, 32}, 5, glm::vec4(1.f));
  const std::vector<uint8_t> px = c.Rgba();
  EXPECT_EQ(Alpha(px, 64, 32, 32), 0) << "erased hole";
  // Twelve pixels from the centre lies between the hole's radius of 5 and the circle's 20.
  EXPECT_EQ(Alpha(px, 64, 32, 20), 255);
  EXPECT_EQ(Alpha(px, 64, 2, 2), 0);
  int soft = 0;
  for (int x = 0; x < 64; ++x) soft += Alpha(px, 64, x, 32) > 0 && Alpha(px, 64, x, 32) < 255;
  EXPECT_GE(soft, 2) << "anti-aliased edges";
  // A clear pixel beside the art carries the art's colour, so filtering never darkens edges.
  const size_t beside = (32 * 64 + 10) * 4;
  // Column 10 is 22 pixels from the centre, just outside the circle: no alpha, yet full red.
  EXPECT_EQ(px[beside + 3], 0);
  EXPECT_EQ(px[beside + 0], 255);
  EXPECT_EQ(px[beside + 1], 0);
}

TEST(SpriteArtTest, StandardSetIsDrawnOnceAndEverySpriteHasArt) {
  Runtime rt;
  rt.log().SetEcho(false);
  AddStandardSprites(rt);
  SpriteLibrary& lib = rt.Service<SpriteLibrary>();
  ASSERT_EQ(lib.Count(), StandardSpriteNames().size());
  for (const std::string& name : StandardSpriteNames()) {
    const Sprite* s = lib.Get(lib.Find(name));
    ASSERT_NE(s, nullptr) << name;
    int opaque = 0, clear = 0;
    const std::vector<uint8_t>& px = lib.Pixels(lib.Find(name));
    // Starts at the first alpha byte and steps over whole pixels. Values from 20 to 200 are edge
    // pixels and count as neither.
    for (size_t i = 3; i < px.size(); i += 4) {
      opaque += px[i] > 200;
      clear += px[i] < 20;
    }
    EXPECT_GT(opaque, 0) << name << " is empty";
    // Matches the prefix only at position 0. Other sprites may fill their whole image.
    if (name.rfind("icon/", 0) == 0) {
      EXPECT_GT(clear, 0) << name << " has no background";
    }
  }
  const int revision = lib.Get(lib.Find("icon/pause"))->revision;
  AddStandardSprites(rt);
  EXPECT_EQ(lib.Count(), StandardSpriteNames().size());
  EXPECT_EQ(lib.Get(lib.Find("icon/pause"))->revision, revision) << "not redrawn";
  EXPECT_EQ(StandardSprite(rt, "icon/no-such"), 0u);
  EXPECT_EQ(StandardSprite(rt, sprites::kCircle), lib.Find(sprites::kCircle));
}

}  // namespace
}  // namespace bk
