// The game's own icons (coins, grenades, skulls, bombs): white drawings to tint, added to a
// runtime as sprite recipes, so they are drawn on first use and found by name like the
// engine's standard set.
#pragma once

namespace bk {
class Runtime;
}

namespace content::icons {
inline constexpr char kCoin[] = "icon/coin";
inline constexpr char kGrenade[] = "icon/grenade";
inline constexpr char kSkull[] = "icon/skull";
inline constexpr char kBomb[] = "icon/bomb";
}  // namespace content::icons

namespace content {
// Adds the recipes (no drawing yet; cheap to call again).
void AddGameIcons(bk::Runtime& rt);
}  // namespace content
