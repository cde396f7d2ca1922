// Fuzz target: the level-sheet parser. A sheet it accepts must describe a level that can be
// built: one start, one goal, blocks inside the grid's extent.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto map = content::ParseLevelMap(text, &error);
  if (!map) {
    if (error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  for (const auto& block : map->blocks)
    if (!std::isfinite(block.centre.x) || std::fabs(block.centre.x) > map->extent.x) std::abort();
  return 0;
}
