// Level sheets: every shipped chapter parses into a playable layout; bad sheets say why.
#include <gtest/gtest.h>

#include <cmath>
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

// Feeds sheet text to ParseLevelMap and checks the layout or the error message that comes back.
// Shipped sheets are held to design rules such as distance to the goal, cover and hidden starts,
// while small inline sheets pin down coordinates, merging, ordering and each refusal. The sheet
// kind passed to the parser decides which keys and cells are legal; when it is left out, the sheet
// is read as a chapter. One test also builds the menu and story scenes, to tie their buttons and
// chapters to the number of sheets.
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
  // Environments are collected in a set, so chapters that share one count once.
  EXPECT_GE(environments.size(), 3u);
}

TEST(LevelMap, LayoutFollowsTheGrid) {
  std::string err;
  // Five columns and five rows of 2 units give an extent of 10 by 10, centred on the origin. 'S'
  // is in column 2, row 3, counted from 0: x = 2.5 * 2 - 5 = 0 and z = 5 - 3.5 * 2 = -2. 'G' in
  // column 1, row 1 lands on (-2, 0, 2) the same way.
  auto m = content::ParseLevelMap("name t\ncell 2\ngrid\n#####\n#G.E#\n#cc.#\n#.S1#\n#####\nend\n", &err);
  ASSERT_TRUE(m) << err;
  EXPECT_EQ(m->extent, glm::vec2(10, 10));
  EXPECT_EQ(m->start, glm::vec3(0, 0, -2)) << "columns run along +x, the first row is the far +z edge";
  EXPECT_EQ(m->goal, glm::vec3(-2, 0, 2));
  ASSERT_EQ(m->patrol.size(), 1u);
  // Runs merge: the top wall is one block 10 wide; "cc" one low cover block 4 wide.
  bool wide = false, cover = false;
  // The flags are gathered over all blocks because the order of blocks is not part of what is
  // checked.
  for (auto& b : m->blocks) {
    wide |= b.size.x == 10 && !b.cover;
    cover |= b.cover && b.size.x == 4;
  }
  EXPECT_TRUE(wide && cover);
}

// Skill letters pick the enemy kind; a run of 'D' across is one door, a lone 'D' joins the ones
// below it, and a door's cells are not walls.
TEST(LevelMap, DoorsAndSkillLettersFollowTheGrid) {
  std::string err;
  // The sheet names no cell size, and the expected sizes follow from 2 units a cell: five columns
  // by four rows make 10 by 8.
  auto m = content::ParseLevelMap("doorRange 3\ngrid\n#DDD#\n#sGA#\nD.ZR.\nD.S.E\nend\n", &err);
  ASSERT_TRUE(m) << err;
  EXPECT_EQ(m->doorRange, 3.f);
  std::string codes;
  for (auto& e : m->enemies) codes += e.code;
  // Enemies come out in reading order, left to right and then down the sheet. In a chapter 'Z' is
  // one of the enemy codes, while a quick-match sheet refuses it.
  EXPECT_EQ(codes, "sAZRE");
  ASSERT_EQ(m->doors.size(), 2u);
  EXPECT_EQ(m->doors[0].size, glm::vec3(6, 3, 2)) << "three cells across";
  // The door covers columns 1 to 3 of row 0, so x = 2.5 * 2 - 5 = 0 and z = 4 - 0.5 * 2 = 3. Its y
  // is half the height of 3, which stands it on the floor.
  EXPECT_EQ(m->doors[0].centre, glm::vec3(0, 1.5f, 3));
  EXPECT_EQ(m->doors[1].size, glm::vec3(2, 3, 4)) << "two cells down the sheet";
  // Column 0 gives x = 0.5 * 2 - 5 = -4. Rows 2 and 3 span z from 0 down to -4, so the middle is
  // -2.
  EXPECT_EQ(m->doors[1].centre, glm::vec3(-4, 1.5f, -2));
  int topWalls = 0;
  // Row 0 has its centre at z = 3, and a single cell is 2 wide. A wall merged straight through the
  // door would be 10 wide and would not be counted.
  for (auto& b : m->blocks) topWalls += b.centre.z == 3.f && b.size.x == 2.f;
  EXPECT_EQ(topWalls, 2) << "the walls either side of the door, not one block through it";
}

