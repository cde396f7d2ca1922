// The NPC test scene "NpcArena": a walled floor with cover and a navmesh; a soldier squad on a
// waypoint patrol, zombies, two bot teams kept topped up by spawners, and the player.
// Object names: docs/scenes.md.
#pragma once

#include "engine/nav/NavBuildInput.h"

namespace bk {
class Runtime;
class Scene;
}  // namespace bk

namespace content {

inline constexpr const char* kNpcArenaScene = "NpcArena";

void BuildNpcArena(bk::Runtime& rt, bk::Scene& scene);
// The arena's navmesh grid: coarser than the default (it is wide open), so it bakes in half
// the time.
bk::NavBakeSettings NpcArenaNavSettings();

}  // namespace content
