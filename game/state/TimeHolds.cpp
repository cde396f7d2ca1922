// The game's time holds.
#include "game/state/TimeHolds.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "kit/combat/SlowMotion.h"

namespace TimeHolds {

// Passes named holds to the runtime's TimeScaleOwner service, where a hold must be released under
// the name it was taken with.
void Hold(bk::Runtime& rt, const char* name) { rt.Service<bk::TimeScaleOwner>().Hold(name); }

void Release(bk::Runtime& rt, const char* name) { rt.Service<bk::TimeScaleOwner>().Release(name); }

void FreshScene(bk::Runtime& rt) {
  bk::TimeScaleOwner& owner = rt.Service<bk::TimeScaleOwner>();
  // Only the names listed here are released, so a new hold name has to be added to be cleared too.
  for (const char* name : {PAUSE, LOOT_BOX, REVIVE, RESULT_PANEL}) owner.Release(name);
  if (kit::SlowMotion* slow = rt.FindService<kit::SlowMotion>()) slow->Off();
}

}  // namespace TimeHolds
