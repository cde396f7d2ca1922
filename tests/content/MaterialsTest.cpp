// The level surfaces: every environment dresses its cells in patterns of its own, the patterns
// carry visible texture, and on average they leave the environment's tints as they are.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelMap.h"
#include "content/Materials.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

// The weights add up to 1, so a grey texel's luma is its own channel value; alpha takes no part.
float Luma(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(Materials, EachEnvironmentHasFourOrMorePatternsAndTheSpecialCellsTheirOwn) {
  const Surface all[] = {Surface::Wall, Surface::Cover, Surface::Floor, Surface::Deck,
                         Surface::Ramp, Surface::Door,  Surface::Goal};
  // The upper bound is included: environment 0, which also stands in for unknown numbers, is
  // checked along with 1 to kArenaMaterials.
  for (int env = 0; env <= kArenaMaterials; ++env) {
    // Kinds are told apart by texture address, not by pixels, and the set starts empty for each
    // environment. Two kinds sharing one texture collapse into a single entry and leave the count
    // below seven.
    std::set<const bk::Texture*> distinct;
    for (Surface s : all) {
      const SurfaceMaterial m = MaterialFor(env, s);
      ASSERT_TRUE(m.texture) << "environment " << env;
      EXPECT_GT(m.tile, 0.5f);
      distinct.insert(m.texture.get());
    }
    EXPECT_EQ(distinct.size(), 7u) << "environment " << env << ": every kind of cell reads apart";
  }
  EXPECT_NE(MaterialFor(1, Surface::Wall).texture, MaterialFor(2, Surface::Wall).texture);
  EXPECT_EQ(MaterialFor(99, Surface::Wall).texture, MaterialFor(0, Surface::Wall).texture) << "unknown: the desert";
  EXPECT_EQ(SurfaceTexture("brick"), SurfaceTexture("brick")) << "made once and shared";
  EXPECT_EQ(SurfaceTexture("no such pattern"), nullptr);
}

TEST(Materials, PatternsVaryAndAverageToTheNeutralLevel) {
  // The names are listed by hand, so a new pattern goes unchecked until it is added here.
  for (const char* name : {"brick", "concrete", "corrugated", "sandstone", "sand", "asphalt", "slabs", "snow", "crate",
                           "steelcrate", "sandbags", "treadplate", "paintedsteel"}) {
    const auto t = SurfaceTexture(name);
    ASSERT_TRUE(t) << name;
    double sum = 0, sq = 0;
    const int n = t->width() * t->height();
    for (int y = 0; y < t->height(); ++y)
      for (int x = 0; x < t->width(); ++x) {
        const double l = Luma(t->Get(x, y));
        sum += l;
        sq += l * l;
      }
    // Mean of the squares less the square of the mean gives the variance in one pass. Texels half
    // at 0.88 and half at 0.90 average 0.89 but vary by only 0.0001, too flat to pass; 0.87 and
    // 0.91 give 0.0004 and pass.
    const double mean = sum / n, var = sq / n - mean * mean;
    EXPECT_NEAR(mean, 0.89, 0.02) << name;
    EXPECT_GT(var, 0.0002) << name << " is all but flat";  // a spread of 0.014, snow the softest
  }
}

TEST(Materials, ABuiltChapterDressesItsCellsByKind) {
  bk::Runtime rt;
  std::string error;
  const auto map = ParseLevelMap("map 1\ngrid\n#######\n#S.c.E#\n#DD..G#\n#######\nend\n", &error);
  ASSERT_TRUE(map) << error;
  const BuiltLevel b = BuildLevel(rt, *map, "chapter0", nullptr, glm::vec4(1.f), glm::vec4(1.f), glm::vec4(1.f));
  // ASSERT_TRUE can't be used in a lambda that returns a value, so a missing object is reported
  // and then yields a null texture instead of being dereferenced.
  auto textureOf = [&](const char* path) {
    bk::GameObject* o = b.root->Find(path);
    EXPECT_TRUE(o) << path;
    auto* r = o ? o->GetComponent<bk::MeshRenderer>() : nullptr;
    return r ? r->texture : nullptr;
  };
  // Comparing pointers works because a pattern is made once and shared between the built level and
  // this lookup.
  EXPECT_EQ(textureOf("geometry/wall0"), MaterialFor(1, Surface::Wall).texture);
  EXPECT_EQ(textureOf("geometry/cover0"), MaterialFor(1, Surface::Cover).texture);
  EXPECT_EQ(textureOf("geometry/floor"), MaterialFor(1, Surface::Floor).texture);
  EXPECT_EQ(textureOf("doors/door0"), MaterialFor(1, Surface::Door).texture);
  EXPECT_EQ(textureOf("GameWinTrigger/pad"), MaterialFor(1, Surface::Goal).texture);
  EXPECT_TRUE(b.root->Find("geometry/wall0")->GetComponent<bk::MeshRenderer>()->isStatic);
  EXPECT_FALSE(b.root->Find("doors/door0")->GetComponent<bk::MeshRenderer>()->isStatic) << "a door sinks when it opens";
}

}  // namespace
}  // namespace content
