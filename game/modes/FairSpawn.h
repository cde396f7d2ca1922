// Where a team match puts the player when it comes in: a place no hostile has in sight, so it
// does not start under fire, and a moment in which it cannot be hurt. The arena's manager asks
// for the player's start; the rest of its choice stays its own.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace bk {
class GameObject;
class Runtime;
class Transform;
}  // namespace bk

namespace fairspawn {

// Of `candidates` (feet positions), `preferred` when no eye of `hostileEyes` sees it; else
// another one no hostile sees, the farthest from its nearest hostile; when every one is seen,
// the one farthest from its nearest hostile. Sight is a clear line to the chest (1.2 units up)
// past walls and cover. An empty list of candidates gives `preferred`.
size_t Pick(bk::Runtime& rt, const std::vector<glm::vec3>& candidates, const std::vector<glm::vec3>& hostileEyes,
            size_t preferred);

// The eyes hostile to `faction` (1 the player's side, 2 and above the enemies'): live NPCs of
// the other side and, for the enemies, the live player.
std::vector<glm::vec3> HostileEyes(bk::Runtime& rt, int faction);

inline constexpr double kProtectSeconds = 2.0;  // game time a player who comes in cannot be hurt

}  // namespace fairspawn

// The player's start in the arena: `chosen` unless a hostile — or one of the enemy spawn sites
// under `enemySpawners`, where bots come in on the first frame — sees it.
bk::Handle<bk::Transform> FairPlayerStart(bk::Runtime& rt, const std::vector<bk::Handle<bk::Transform>>& starts,
                                          bk::Transform* chosen, bk::GameObject* enemySpawners);
// The player cannot be hurt for the next `fairspawn::kProtectSeconds` (the HUD shows it).
void ProtectPlayer(bk::Runtime& rt);
