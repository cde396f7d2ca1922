// Fuzz target: the level-sheet parser, as a chapter and as a quick-match level. A sheet it
// accepts must describe a level that can be built: blocks inside the grid's extent, and for a
// quick-match level a countdown and defuse time the clock can show.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (auto kind : {content::SheetKind::Chapter, content::SheetKind::QuickMatch}) {
    std::string error;
    const auto map = content::ParseLevelMap(text, &error, kind);
    if (!map) {
      if (error.empty()) std::abort();  // a refusal must say why
      continue;
    }
    for (const auto& block : map->blocks)
      if (!std::isfinite(block.centre.x) || std::fabs(block.centre.x) > map->extent.x) std::abort();
    if (kind == content::SheetKind::QuickMatch &&
        (!(map->timer > 0 && map->timer <= 3600) || !(map->defuse >= 0 && map->defuse <= 3600) || map->bombs.empty()))
      std::abort();
  }
  return 0;
}
