// The monkey: seeded random input over whatever screen is up, for as long as asked, through the
// same feed as the window's events (so a recording of it replays). It presses the buttons it
// finds through the event system, drags sticks and pads with several fingers, looks, moves,
// fires, throws, pauses, types, and now and then loads another scene. Any error line in the
// log fails the run, naming the seed that reproduces it.
#pragma once

#include <cstdint>

namespace bk {

class Driver;

int RunMonkey(Driver& driver, double seconds, uint64_t seed);

}  // namespace bk
