// The front end's gamepad navigator.
#include "game/frontend/MenuPadNavigation.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/Selectable.h"

// Puts one navigator over a canvas: a name starting with "Close" marks a back button, and null
// focus entries are skipped, so callers may pass widgets they lack.
bool IsCloseButton(const bk::GameObject& o) { return o.name.rfind("Close", 0) == 0; }

bk::PadNavigator* AddMenuPadNavigator(bk::GameObject& canvas, const std::vector<bk::Selectable*>& firstFocus) {
  auto* nav = canvas.AddComponent<bk::PadNavigator>();
  nav->root = &canvas;
  nav->isBack = IsCloseButton;
  for (bk::Selectable* s : firstFocus)
    if (s) nav->preferred.emplace_back(s);
  return nav;
}
