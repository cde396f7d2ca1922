// Where the level HUD's touch controls sit on the 1920x1080 reference screen: name, anchors,
// pivot, anchored position, size and icon. The level HUD and the layout customizer's mock-up
// are both built from this table, so a layout saved in one (anchored positions, size factors)
// means the same in the other.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiBuild.h"

namespace content {

struct HudControlLayout {
  const char* name;  // object name, the stem of the control's layout keys
  glm::vec2 pos;     // anchored position, canvas units
  glm::vec2 size;    // size delta, canvas units
  bk::Anchors anchors;
  const char* icon;  // sprite of the icon drawn on it, empty for none
};

// Every touch control, in the HUD's draw order (the look pad first, under everything).
const std::vector<HudControlLayout>& HudControlLayouts();
// The entry named `name`; a name not in the table is a programming error (the first entry).
const HudControlLayout& HudControl(std::string_view name);

}  // namespace content