TEST(LevelMap, MalformedSheetsNameTheProblem) {
  // Each entry pairs a sheet with a fragment of the expected message. Where the fragment starts
  // with a line number, counting begins at 1 with the first line of the text.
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
      {"doorRange 0\ngrid\nSG\nend\n", "doorRange needs cells"},
      {"doorRange nan\ngrid\nSG\nend\n", "doorRange needs cells"},
  };
  for (auto [text, why] : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later check.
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
  // Sorting as text would put chapter10 before chapter2, which the first case rules out. In the
  // second, finale.map's own index 0 ties with the 0 in chapter0.map; the expected order puts
  // chapter0.map first and both before chapter1.map, with the unnumbered sheet last. In the third,
  // the broken sheet is still returned and takes 3 from its file name.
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
  // Equal counts show that building the chapter list drops no sheet, so either number can be
  // compared with the scenes.
  ASSERT_EQ(sheets, content::StoryMapSources().size());

  rt.LoadSceneAsync(content::kMainMenuScene);
  rt.Step();
  bk::GameObject* screen = rt.FindObject("StoryModeLevels");
  ASSERT_NE(screen, nullptr);
  // The buttons are counted only after the screen has been activated and given a frame to run.
  screen->SetActive(true);
  rt.Step();
  EXPECT_EQ(screen->GetComponent<StoryModeLevels>()->buttons.size(), sheets);

  rt.LoadSceneAsync(content::kStoryScene);
  rt.Step();
  // The manager is reached through a static handle, so it is checked after the story scene has
  // loaded and before it is used.
  ASSERT_TRUE(StoryModeManager::instacne);
  EXPECT_EQ(StoryModeManager::instacne->chapterInfos.size(), sheets);
  // Chapter objects are numbered from 0 without gaps, in step with the sheet list.
  for (size_t i = 0; i < sheets; ++i) EXPECT_NE(rt.FindObject("chapter" + std::to_string(i)), nullptr) << i;
  CommonInfo::ResetToProcessDefaults();
}

// --- quick-match levels ---

// Whether a wall cell ('#') lies between two points on the floor (walls stand 3 units, above
// any eye, so they are what blocks sight; low cover does not).
bool WallBetween(const content::LevelMap& m, glm::vec3 a, glm::vec3 b) {
  const int steps = static_cast<int>(glm::distance(a, b) / (m.cell * 0.05f)) + 1;
  for (int i = 1; i < steps; ++i) {
    const glm::vec3 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps));
    // Shifts x from the centred world to the sheet's left edge and divides by the cell size. With
    // an extent of 10 and cells of 2, x = 0 gives floor(2.5), column 2. std::floor matters left of
    // the edge: -0.25 becomes -1 and is caught below, where a plain cast would give column 0.
    const int col = static_cast<int>(std::floor((p.x + m.extent.x * 0.5f) / m.cell));
    // Rows count down from the far +z edge, so z is subtracted: with the same sizes, z = -2 gives
    // floor(7 / 2), row 3.
    const int row = static_cast<int>(std::floor((m.extent.y * 0.5f - p.z) / m.cell));
    if (row < 0 || row >= static_cast<int>(m.grid.size())) return true;
    const std::string& r = m.grid[static_cast<size_t>(row)];
    // The column is tested against this row's own length before it is used as an index, so cells
    // beyond the end of a short row also count as wall.
    if (col < 0 || col >= static_cast<int>(r.size()) || r[static_cast<size_t>(col)] == '#') return true;
  }
  return false;
}

