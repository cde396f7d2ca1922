// Level sheets: every shipped chapter parses into a playable layout; bad sheets say why.
#include <gtest/gtest.h>

#include <set>

#include "content/LevelMap.h"

namespace {

// The shipped sheets are checked as data: at least 8 chapters, each with a name, enemies and a
// goal more than 8 units from its start.
TEST(LevelMap, EveryShippedChapterParsesWithAStartAGoalAndEnemies) {
  const auto& maps = content::StoryMapSources();
  ASSERT_GE(maps.size(), 8u);
  std::set<int> environments;
  for (auto& [file, text] : maps) {
    SCOPED_TRACE(file);
    std::string err;
    auto m = content::ParseLevelMap(text, &err);
    // A failed assertion leaves the whole test, so m is never dereferenced when empty, and the
    // chapters after the bad one are not looked at.
    ASSERT_TRUE(m) << err;
    EXPECT_FALSE(m->name.empty());
    EXPECT_FALSE(m->enemies.empty());
    EXPECT_GT(glm::distance(m->start, m->goal), 8.f) << "the goal is a walk away";
    // The set drops repeats, so the final check counts different map numbers, not chapters.
    environments.insert(m->map);
  }
  EXPECT_GE(environments.size(), 3u);
}

// Five columns and five rows of cell size 2 give 10 by 10, centred on the origin. Counting from 0,
// S is in column 2, row 3: x = (2 - 2) * 2 = 0 and z = (2 - 3) * 2 = -2. G is in column 1, row 1,
// which gives x = -2 and z = 2.
TEST(LevelMap, LayoutFollowsTheGrid) {
  std::string err;
  auto m = content::ParseLevelMap("name t\ncell 2\ngrid\n#####\n#G.E#\n#cc.#\n#.S1#\n#####\nend\n", &err);
  ASSERT_TRUE(m) << err;
  EXPECT_EQ(m->extent, glm::vec2(10, 10));
  EXPECT_EQ(m->start, glm::vec3(0, 0, -2)) << "columns run along +x, the first row is the far +z edge";
  EXPECT_EQ(m->goal, glm::vec3(-2, 0, 2));
  ASSERT_EQ(m->patrol.size(), 1u);
  // Runs merge: the top wall is one block 10 wide; "cc" one low cover block 4 wide.
  bool wide = false, cover = false;
  for (auto& b : m->blocks) {
    wide |= b.size.x == 10 && !b.cover;
    cover |= b.cover && b.size.x == 4;
  }
  EXPECT_TRUE(wide && cover);
}

// Each reason is searched for as a part of the message, so a row may give only the fragment that
// matters, with the line number where that is part of the check.
TEST(LevelMap, MalformedSheetsNameTheProblem) {
  const std::pair<const char*, const char*> cases[] = {
      {"grid\n#S#\n", "grid without 'end'"},
      {"name x\n", "no grid"},
      {"cell 99\ngrid\nSG\nend\n", "line 1: cell needs a size"},
      {"speed 3\ngrid\nSG\nend\n", "line 1: unknown key 'speed'"},
      {"grid\nS.G?\nend\n", "unknown cell '?'"},
      {"grid\nS.S.G\nend\n", "exactly one start"},
      {"grid\nS...\nend\n", "exactly one goal"},
      {"map two\ngrid\nSG\nend\n", "map needs a whole number"},
      // Numbers no integer can hold must be refused before any conversion.
      {"weapon 1e10\ngrid\nSG\nend\n", "weapon needs a whole number"},
      {"map nan\ngrid\nSG\nend\n", "map needs a whole number"},
      {"map inf\ngrid\nSG\nend\n", "map needs a whole number"},
      {"cell nan\ngrid\nSG\nend\n", "cell needs a size"},
      {"facing inf\ngrid\nSG\nend\n", "facing needs degrees"},
  };
  for (auto [text, why] : cases) {
    // A fresh string for each sheet keeps the message of the previous one from satisfying the
    // search.
    std::string err;
    EXPECT_FALSE(content::ParseLevelMap(text, &err)) << text;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
}

}  // namespace
