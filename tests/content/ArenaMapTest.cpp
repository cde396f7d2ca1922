// The team arena's sheet: bases, start points, spawner routes, ramps and decks; bad sheets say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/LevelMap.h"

namespace {

// The team arena's sheet: bigger than any chapter, both bases, enough start points, and every
// spawner's route on the grid.
TEST(ArenaMap, TheShippedArenaParsesWithBasesStartsRoutesAndHeights) {
  const auto& arenas = content::ArenaMapSources();
  ASSERT_EQ(arenas.size(), 1u);
  EXPECT_EQ(arenas[0].first, "TDMMode.map");
  std::string err;
  auto m = content::ParseLevelMap(arenas[0].second, &err);
  ASSERT_TRUE(m) << err;
  EXPECT_TRUE(m->arena);
  EXPECT_GE(m->playerPositions.size(), 6u);
  EXPECT_GE(m->friendlySpawns.size(), 2u);
  EXPECT_GE(m->enemySpawns.size(), 2u);
  float chapterArea = 0;
  for (auto& [file, text] : content::StoryMapSources())
    if (auto c = content::ParseLevelMap(text, &err)) chapterArea = std::max(chapterArea, c->extent.x * c->extent.y);
  EXPECT_GT(m->extent.x * m->extent.y, 2.f * chapterArea);
  int sides[2] = {0, 0};
  for (const auto& s : m->spawners) {
    ++sides[s.forEnemy];
    EXPECT_NE(s.route.size(), 1u);
  }
  EXPECT_GE(sides[0], 2);
  EXPECT_GE(sides[1], 2);
  int decks = 0, ramps = 0, cover = 0;
  for (auto& b : m->blocks) {
    decks += b.deck && b.euler == glm::vec3(0.f);
    ramps += b.deck && b.euler != glm::vec3(0.f);
    cover += b.cover;
  }
  EXPECT_GE(decks, 3);
  EXPECT_GE(ramps, 4);
  EXPECT_GE(cover, 20);
  EXPECT_FALSE(m->friendlyTemplates.empty());
  EXPECT_FALSE(m->enemyTemplates.empty());
}

// A ramp's slab runs from the floor at its low end to the deck at its high end, whichever way
// it points; runs down the sheet merge like runs across it.
TEST(ArenaMap, RampsRiseTheWayTheyPointUpToTheDeck) {
  const std::pair<const char*, glm::vec3> cases[] = {
      {"kind arena\ngrid\nPfe..\n>>>h.\nend\n", {1, 0, 0}},
      {"kind arena\ngrid\nPfe..\nh<<<.\nend\n", {-1, 0, 0}},
      {"kind arena\ngrid\nPfeh.\n...^.\n...^.\nend\n", {0, 0, 1}},
      {"kind arena\ngrid\nPfev.\n...v.\n...h.\nend\n", {0, 0, -1}},
  };
  for (auto [text, up] : cases) {
    SCOPED_TRACE(text);
    std::string err;
    auto m = content::ParseLevelMap(text, &err);
    ASSERT_TRUE(m) << err;
    const content::LevelMap::Block* ramp = nullptr;
    for (auto& b : m->blocks)
      if (b.deck && b.euler != glm::vec3(0.f)) ramp = &b;
    ASSERT_NE(ramp, nullptr);
    // The slab's long axis tilted by its euler angles: the top face's far end is the high end.
    const glm::quat q = glm::quat(glm::radians(ramp->euler));
    const float along = std::max(ramp->size.x, ramp->size.z);
    const glm::vec3 axis = ramp->size.x > ramp->size.z ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 top = ramp->centre + q * glm::vec3(0, ramp->size.y * 0.5f, 0);
    glm::vec3 a = top + q * (axis * along * 0.5f), b = top - q * (axis * along * 0.5f);
    if (glm::dot(a - b, up) < 0) std::swap(a, b);
    EXPECT_NEAR(a.y, m->deckHeight, 0.02f) << "high end at the deck";
    EXPECT_NEAR(b.y, 0.f, 0.02f) << "low end on the floor";
    EXPECT_NEAR(glm::length(glm::vec2(a.x - b.x, a.z - b.z)), up.z != 0 ? 2 * m->cell : 3 * m->cell, 0.05f);
  }
}

TEST(ArenaMap, MalformedArenaSheetsNameTheProblem) {
  const std::pair<const char*, const char*> cases[] = {
      {"kind arena\ngrid\n.fe.\nend\n", "at least one player position"},
      {"kind arena\ngrid\nP.e.\nend\n", "spawn sites of both sides"},
      {"kind battle\ngrid\nPfe\nend\n", "kind is 'chapter' or 'arena'"},
      {"kind arena\nspawner blue 1 2\ngrid\nPfe12\nend\n", "needs a side"},
      {"kind arena\nspawner enemy 1\ngrid\nPfe1\nend\n", "at least two stops"},
      {"kind arena\nspawner enemy 1 x\ngrid\nPfe1\nend\n", "spot numbers 1 to 9"},
      {"kind arena\nspawner enemy 1 3\ngrid\nPfe12\nend\n", "stop 3 is not on the grid"},
      {"kind arena\ntemplates enemy\ngrid\nPfe\nend\n", "at least one NPC template"},
      {"kind arena\nmaxActiveNpcs 0\ngrid\nPfe\nend\n", "maxActiveNpcs needs a whole number"},
      {"kind arena\ndeck 9\ngrid\nPfe\nend\n", "deck needs a height"},
  };
  for (auto [text, why] : cases) {
    std::string err;
    EXPECT_FALSE(content::ParseLevelMap(text, &err)) << text;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
}

}  // namespace
