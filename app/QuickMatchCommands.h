// Playscript commands for checking what the quick-match screens and levels show and sound.
#pragma once

namespace bk {
class Driver;
void RegisterQuickMatchCommands(Driver& driver);
}  // namespace bk
