// Playscript commands that play as a person at the device would: fingers on the touch screen,
// keys and the mouse, all through the same input path as the window's events.
#pragma once

namespace bk {
class Driver;
void RegisterInputCommands(Driver& driver);
}  // namespace bk
