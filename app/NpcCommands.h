// Playscript commands for NPCs: kill one as the player would, check who is alive, spawn one in
// a test scene.
#pragma once

namespace bk {
class Driver;
void RegisterNpcCommands(Driver& driver);
}  // namespace bk
