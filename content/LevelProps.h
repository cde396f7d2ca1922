// The set pieces a level sheet places with its prop lines (docs/levels.md): helicopters that
// fly a route and stop at a stopper, spinners (fans, radar dishes, signs), rocket launchers,
// light shafts in a building that vanish as the player walks in, and climbable ledges armed by
// an edge-climb trigger. Also the spinners of the environments and the menu's backdrop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

namespace content {

struct LevelMap;
struct BuiltLevel;

// One prop line of a sheet, as written: the kind and its numbers (grid cells are column and
// row counted from 0 at the sheet's top-left).
struct PropLine {
  std::string kind;  // heli, spinner, launcher, godrays, ledge
  std::string style;  // spinner: fan, radar or sign
  std::vector<float> numbers;
  int line = 0;
};

// Parses the value of a `prop` header line; false with a reason for a malformed one.
bool ParsePropLine(const std::string& value, int line, PropLine* out, std::string* error);
// Checks the props against the parsed grid (cells inside it); false with "line N: reason".
bool CheckProps(const LevelMap& map, std::string* error);

// Builds a chapter's props under `level.root/props`.
void BuildLevelProps(bk::Runtime& rt, const LevelMap& map, const BuiltLevel& level);

// A radar mast and a turning sign among an environment's far scenery (index 0..2).
void AddEnvironmentSpinners(bk::Runtime& rt, bk::GameObject* environment, int index);

// A rocket's look under `root` (its forward is the flight's): the body, its flame and a short
// smoke trail behind.
void AddRocketModel(bk::Runtime& rt, bk::GameObject& root);

// The main menu's backdrop: a camera looking at a turning radar dish and a fan.
void BuildMenuBackdrop(bk::Runtime& rt);

}  // namespace content
