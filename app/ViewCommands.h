// Playscript commands that set up a view to look at: turn an object on or off, and face an
// object (from a chosen distance).
#pragma once

namespace bk {

class Driver;

// Adds `set-active PATH true|false` and `player-face PATH [DISTANCE]`.
void RegisterViewCommands(Driver& driver);

}  // namespace bk