TEST(QuickLevelSheets, EveryLevelIsFoughtFromAHiddenStartWithCoverAndEveryGroup) {
  const auto& maps = content::QuickMapSources();
  ASSERT_GE(maps.size(), 10u);
  std::set<int> environments;
  for (auto& [file, text] : maps) {
    SCOPED_TRACE(file);
    std::string err;
    // Without the QuickMatch kind the parser would refuse the timer key and the bomb cells.
    auto m = content::ParseLevelMap(text, &err, content::SheetKind::QuickMatch);
    ASSERT_TRUE(m) << err;
    environments.insert(m->map);
    EXPECT_FALSE(m->hasGoal);
    EXPECT_GT(m->timer, 0.f);
    EXPECT_FALSE(m->friends.empty()) << "multiplayer brings a squad";
    size_t cover = 0;
    // Counts blocks, not cells: a run such as "cc" merges into one block and adds 1.
    for (auto& b : m->blocks) cover += b.cover ? 1 : 0;
    EXPECT_GE(cover, 5u) << "cover on the way";
    // Nobody sees the player arrive, not even a patrol passing the way in: no open cell more
    // than three rows up the sheet from the start has a clear line to it. The bombs lie beyond
    // the fight, not beside the start.
    for (const auto* group : {&m->enemies, &m->zombies})
      for (auto& e : *group) EXPECT_TRUE(WallBetween(*m, m->start, e.position)) << "seen from " << e.position.x << "," << e.position.z;
    // Goes over the raw grid because open cells leave no block behind, and a patrol could stand on
    // any of them.
    for (size_t r = 0; r < m->grid.size(); ++r)
      for (size_t c = 0; c < m->grid[r].size(); ++c) {
        const char ch = m->grid[r][c];
        // The reverse of the lookup in WallBetween: half a cell is added to reach the middle of
        // column c and row r, at floor height.
        const glm::vec3 at((c + 0.5f) * m->cell - m->extent.x * 0.5f, 0.f, m->extent.y * 0.5f - (r + 0.5f) * m->cell);
        // Walls and cover are not places to stand. The z test skips cells less than three rows up
        // from the start, including those level with it or behind it, where an open view is
        // allowed.
        if (ch == '#' || ch == 'c' || at.z - m->start.z < 3 * m->cell) continue;
        EXPECT_TRUE(WallBetween(*m, m->start, at)) << "the start shows from row " << r + 1 << ", column " << c + 1;
      }
    // The distance is a straight line in world units, not in cells and not along the walkable way.
    for (auto& b : m->bombs) EXPECT_GT(glm::distance(m->start, b), 16.f);
  }
  EXPECT_GE(environments.size(), 3u);
}

