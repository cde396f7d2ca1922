// The sprite registry: ids, names, replacement under the same name, and rejected pictures.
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

}  // namespace
}  // namespace bk
