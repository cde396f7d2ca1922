// Parsing level sheets.
#include "content/LevelMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "content/LevelProps.h"
#include "engine/core/ExactMath.h"

namespace content {
namespace {

// World units, not cells. Doors use this height too, so a closed door reaches as high as the walls
// beside it.
constexpr float kWallHeight = 3.f;
constexpr float kCoverHeight = 1.1f;
constexpr int kMaxIndex = 9999;  // environments and weapon slots are small indices
constexpr float kMaxSeconds = 3600.f;  // a quick match's countdown or a defuse
constexpr int kMaxActive = 64;   // bots of one side alive at once, far past what a phone runs

// Accepts the text only if all of it is one number: "12x", a trailing space and an empty string
// fail. from_chars also reads "nan" and "inf", which is why callers write their range checks as
// !(v >= low && v <= high): a NaN fails both comparisons and is rejected.
bool ParseNumber(const std::string& s, float* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

// The last run of digits in a file name's stem ("chapter10.map" -> 10), or -1.
int NumberInFileName(const std::string& file) {
  // Without a dot rfind gives npos, and substr then keeps the whole name.
  const std::string stem = file.substr(0, file.rfind('.'));
  const size_t last = stem.find_last_of("0123456789");
  if (last == std::string::npos) return -1;
  // Searches back from the last digit for a non-digit, so only the final run counts:
  // "part2_chapter10.map" gives 10. No such character means the run starts at the front of the
  // stem.
  const size_t first = stem.find_last_not_of("0123456789", last);
  const size_t from = first == std::string::npos ? 0 : first + 1;
  int n = -1;
  const auto [p, ec] = std::from_chars(stem.data() + from, stem.data() + last + 1, n);
  // A run of digits too large for an int also ends up as -1, the same as having no number.
  return ec == std::errc() ? n : -1;
}

// A door from the 'D' at (col,row), unless an earlier door took it: a horizontal run, or, for a
// lone cell, the run down the sheet, so doors across either kind of corridor are one piece.
template <typename At>
void AddDoor(LevelMap& m, std::vector<std::string>& cells, size_t col, size_t row, At at) {
  // `cells` is a working copy in which finished doors are already '.', so the later cells of a
  // door stop here and no door is added twice.
  if (cells[row][col] != 'D') return;
  auto isDoor = [&](size_t c, size_t r) { return r < cells.size() && c < cells[r].size() && cells[r][c] == 'D'; };
  size_t endCol = col, endRow = row;
  while (isDoor(endCol + 1, row)) ++endCol;
  // The downward run is followed only when the horizontal one is a single cell. A solid patch of
  // 'D' two rows deep therefore gives one door per row, not one large door.
  if (endCol == col)
    while (isDoor(col, endRow + 1)) ++endRow;
  for (size_t r = row; r <= endRow; ++r)
    for (size_t c = col; c <= endCol; ++c) cells[r][c] = '.';
  const glm::vec3 a = at(col, row), b = at(endCol, endRow);
  const float h = kWallHeight;
  // Centred between the first and last cell and standing on the floor. Three 'D' in a row with
  // 2-unit cells give a door 6 wide, 3 high and 2 deep.
  m.doors.push_back({{(a.x + b.x) * 0.5f, h * 0.5f, (a.z + b.z) * 0.5f},
                     {(endCol - col + 1) * m.cell, h, (endRow - row + 1) * m.cell}});
}

}  // namespace

// Works in two passes: header lines and raw grid rows are collected first, and cells are turned
// into objects only afterwards, because positions need the final cell size and grid extent. Header
// keys can thus stand before or after the grid. The first problem ends the parse with no partial
// map, and `error` may be null.
std::optional<LevelMap> ParseLevelMap(const std::string& text, std::string* error, SheetKind kind) {
  const bool quick = kind == SheetKind::QuickMatch;
  LevelMap m;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool inGrid = false, sawGrid = false;
  // Reports the line read last. For checks made after the reading loop that is the end of the
  // sheet, not the place of the mistake.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of a CRLF sheet in place; it would hide "end" and count
    // as an unknown cell in the grid.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Grid rows are taken verbatim, before comment stripping, because '#' is a wall here. A blank
    // line is an empty row, and only a line that is exactly "end" closes the grid.
    if (inGrid) {
      if (line == "end") {
        inGrid = false;
        continue;
      }
      m.grid.push_back(line);
      continue;
    }
    const size_t hash = line.find('#');
    std::string body = line.substr(0, hash);
    std::istringstream words(body);
    std::string key, value;
    if (!(words >> key)) continue;
    // The value is the rest of the line, so names may contain spaces. A key standing alone leaves
    // it empty, which the numeric keys then reject through ParseNumber.
    std::getline(words >> std::ws, value);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    float v = 0;
    if (key == "grid") {
      inGrid = sawGrid = true;
    } else if (key == "name") {
      m.name = value;
    } else if (key == "map" || key == "weapon" || key == "index") {
      // Range first: converting a float beyond int's range (or NaN) has no defined result.
      if (!ParseNumber(value, &v) || !(v >= 0 && v <= kMaxIndex) || v != std::floor(v))
        return fail(key + " needs a whole number from 0 to " + std::to_string(kMaxIndex));
      (key == "map" ? m.map : key == "weapon" ? m.weapon : m.index) = static_cast<int>(v);
    } else if (key == "cell") {
      if (!ParseNumber(value, &v) || !(v >= 0.5f && v <= 10.f)) return fail("cell needs a size from 0.5 to 10");
      m.cell = v;
    } else if (key == "doorRange") {
      if (!ParseNumber(value, &v) || !(v >= 1.f && v <= 50.f)) return fail("doorRange needs cells from 1 to 50");
      m.doorRange = v;
    } else if (key == "pickup") {
      std::istringstream slots(value);
      std::string slot;
      // A later `pickup` line replaces an earlier one, whereas `templates` and `spawner` lines add
      // up.
      m.pickupWeapons.clear();
      while (slots >> slot) {
        if (!ParseNumber(slot, &v) || !(v >= 0 && v <= kMaxIndex) || v != std::floor(v))
          return fail("pickup needs whole slot numbers from 0 to " + std::to_string(kMaxIndex));
        m.pickupWeapons.push_back(static_cast<int>(v));
      }
      if (m.pickupWeapons.empty()) return fail("pickup needs at least one slot");
    } else if (key == "facing") {
      // Any finite angle is accepted and kept unwrapped. With no range check here, infinity and
      // NaN have to be refused explicitly.
      if (!ParseNumber(value, &v) || !std::isfinite(v)) return fail("facing needs degrees");
      m.facing = v;
    } else if (key == "prop") {
      PropLine prop;
      std::string why;
      if (!ParsePropLine(value, number, &prop, &why)) return fail(why);
      // The line number is stored with the prop, as its placement is checked only by CheckProps,
      // once the grid is known.
      m.props.push_back({prop.kind, prop.style, prop.numbers, prop.line});
    } else if (quick && key == "timer") {
      // The `quick` test is part of the condition, so in a chapter sheet this key, like `defuse`
      // and `soldier`, falls through to the unknown-key error.
      if (!ParseNumber(value, &v) || !(v > 0 && v <= kMaxSeconds)) return fail("timer needs seconds above 0, up to an hour");
      m.timer = v;
    } else if (quick && key == "defuse") {
      if (!ParseNumber(value, &v) || !(v >= 0 && v <= kMaxSeconds)) return fail("defuse needs seconds, 0 to an hour");
      m.defuse = v;
    } else if (quick && key == "soldier") {
      if (value != "soldierEasy" && value != "soldier" && value != "soldierHard")
        return fail("soldier needs soldierEasy, soldier or soldierHard");
      m.soldier = value;
    } else if (key == "kind") {
      if (value != "arena" && value != "chapter") return fail("kind is 'chapter' or 'arena'");
      if (quick && value == "arena") return fail("a quick-match level cannot be an arena");
      m.arena = value == "arena";
    } else if (key == "deck") {
      if (!ParseNumber(value, &v) || !(v >= 0.5f && v <= 4.f)) return fail("deck needs a height from 0.5 to 4");
      m.deckHeight = v;
    } else if (key == "spawnDelay") {
      if (!ParseNumber(value, &v) || !(v >= 0.f && v <= 3600.f)) return fail("spawnDelay needs seconds from 0 to 3600");
      m.spawnDelay = v;
    } else if (key == "maxActiveNpcs") {
      if (!ParseNumber(value, &v) || !(v >= 1 && v <= kMaxActive) || v != std::floor(v))
        return fail("maxActiveNpcs needs a whole number from 1 to " + std::to_string(kMaxActive));
      m.maxActiveNpcs = static_cast<int>(v);
    } else if (key == "templates" || key == "spawner") {
      std::istringstream items(value);
      std::string side, item;
      items >> side;
      if (side != "friendly" && side != "enemy") return fail(key + " needs a side: friendly or enemy");
      const bool enemy = side == "enemy";
      if (key == "templates") {
        auto& names = enemy ? m.enemyTemplates : m.friendlyTemplates;
        while (items >> item) names.push_back(item);
        if (names.empty()) return fail("templates needs at least one NPC template");
      } else {
        LevelMap::Spawner sp;
        sp.forEnemy = enemy;
        // "enemy 1 3 hunt" gives the route {1, 3} with hunt set; the word may stand anywhere among
        // the stops. No stops at all is valid and means no route.
        while (items >> item) {
          if (item == "hunt") {
            sp.hunt = true;
          } else if (item.size() == 1 && item[0] >= '1' && item[0] <= '9') {
            sp.route.push_back(item[0] - '0');
          } else {
            return fail("spawner route stops are spot numbers 1 to 9, not '" + item + "'");
          }
        }
        // Bots head for the route's second stop first, so a route needs two.
        if (sp.route.size() == 1) return fail("a spawner route needs at least two stops");
        m.spawners.push_back(sp);
      }
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  if (inGrid) return fail("grid without 'end'");
  if (!sawGrid || m.grid.empty()) return fail("no grid");

  size_t width = 0;
  // Rows may differ in length. The widest sets the extent, and shorter rows stay aligned to the
  // left with nothing at their right end.
  for (auto& row : m.grid) width = std::max(width, row.size());
  const size_t depth = m.grid.size();
  m.extent = {width * m.cell, depth * m.cell};
  // Cell (col,row) centre: x grows with columns, z shrinks with rows (the first row is far).
  auto at = [&](size_t col, size_t row) {
    // The grid is centred on the origin. With 10 columns of 2 units the extent is 20, so column 0
    // lies at x = -9 and column 9 at x = 9. LevelMap::CellCentre uses the same formula, so the two
    // must change together.
    return glm::vec3((col + 0.5f) * m.cell - m.extent.x * 0.5f, 0.f, m.extent.y * 0.5f - (row + 0.5f) * m.cell);
  };
  // Names the row within the grid, counted from 1, since `number` no longer points at the row
  // being scanned.
  auto badCell = [&](size_t row, char ch) -> std::optional<LevelMap> {
    if (error) *error = "grid row " + std::to_string(row + 1) + ": unknown cell '" + std::string(1, ch) + "'";
    return std::nullopt;
  };
  int starts = 0, goals = 0;
  std::vector<std::pair<int, glm::vec3>> waypoints;
  // Kept apart from `cells` so that AddDoor can erase a door without disturbing the main scan, and
  // m.grid stays as the designer wrote it.
  std::vector<std::string> doorCells = m.grid;  // a door's cells are used up as it is built
  std::vector<std::string> cells = m.grid;  // ramps running down the sheet use up their cells
  auto ramp = [&](char ch, glm::vec3 first, glm::vec3 last, int run) {
    // A slab tilted from the floor up to the deck over `run` cells, rising the way it points.
    const float length = run * m.cell, h = m.deckHeight, thick = 0.3f;
    // Two cells of 2 units up to a deck of 1.6 give atan(1.6 / 4), about 21.8 degrees, and a slab
    // about 4.31 long.
    const float slope = bk::ExactAtan2(h, length);
    const float along = std::sqrt(length * length + h * h);
    const glm::vec3 mid = (first + last) * 0.5f;
    // The block's centre lies half a thickness below its walking surface, measured along the
    // tilted normal. These offsets undo that, so the top face, not the middle of the slab, runs
    // from the floor to the deck edge. In the example above they are about 0.06 sideways and a
    // centre height of 0.66.
    const float inward = std::sin(slope) * thick * 0.5f, down = h * 0.5f - std::cos(slope) * thick * 0.5f;
    const float deg = slope * 57.29578f;
    LevelMap::Block b{{mid.x, down, mid.z}, {along, thick, m.cell}, false, true};
    // The sign of the angle picks the end that rises: '>' towards +x, '<' towards -x, '^' towards
    // +z (the far edge) and 'v' towards -z. The last two run along z, so their length and width
    // change places.
    switch (ch) {
      case '>': b.centre.x += inward; b.euler = {0, 0, deg}; break;
      case '<': b.centre.x -= inward; b.euler = {0, 0, -deg}; break;
      case '^': b.centre.z += inward; b.size = {m.cell, thick, along}; b.euler = {-deg, 0, 0}; break;
      default: b.centre.z -= inward; b.size = {m.cell, thick, along}; b.euler = {deg, 0, 0}; break;
    }
    m.blocks.push_back(b);
  };
  // Reading order matters: bombs, pickups and spawn points are stored in the order they are met
  // here, and PickupWeapon relies on it to match slots to '$' cells.
  for (size_t r = 0; r < depth; ++r) {
    std::string& row = cells[r];
    for (size_t c = 0; c < row.size(); ++c) {
      const char ch = row[c];
      const glm::vec3 p = at(c, r);
      switch (ch) {
        case '.': case ' ': break;
        case '#': case 'c': {
          // Merge a horizontal run into one block: fewer bodies, a cleaner navmesh.
          size_t end = c;
          while (end + 1 < row.size() && row[end + 1] == ch) ++end;
          const float h = ch == '#' ? kWallHeight : kCoverHeight;
          const glm::vec3 a = at(c, r), b = at(end, r);
          // "####" with 2-unit cells becomes one block 8 wide, 3 high and 2 deep. Setting c to the
          // end of the run keeps its other cells from being built again. Runs merge only along a
          // row and only for the same character.
          m.blocks.push_back({{(a.x + b.x) * 0.5f, h * 0.5f, a.z}, {(end - c + 1) * m.cell, h, m.cell}, ch == 'c'});
          c = end;
          break;
        }
        case 'h': {
          size_t end = c;
          while (end + 1 < row.size() && row[end + 1] == ch) ++end;
          const glm::vec3 a = at(c, r), b = at(end, r);
          const float h = m.deckHeight;
          // Solid from the floor up to deckHeight, the height the ramps climb to, so there is no
          // space beneath a deck.
          m.blocks.push_back({{(a.x + b.x) * 0.5f, h * 0.5f, a.z}, {(end - c + 1) * m.cell, h, m.cell}, false, true});
          c = end;
          break;
        }
        case '<': case '>': {
          size_t end = c;
          while (end + 1 < row.size() && row[end + 1] == ch) ++end;
          // The rise is always deckHeight, so a longer run of arrows makes a gentler ramp, not a
          // higher one.
          ramp(ch, at(c, r), at(end, r), static_cast<int>(end - c + 1));
          c = end;
          break;
        }
        case '^': case 'v': {
          size_t end = r;
          while (end + 1 < depth && c < cells[end + 1].size() && cells[end + 1][c] == ch) cells[++end][c] = '.';
          ramp(ch, at(c, r), at(c, end), static_cast<int>(end - r + 1));
          break;
        }
        case 'P': m.playerPositions.push_back(p); break;
        case 'f': m.friendlySpawns.push_back(p); break;
        case 'e': m.enemySpawns.push_back(p); break;
        // A repeated 'S' overwrites the position; the count is what lets the checks below refuse
        // the sheet. 'G' works the same way.
        case 'S': m.start = p; ++starts; break;
        case 'G': m.goal = p; ++goals; break;
        case 'E': case 'Z':
          // A quick-match level's enemy group is soldiers; its zombies are their own group.
          if (quick && ch == 'Z') return badCell(r, ch);
          m.enemies.push_back({ch, p});
          break;
        case 's': case 'A': m.enemies.push_back({ch, p}); break;
        case 'R':
          // A quick-match level's fast zombies are 'x', in its zombie group.
          if (quick) return badCell(r, ch);
          m.enemies.push_back({ch, p});
          break;
        case 'D': AddDoor(m, doorCells, c, r, at); break;
        case 'F': m.friends.push_back({ch, p}); break;
        case 'W': m.water.push_back(p); break;
        case 'L': case '+': case '*': case '$': m.pickups.push_back({ch, p}); break;
        case 'z': case 'x':
          if (!quick) return badCell(r, ch);
          m.zombies.push_back({ch, p});
          break;
        case 'B':
          if (!quick) return badCell(r, ch);
          m.bombs.push_back(p);
          break;
        default:
          if (ch >= '1' && ch <= '9') {
            waypoints.push_back({ch - '0', p});
            // Stored twice: `waypoints` is sorted into the patrol route, while `spots` keeps the
            // number so that spawner routes can look it up.
            m.spots.push_back({ch - '0', p});
            break;
          }
          return badCell(r, ch);
      }
    }
  }
  if (m.arena) {
    // An arena is played from several start points against spawned bots, never to a goal.
    if (m.playerPositions.empty()) return fail("an arena needs at least one player position 'P'");
    if (m.friendlySpawns.empty() || m.enemySpawns.empty())
      return fail("an arena needs spawn sites of both sides ('f' and 'e')");
    // Stops can be checked only now, since `spawner` lines may come before the grid that holds the
    // spots.
    for (const auto& sp : m.spawners)
      for (int n : sp.route)
        if (!m.Spot(n)) return fail("spawner route stop " + std::to_string(n) + " is not on the grid");
  } else {
    if (starts != 1) return fail("the grid needs exactly one start 'S' (found " + std::to_string(starts) + ")");
    if (quick) {
      // A quick-match level is won by its rule set: no goal, both enemy groups, one to three
      // bombs and a countdown, so every scenario and rule set can be played on it.
      if (goals != 0) return fail("a quick-match level has no goal 'G'");
      if (m.enemies.empty()) return fail("a quick-match level needs soldiers 'E'");
      if (m.zombies.empty()) return fail("a quick-match level needs zombies 'z' or 'x'");
      if (m.bombs.empty() || m.bombs.size() > 3)
        return fail("a quick-match level needs one to three bombs 'B' (found " + std::to_string(m.bombs.size()) + ")");
      // The header accepts only values above zero, so this catches a sheet that has no timer line.
      if (m.timer <= 0) return fail("a quick-match level needs 'timer SECONDS'");
    } else if (goals != 1) {
      return fail("the grid needs exactly one goal 'G' (found " + std::to_string(goals) + ")");
    }
  }
  m.hasGoal = goals == 1;
  // Only the order of the numbers counts, so gaps are fine: 2, 5 and 9 give a patrol of three
  // points.
  std::sort(waypoints.begin(), waypoints.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& w : waypoints) m.patrol.push_back(w.second);
  if (!CheckProps(m, error)) return std::nullopt;
  return m;
}

// Each sheet gets a place and is then sorted by it; none is dropped, so the result has one entry
// per source.
std::vector<ChapterSheet> OrderStorySheets(const std::vector<std::pair<std::string, std::string>>& sources) {
  std::vector<ChapterSheet> sheets;
  sheets.reserve(sources.size());
  for (const auto& [file, text] : sources) {
    // A sheet that does not parse still takes its file name's place (the scene reports it).
    const auto map = ParseLevelMap(text, nullptr);
    // An explicit index wins over the file name: "chapter10.map" with index 3 is placed at 3.
    const int place = map && map->index >= 0 ? map->index : NumberInFileName(file);
    sheets.push_back({file, text, place});
  }
  std::stable_sort(sheets.begin(), sheets.end(), [](const ChapterSheet& a, const ChapterSheet& b) {
    // Sheets without a place are separated first, because comparing -1 as a number would put them
    // at the front.
    const bool aPlaced = a.place >= 0, bPlaced = b.place >= 0;
    if (aPlaced != bPlaced) return aPlaced;
    if (a.place != b.place) return a.place < b.place;
    return a.file < b.file;
  });
  return sheets;
}

const std::vector<ChapterSheet>& StoryChapterSheets() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid and the sheets are parsed for ordering only once.
  static const std::vector<ChapterSheet> sheets = OrderStorySheets(StoryMapSources());
  return sheets;
}

// If a number occurs twice on the grid, the first cell in reading order is returned.
std::optional<glm::vec3> LevelMap::Spot(int number) const {
  for (const auto& [n, p] : spots)
    if (n == number) return p;
  return std::nullopt;
}

}  // namespace content
