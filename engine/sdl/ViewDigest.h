// A digest of everything the window draws: which objects are active and where, which
// components are on, each UI graphic's colour, tint, text, sprite and fill. The game loop
// draws a frame only when it changed (or input arrived), so an idle menu leaves the CPU and
// the GPU asleep between its rare changes.
#pragma once

#include <cstdint>

namespace bk {
class Runtime;
}

namespace bk::sdl {

uint64_t ViewDigest(Runtime& runtime);

}  // namespace bk::sdl
