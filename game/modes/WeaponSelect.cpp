// Until the weapon switcher lands this only waits a frame, so callers already own a routine.
#include "game/modes/WeaponSelect.h"

bk::Routine SelectWeaponRoutine(kit::WeaponSwitcher& switcher, int slot) {
  (void)switcher;
  (void)slot;
  co_await bk::NextFrame();
}
