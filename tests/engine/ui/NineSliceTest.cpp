// Nine-slice geometry: corners keep the border's drawn size, the centre takes the rest, the
// uvs cut the sprite at its border, and a rect smaller than two borders shrinks them alike.
#include <gtest/gtest.h>

#include "engine/ui/NineSlice.h"

namespace {

TEST(NineSliceTest, CornersKeepTheirSizeAndTheCentreStretches) {
  struct Case {
    const char* what;
    bk::Rect rect;
    float borderSize;
    glm::vec2 corner;  // the drawn size of every corner
  };
  const Case cases[] = {
      {"a wide button", {{10, 20}, {410, 120}}, 30, {30, 30}},
      {"a tall bar", {{0, 0}, {40, 300}}, 30, {20, 30}},  // too narrow: the borders meet in the middle
      {"no border drawn", {{0, 0}, {100, 50}}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto q = bk::NineSlice(c.rect, {128, 128}, 32, c.borderSize);
    for (int i : {0, 2, 6, 8}) {
      EXPECT_FLOAT_EQ(q[i].rect.width(), c.corner.x) << i;
      EXPECT_FLOAT_EQ(q[i].rect.height(), c.corner.y) << i;
    }
    // Together the nine cover the rect exactly.
    float area = 0;
    for (const auto& s : q) area += s.rect.width() * s.rect.height();
    EXPECT_FLOAT_EQ(area, c.rect.width() * c.rect.height());
    EXPECT_EQ(q[0].rect.min, c.rect.min);
    EXPECT_EQ(q[8].rect.max, c.rect.max);
    EXPECT_FLOAT_EQ(q[4].rect.width(), c.rect.width() - 2 * c.corner.x);
    // The corners are cut at the sprite's 32-pixel border whatever the drawn size.
    EXPECT_EQ(q[0].uv0, glm::vec2(0.f));
    EXPECT_EQ(q[0].uv1, glm::vec2(0.25f));
    EXPECT_EQ(q[8].uv0, glm::vec2(0.75f));
    EXPECT_EQ(q[8].uv1, glm::vec2(1.f));
  }
}

// A centre drawn in fewer pixels than its 64 texels samples a strip of the middle as wide as it
// is drawn, so the edge slices beside it are never minified into a blurred band; a centre drawn
// larger keeps the whole span between the borders.
TEST(NineSliceTest, ACentreSqueezedBelowItsTexelsSamplesAMatchingStrip) {
  const auto q = bk::NineSlice({{0, 0}, {400, 84}}, {128, 128}, 32, 32);  // a short wide button
  // Across: 336 pixels of centre for 64 texels, the span between the borders.
  EXPECT_FLOAT_EQ(q[4].uv0.x, 0.25f);
  EXPECT_FLOAT_EQ(q[4].uv1.x, 0.75f);
  // Down: 20 pixels of centre, 20 texels around the middle, for the left and right edges too.
  for (int i : {3, 4, 5}) {
    EXPECT_FLOAT_EQ((q[i].uv1.y - q[i].uv0.y) * 128.f, 20.f) << i;
    EXPECT_FLOAT_EQ(q[i].uv0.y + q[i].uv1.y, 1.f) << i;
  }
  // The corners above and below keep their rows.
  EXPECT_FLOAT_EQ(q[0].uv1.y, 0.25f);
  EXPECT_FLOAT_EQ(q[6].uv0.y, 0.75f);
}

}  // namespace
