// The demo autopilot: plays the game from the splash on, narrating each step.
#pragma once

namespace bk {
class Driver;
// Returns the process exit code (0 when every step went as expected).
int RunDemo(Driver& driver);
}  // namespace bk
