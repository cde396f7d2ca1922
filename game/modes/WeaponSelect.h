// The one place the game asks the kit's weapon switcher for its select-weapon routine, so
// managers can own the routine they start.
#pragma once

#include "engine/core/Routine.h"

namespace kit {
class WeaponSwitcher;
}

// Lowers the current weapon, switches to `slot` and raises it (no off-hand throw).
bk::Routine SelectWeaponRoutine(kit::WeaponSwitcher& switcher, int slot);
