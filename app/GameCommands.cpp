// Game-level playscript commands. The foundation needs none beyond the built-ins yet; the
// combat kit, ads and HUD register theirs here.
#include "app/GameCommands.h"

#include "app/Driver.h"

namespace bk {
void RegisterGameCommands(Driver& /*driver*/) {}
}  // namespace bk
