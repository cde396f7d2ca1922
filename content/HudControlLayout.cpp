// The touch controls' layout table.
#include "content/HudControlLayout.h"

namespace content {
namespace {

// Anchored at a point of the parent (0,0 bottom-left … 1,1 top-right), pivot in the middle.
bk::Anchors At(float x, float y) { return {glm::vec2(x, y), glm::vec2(x, y), glm::vec2(0.5f)}; }

}  // namespace

const std::vector<HudControlLayout>& HudControlLayouts() {
  // Movement on the left thumb; look and the actions on the right.
  static const std::vector<HudControlLayout> table = {
      {"LookPad", {0, 0}, {0, 0}, {glm::vec2(0.5f, 0), glm::vec2(1, 1), glm::vec2(0.5f)}, ""},
      {"MoveStick", {290, 290}, {360, 360}, At(0, 0), ""},
      {"Fire", {-270, 270}, {250, 250}, At(1, 0), "icon/shoot"},
      {"Aim", {-500, 500}, {130, 130}, At(1, 0), "icon/scope"},
      {"Jump", {-90, 480}, {140, 140}, At(1, 0), "icon/jump"},
      {"Crouch", {-75, 95}, {110, 110}, At(1, 0), "icon/crouch"},
      {"Reload", {-500, 120}, {120, 120}, At(1, 0), "icon/reload"},
      {"Grenade", {-540, 320}, {130, 130}, At(1, 0), "icon/grenade"},
      {"SwitchWeapon", {-300, 500}, {130, 130}, At(1, 0), "icon/bullet"},
      {"HealPlayer", {580, 120}, {120, 120}, At(0, 0), "icon/health"},
      {"PauseButtonClick", {-85, -85}, {110, 110}, At(1, 1), "icon/pause"},
      {"autoShootButton", {-250, -85}, {170, 96}, At(1, 1), ""},
  };
  return table;
}

const HudControlLayout& HudControl(std::string_view name) {
  for (const HudControlLayout& c : HudControlLayouts())
    if (name == c.name) return c;
  return HudControlLayouts().front();
}

}  // namespace content