TEST(QuickLevelSheets, QuickCellsAndKeysBelongToQuickSheetsAndAreChecked) {
  // A small sheet that meets every quick-match rule: a timer, soldiers, zombies, one bomb, one
  // start and no goal.
  const char* good = "timer 90\ndefuse 8\nsoldier soldierHard\ngrid\n#######\n#EzxBs#\n#.AS..#\n#######\nend\n";
  std::string err;
  auto m = content::ParseLevelMap(good, &err, content::SheetKind::QuickMatch);
  ASSERT_TRUE(m) << err;
  EXPECT_EQ(m->timer, 90.f);
  EXPECT_EQ(m->defuse, 8.f);
  EXPECT_EQ(m->soldier, "soldierHard");
  ASSERT_EQ(m->enemies.size(), 3u) << "'s' and 'A' post soldiers of their own skill beside the sheet's 'E'";
  // The codes are joined in reading order: 'E' and 's' from the first open row, then 'A' from the
  // next.
  EXPECT_EQ(std::string({m->enemies[0].code, m->enemies[1].code, m->enemies[2].code}), "EsA");
  ASSERT_EQ(m->zombies.size(), 2u);
  EXPECT_EQ(m->zombies[1].code, 'x');
  EXPECT_EQ(m->bombs.size(), 1u);

  // Most of these sheets are complete except for one broken rule, so the message can be tied to
  // it. The timer of 1e30 is a valid number above 0 and is refused for its size instead, and 'Z'
  // and 'R' are enemy letters that only chapters accept.
  const std::pair<const char*, const char*> bad[] = {
      {"grid\nSEzB\nend\n", "needs 'timer SECONDS'"},
      {"timer 0\ngrid\nSEzB\nend\n", "timer needs seconds above 0"},
      {"timer nan\ngrid\nSEzB\nend\n", "timer needs seconds above 0"},
      {"timer 1e30\ngrid\nSEzB\nend\n", "up to an hour"},
      {"timer 60\ngrid\nSEZzB\nend\n", "unknown cell 'Z'"},
      {"timer 60\ngrid\nSEzBR\nend\n", "unknown cell 'R'"},
      {"timer 60\ngrid\nSEz\nend\n", "one to three bombs"},
      {"timer 60\ngrid\nSEzBBBB\nend\n", "bombs 'B' (found 4)"},
      {"timer 60\ngrid\nSzB\nend\n", "needs soldiers 'E'"},
      {"timer 60\ngrid\nSEB\nend\n", "needs zombies"},
      {"timer 60\ngrid\nSEzBG\nend\n", "has no goal 'G'"},
      {"timer 60\nsoldier general\ngrid\nSEzB\nend\n", "soldier needs"},
      {"timer 60\ndefuse -1\ngrid\nSEzB\nend\n", "defuse needs seconds"},
      {"kind arena\ntimer 60\ngrid\nSEzBPfe\nend\n", "cannot be an arena"},
  };
  for (auto [text, why] : bad) {
    EXPECT_FALSE(content::ParseLevelMap(text, &err, content::SheetKind::QuickMatch)) << text;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
  // A chapter sheet knows none of it.
  EXPECT_FALSE(content::ParseLevelMap("grid\nSGB\nend\n", &err));
  EXPECT_NE(err.find("unknown cell 'B'"), std::string::npos) << err;
  // Leaving out the sheet kind means a chapter, where 'timer' is an unknown key even though its
  // value is fine.
  EXPECT_FALSE(content::ParseLevelMap("timer 60\ngrid\nSG\nend\n", &err));
  EXPECT_NE(err.find("unknown key 'timer'"), std::string::npos) << err;
}

}  // namespace

namespace {

// Prop lines: placed by grid cell, checked against the grid, malformed ones named by line.
TEST(LevelMapProps, PropLinesParseAndBadOnesSayWhy) {
  const std::string grid = "grid\n######\n#G...#\n#....#\n#..S.#\n######\nend\n";
  std::string err;
  // Covers the three shapes of prop line: a long list of numbers, a style word before the numbers,
  // and a bare cell.
  auto m = content::ParseLevelMap("prop heli 1 3 4 1 9 7 1\nprop spinner radar 2 2\nprop ledge 1 2\n" + grid, &err);
  ASSERT_TRUE(m) << err;
  ASSERT_EQ(m->props.size(), 3u);
  EXPECT_EQ(m->props[0].kind, "heli");
  EXPECT_EQ(m->props[0].numbers.size(), 7u);
  EXPECT_EQ(m->props[1].style, "radar");
  // Column 3, row 3 counted from 0 is the 'S'. With 2-unit cells that is x = 3.5 * 2 - 6 = 1 and z
  // = 5 - 3.5 * 2 = -2.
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
    // Cleared so that a message left by the previous case cannot pass for this one.
    err.clear();
    EXPECT_FALSE(content::ParseLevelMap(std::string(lines) + grid, &err));
    // rfind with position 0 can match only at the very start, so the message must begin with the
    // line number and reason, which is stricter than the find used in the other tests.
    EXPECT_EQ(err.rfind(why, 0), 0u) << err;
  }
}

}  // namespace
