// The HUD test scene "HudRange": a walled yard with crates, the player at the south end and a
// goal at the north end, with the level HUD and its touch controls and the game's kit hooks.
// For trying the HUD by hand and for tests: it has no NPCs of its own (a test spawns what it
// needs), so nothing happens that a test does not cause.
#pragma once

namespace bk {
class Runtime;
class Scene;
}  // namespace bk

namespace content {

inline constexpr const char* kHudRangeScene = "HudRange";

void BuildHudRange(bk::Runtime& rt, bk::Scene& scene);

}  // namespace content
