// The gamepad on the front-end screens: one navigator over a screen's canvas, so the d-pad
// and A reach every button, toggle and slider on top, and B presses the back or close button
// of whatever screen or panel is open (every one has a "Close…" button, by the naming rule).
#pragma once

#include <vector>

namespace bk {
class GameObject;
class PadNavigator;
class Selectable;
}  // namespace bk

// The buttons B presses: "CloseSettings", "CloseStoryModeLevels", "CloseLootBox", …
bool IsCloseButton(const bk::GameObject& o);

// Puts a navigator on the canvas over all of it. `firstFocus`: where the focus starts when the
// screen shows (the first of them on top), else the top row's leftmost widget.
bk::PadNavigator* AddMenuPadNavigator(bk::GameObject& canvas, const std::vector<bk::Selectable*>& firstFocus = {});
