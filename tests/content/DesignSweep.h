// How many levels the level design tests sweep: all of them, except in the sanitizer build,
// which checks the first only. These tests check the level sheets, which no sanitizer reads
// differently, and every level runs the same code (tests/CMakeLists.txt).
#pragma once

#include <cstddef>

inline int LevelsToCheck(size_t levels) {
#ifdef BK_DESIGN_FIRST_LEVEL_ONLY
  return levels ? 1 : 0;
#else
  return static_cast<int>(levels);
#endif
}
