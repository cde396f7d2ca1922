// The team-mode arena "TDMMode", built from its sheet (content/arenas/TDMMode.map): the
// yard's geometry and navmesh, its own light, fog and far scenery, each side's spawners with
// their spawn sites and routes, the player's start points, the player, the HUD and the
// TDMManager. Object names: docs/scenes.md.
#pragma once

#include "engine/nav/NavBuildInput.h"

namespace bk {
class Runtime;
class Scene;
}  // namespace bk

namespace content {

inline constexpr const char* kTDMScene = "TDMMode";

void BuildTDMMode(bk::Runtime& rt, bk::Scene& scene);
// The arena's navmesh grid: coarser than a chapter's (the yard is wide open), so the bigger
// floor still bakes quickly.
bk::NavBakeSettings TDMModeNavSettings();

}  // namespace content
