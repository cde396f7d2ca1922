// Playscript commands for the main menu's outside world: the share sheet, opened links, the
// sound volume, and the daily-reward calendar's clock.
#pragma once

namespace bk {
class Driver;
void RegisterMenuCommands(Driver& driver);
}  // namespace bk
