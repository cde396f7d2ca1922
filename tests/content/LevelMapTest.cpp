// Level sheets: every shipped chapter parses into a playable layout; bad sheets say why.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/LevelMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/frontend/StoryModeLevels.h"
#include "game/modes/StoryModeManager.h"
#include "game/state/CommonInfo.h"

namespace {

TEST(LevelMap, EveryShippedChapterParsesWithAStartAGoalAndEnemies) {
  const auto& maps = content::StoryMapSources();
  ASSERT_GE(maps.size(), 8u);
  std::set<int> environments;
  for (auto& [file, text] : maps) {
    SCOPED_TRACE(file);
    std::string err;
    auto m = content::ParseLevelMap(text, &err);
    ASSERT_TRUE(m) << err;
    EXPECT_FALSE(m->name.empty());
    EXPECT_FALSE(m->enemies.empty());
    EXPECT_GT(glm::distance(m->start, m->goal), 8.f) << "the goal is a walk away";
    environments.insert(m->map);
  }
  EXPECT_GE(environments.size(), 3u);
}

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
    std::string err;
    EXPECT_FALSE(content::ParseLevelMap(text, &err)) << text;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
}

// Story order: a sheet's own index first, else the number in its file name, numerically;
// unnumbered sheets last, by name.
TEST(LevelMap, ChaptersAreOrderedByIndexOrFileNumber) {
  const std::string plain = "grid\nS..G\nend\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sources;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"numbers, not text",
       {{"chapter10.map", plain}, {"chapter2.map", plain}, {"chapter9.map", plain}},
       {"chapter2.map", "chapter9.map", "chapter10.map"}},
      {"an explicit index wins over the file name",
       {{"chapter0.map", plain}, {"chapter1.map", plain}, {"finale.map", "index 0\n" + plain}, {"zz.map", plain}},
       {"chapter0.map", "finale.map", "chapter1.map", "zz.map"}},
      {"a sheet that does not parse keeps its file name's place",
       {{"chapter3.map", "nonsense\n"}, {"chapter1.map", plain}},
       {"chapter1.map", "chapter3.map"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    for (const auto& sheet : content::OrderStorySheets(c.sources)) got.push_back(sheet.file);
    EXPECT_EQ(got, c.order);
  }
  std::string err;
  EXPECT_FALSE(content::ParseLevelMap("index -1\n" + plain, &err));
  EXPECT_NE(err.find("index needs a whole number"), std::string::npos) << err;
}

// The story screen's buttons and the story scene's chapters both come from the sheets.
TEST(LevelMap, TheStoryScreenHasOneButtonPerChapterOfTheStoryScene) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  CommonInfo::ResetToProcessDefaults();
  content::RegisterScenes(rt);
  const size_t sheets = content::StoryChapterSheets().size();
  ASSERT_EQ(sheets, content::StoryMapSources().size());

  rt.LoadSceneAsync(content::kMainMenuScene);
  rt.Step();
  bk::GameObject* screen = rt.FindObject("StoryModeLevels");
  ASSERT_NE(screen, nullptr);
  screen->SetActive(true);
  rt.Step();
  EXPECT_EQ(screen->GetComponent<StoryModeLevels>()->buttons.size(), sheets);

  rt.LoadSceneAsync(content::kStoryScene);
  rt.Step();
  ASSERT_TRUE(StoryModeManager::instacne);
  EXPECT_EQ(StoryModeManager::instacne->chapterInfos.size(), sheets);
  for (size_t i = 0; i < sheets; ++i) EXPECT_NE(rt.FindObject("chapter" + std::to_string(i)), nullptr) << i;
  CommonInfo::ResetToProcessDefaults();
}

}  // namespace

namespace {

// Prop lines: placed by grid cell, checked against the grid, malformed ones named by line.
TEST(LevelMapProps, PropLinesParseAndBadOnesSayWhy) {
  const std::string grid = "grid\n######\n#G...#\n#....#\n#..S.#\n######\nend\n";
  std::string err;
  auto m = content::ParseLevelMap("prop heli 1 3 4 1 9 7 1\nprop spinner radar 2 2\nprop ledge 1 2\n" + grid, &err);
  ASSERT_TRUE(m) << err;
  ASSERT_EQ(m->props.size(), 3u);
  EXPECT_EQ(m->props[0].kind, "heli");
  EXPECT_EQ(m->props[0].numbers.size(), 7u);
  EXPECT_EQ(m->props[1].style, "radar");
  EXPECT_EQ(m->CellCentre(3, 3), m->start) << "cells are the grid's columns and rows";

  const std::pair<const char*, const char*> bad[] = {
      {"prop\n", "line 1: prop needs a kind"},
      {"prop tank 1 1\n", "line 1: unknown prop 'tank'"},
      {"prop spinner 1 1\n", "line 1: spinner needs fan, radar or sign"},
      {"prop ledge 1\n", "line 1: wrong number of values"},
      {"prop launcher 1 x\n", "line 1: 'x' is not a number"},
      {"prop launcher 1 nan\n", "line 1: 'nan' is not a number"},
      {"# ok\nprop godrays 1 1 9 2\n", "line 2: prop godrays lies outside the grid"},
      {"prop ledge 2 4\n", "line 1: prop ledge lies outside the grid"},  // its foot is off the sheet
      {"prop heli 1 1 40 1\n", "line 1: prop heli lies outside the grid"},
      {"prop launcher 1 1 0.1\n", "line 1: prop launcher has a value out of range"},  // a rocket a frame
      {"prop heli 1 1 2 2 8 -7\n", "line 1: prop heli has a value out of range"},
  };
  for (const auto& [lines, why] : bad) {
    SCOPED_TRACE(lines);
    err.clear();
    EXPECT_FALSE(content::ParseLevelMap(std::string(lines) + grid, &err));
    EXPECT_EQ(err.rfind(why, 0), 0u) << err;
  }
}

}  // namespace
