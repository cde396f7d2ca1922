// The game's own names for holding the time scale at 0 (bk::TimeScaleOwner), and the release
// of them all when a new screen or level starts.
#pragma once

namespace bk {
class Runtime;
}

namespace TimeHolds {

inline constexpr const char* PAUSE = "pause";               // the pause panel, StopTime
inline constexpr const char* LOOT_BOX = "loot box";         // the loot box's weapon choice
inline constexpr const char* REVIVE = "revive";             // the revive offer
inline constexpr const char* RESULT_PANEL = "result panel"; // the win or lose panel

void Hold(bk::Runtime& rt, const char* name);
void Release(bk::Runtime& rt, const char* name);
// A level HUD, the main menu, the story screen and the layout customizer start with time
// running: nothing the scene before held stays, nor its slow motion. (A full-screen ad still
// showing keeps its own hold.)
void FreshScene(bk::Runtime& rt);

}  // namespace TimeHolds
