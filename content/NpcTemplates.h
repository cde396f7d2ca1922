// The NPC templates: soldiers (three skills), zombies and the two sides' team bots, each a box
// figure on a character capsule with hit boxes, two ragdoll bodies, a brain, simple animation,
// a minimap marker and — where it carries one — a gun. One table row per template
// (NpcTemplates.cpp) says how it fights and looks.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"

namespace content {

inline constexpr const char* kSoldier = "soldier";
inline constexpr const char* kSoldierEasy = "soldierEasy";
inline constexpr const char* kSoldierHard = "soldierHard";
inline constexpr const char* kZombie = "zombie";
inline constexpr const char* kZombieFast = "zombieFast";
inline constexpr const char* kBotFriendly = "botFriendly";
inline constexpr const char* kBotEnemy = "botEnemy";
// The team arena's mix of skills on both sides.
inline constexpr const char* kBotFriendlyEasy = "botFriendlyEasy";
inline constexpr const char* kBotFriendlyHard = "botFriendlyHard";
inline constexpr const char* kBotEnemyEasy = "botEnemyEasy";
inline constexpr const char* kBotEnemyHard = "botEnemyHard";

// The template of that name; an empty prefab for an unknown name.
bk::Prefab NpcTemplate(const std::string& name);
std::vector<std::string> NpcTemplateNames();

// Crosshair and marker colour of a faction (0 none, 1 friendly, 2 enemy, 3 second enemy).
glm::vec4 FactionColour(int faction);

}  // namespace content
