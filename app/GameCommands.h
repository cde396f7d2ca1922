// Playscript commands that reach into the game layers (added as those layers grow).
#pragma once

namespace bk {
class Driver;
void RegisterGameCommands(Driver& driver);
}  // namespace bk
