// The game's rules on the player's side of the combat kit: the look start (facing from the
// mode manager, sensitivity from the profile, touch cursor hidden), the health read-out to
// the HUD, the player's death to the HUD, the starting weapon from the profile, and grenades
// as a counted resource in the profile. Level scenes install them when they are built.
#pragma once

namespace bk {
class Runtime;
}

// Fills the runtime's kit hook points for the player (replacing what was there).
void InstallPlayerHooks(bk::Runtime& rt);
