// Text level maps: a designer's sheet of a chapter (header lines plus an ASCII grid) parsed
// into a LevelMap, then built into scene objects. Format: docs/levels.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/state/ProfileKeys.h"

namespace content {

// What a sheet describes: a story chapter (won at its goal) or a quick-match level (won by
// the kills or the bombs of its rule set, so it has bombs and a countdown instead of a goal).
enum class SheetKind { Chapter, QuickMatch };

struct LevelMap {
  std::string name;    // shown to designers and in logs
  int map = 0;         // environment index (the story scene's `maps`)
  int weapon = ProfileKeys::CURRENT_WEAPON_INDEX_DEFAULT;  // weapon switcher slot selected at the start
  int index = -1;      // explicit place in the story order; -1: the number in the file name
  float cell = 2.f;    // units per grid cell
  float facing = 0.f;  // player's start yaw, degrees (0 looks along +z, 90 along +x)
  std::vector<std::string> grid;  // rows, first row is the far (+z) edge

  struct Spot {
    char code;
    glm::vec3 position;  // world units, on the floor
  };
  glm::vec3 start{0.f};
  glm::vec3 goal{0.f};
  bool hasGoal = false;  // chapters have one; quick-match levels none
  // 's'/'E'/'A' easy, normal, hard soldiers ('E' of a quick-match level is its `soldier`);
  // 'Z'/'R' zombies, fast zombies (chapters only)
  std::vector<Spot> enemies;
  std::vector<Spot> friends;   // 'F' friendly bots (multiplayer group)
  std::vector<glm::vec3> patrol;  // waypoints '1'..'9' in order
  struct Block {
    glm::vec3 centre, size;
    bool cover;  // low cover rather than a full wall
    bool deck = false;         // a raised floor ('h') or a ramp up to one
    glm::vec3 euler{0.f};      // degrees; ramps are tilted slabs
  };
  std::vector<Block> blocks;
  glm::vec2 extent{0.f};  // grid width and depth in units
  std::vector<glm::vec3> water;  // 'W' cells
  // Loot boxes and pickups: 'L' loot box, '+' medkit, '*' grenade, '$' weapon pickup.
  std::vector<Spot> pickups;
  // Weapon switcher slots the '$' cells offer, in reading order (the last repeats); header
  // line "pickup SLOT [SLOT...]".
  std::vector<int> pickupWeapons;
  // The slot of the n-th '$' cell.
  int PickupWeapon(size_t n) const {
    if (pickupWeapons.empty()) return kDefaultPickupWeapon;
    return pickupWeapons[n < pickupWeapons.size() ? n : pickupWeapons.size() - 1];
  }
  static constexpr int kDefaultPickupWeapon = 14;  // a shotgun: a fair find on any level

  // --- quick-match levels ---
  float timer = 0.f;                    // countdown of the "timerMode" rule set, seconds
  std::string soldier = "soldier";      // NPC template of the 'E' soldiers
  std::vector<Spot> zombies;            // 'z' zombies, 'x' fast zombies (the `zombies` group)
  std::vector<glm::vec3> bombs;         // 'B' bombs, in reading order
  float defuse = 5.f;                   // first defuse time of each bomb, seconds

  // Set pieces from `prop` lines (content/LevelProps.h); cell positions via CellCentre.
  struct Prop {
    std::string kind, style;
    std::vector<float> numbers;
    int line = 0;
  };
  std::vector<Prop> props;
  // World position of a grid cell's centre on the floor (column, row from the top-left).
  glm::vec3 CellCentre(float col, float row) const {
    return glm::vec3((col + 0.5f) * cell - extent.x * 0.5f, 0.f, extent.y * 0.5f - (row + 0.5f) * cell);
  }
  // 'D' cells: doors that open once every enemy posted within `doorRange` cells is down.
  struct Door {
    glm::vec3 centre, size;
  };
  std::vector<Door> doors;
  float doorRange = 5.f;  // cells around a door whose enemies guard it

  // --- team-mode arenas (`kind arena`): no single start or goal, but these ---
  bool arena = false;
  float deckHeight = 1.6f;                    // units: top of 'h' decks and of ramps
  std::vector<glm::vec3> playerPositions;     // 'P' start points, one picked per match
  std::vector<glm::vec3> friendlySpawns;      // 'f' spawn sites of the player's side
  std::vector<glm::vec3> enemySpawns;         // 'e' spawn sites of the enemy side
  std::vector<std::pair<int, glm::vec3>> spots;  // every '1'..'9' cell with its number
  struct Spawner {
    bool forEnemy = false;
    bool hunt = false;       // friendly bots run to the player
    std::vector<int> route;  // spot numbers in patrol order; empty: no route
  };
  std::vector<Spawner> spawners;  // one spawning site per `spawner` line
  std::vector<std::string> friendlyTemplates, enemyTemplates;  // NPC template names
  float spawnDelay = 30.f;  // seconds between two bots of one spawner
  int maxActiveNpcs = 3;    // bots of one side alive at once
  // The position of spot `number` ('1'..'9'), if the grid has it.
  std::optional<glm::vec3> Spot(int number) const;
};

// Parses a map; nullopt with "line N: reason" on a malformed sheet.
std::optional<LevelMap> ParseLevelMap(const std::string& text, std::string* error,
                                      SheetKind kind = SheetKind::Chapter);

// The chapter maps shipped with the game, as embedded at build time (file name order).
const std::vector<std::pair<std::string, std::string>>& StoryMapSources();  // file name, text
// The quick-match level sheets (content/levels/quick), in level order.
const std::vector<std::pair<std::string, std::string>>& QuickMapSources();
// The team-mode arena sheets (content/arenas/), by file name ("TDMMode.map").
const std::vector<std::pair<std::string, std::string>>& ArenaMapSources();

// A story chapter's sheet and the place that orders it: the sheet's `index` if it gives one,
// else the number in its file name ("chapter10" after "chapter9"); -1 when it has neither.
struct ChapterSheet {
  std::string file;
  std::string text;
  int place = -1;
};
// Sheets in story order: by place, a sheet without one after all that have one, ties by file
// name. Chapter i of the story is the i-th entry, whatever its place number says, so a gap in
// the numbering leaves no empty chapter.
std::vector<ChapterSheet> OrderStorySheets(const std::vector<std::pair<std::string, std::string>>& sources);
// The shipped sheets in story order (ordered once): the story scene builds one chapter and the
// story screen one button per entry.
const std::vector<ChapterSheet>& StoryChapterSheets();

}  // namespace content
