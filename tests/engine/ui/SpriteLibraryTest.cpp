// The sprite registry: ids, names, replacement under the same name, rejected pictures, and
// pictures painted when first needed.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/ui/Sprite.h"

namespace bk {
namespace {

TEST(SpriteLibrary, AddsFindsAndReplacesByName) {
  Runtime rt;
  rt.log().SetEcho(false);
  SpriteLibrary& lib = rt.Service<SpriteLibrary>();
  const SpriteId coin = lib.Add("coin", 2, 1, std::vector<uint8_t>(8, 255));
  const SpriteId gem = lib.Add("gem", 1, 1, {1, 2, 3, 4});
  EXPECT_NE(coin, 0u);
  EXPECT_NE(coin, gem);
  EXPECT_EQ(lib.Find("gem"), gem);
  EXPECT_EQ(lib.Find("nope"), 0u);
  EXPECT_EQ(lib.Get(0), nullptr);
  EXPECT_EQ(lib.Get(gem + 100), nullptr);
  const Sprite* s = lib.Get(coin);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 2);

  // A rebuilt picture under the same name keeps its id; the renderer sees the new revision.
  EXPECT_EQ(lib.Add("coin", 1, 2, std::vector<uint8_t>(8, 7)), coin);
  EXPECT_EQ(lib.Get(coin), s);
  EXPECT_EQ(s->height, 2);
  EXPECT_EQ(s->revision, 1);
  EXPECT_EQ(lib.Count(), 2u);
}

TEST(SpriteLibrary, RejectsPicturesThatDoNotAddUp) {
  Runtime rt;
  rt.log().SetEcho(false);
  SpriteLibrary& lib = rt.Service<SpriteLibrary>();
  EXPECT_EQ(lib.Add("", 1, 1, {0, 0, 0, 0}), 0u);
  EXPECT_EQ(lib.Add("short", 2, 2, std::vector<uint8_t>(15)), 0u);
  EXPECT_EQ(lib.Add("flat", 0, 4, {}), 0u);
  EXPECT_EQ(lib.Add("huge", 1 << 30, 1 << 30, {}), 0u);  // width * height * 4 must not wrap
  EXPECT_EQ(lib.Count(), 0u);
  EXPECT_TRUE(rt.log().Contains("sprite 'short' ignored"));
}

// Painted art costs nothing until its pixels are asked for, paints once, paints again after the
// renderer dropped its copy, and a painter of the wrong size leaves the sprite blank, logged.
TEST(SpriteLibrary, PaintsPicturesWhenFirstAskedFor) {
  Runtime rt;
  rt.log().SetEcho(false);
  SpriteLibrary& lib = rt.Service<SpriteLibrary>();
  int painted = 0;
  const SpriteId flag = lib.AddPainted("flag", 2, 1, [&painted] {
    ++painted;
    return std::vector<uint8_t>(8, 9);
  });
  ASSERT_NE(flag, 0u);
  EXPECT_EQ(painted, 0);
  EXPECT_TRUE(lib.Get(flag)->rgba.empty());
  EXPECT_EQ(lib.Get(flag)->width, 2);
  EXPECT_EQ(lib.Pixels(flag), std::vector<uint8_t>(8, 9));
  lib.Pixels(flag);
  EXPECT_EQ(painted, 1);
  lib.ReleasePixels(flag);
  EXPECT_EQ(lib.Pixels(flag).size(), 8u);
  EXPECT_EQ(painted, 2);

  // A plain picture, once released, stays empty; unknown ids read empty.
  const SpriteId dot = lib.Add("dot", 1, 1, {1, 2, 3, 4});
  lib.ReleasePixels(dot);
  EXPECT_TRUE(lib.Pixels(dot).empty());
  EXPECT_TRUE(lib.Pixels(0).empty());
  EXPECT_TRUE(lib.Pixels(999).empty());

  const SpriteId bad = lib.AddPainted("bad", 2, 2, [] { return std::vector<uint8_t>(3); });
  ASSERT_NE(bad, 0u);
  EXPECT_TRUE(lib.Pixels(bad).empty());
  EXPECT_TRUE(rt.log().Contains("sprite 'bad' painted 3 bytes"));
  EXPECT_EQ(lib.AddPainted("none", 1, 1, nullptr), 0u);
  EXPECT_EQ(lib.AddPainted("huge", 1 << 30, 1 << 30, [] { return std::vector<uint8_t>(); }), 0u);
}

}  // namespace
}  // namespace bk
