// The HUD's bomb-defusal part: the defuse panel (a draining ring and the seconds left), the
// "defused" message and the two clips. Built hidden under the HUD's root.
#pragma once

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

class UiManager;

namespace content {
void BuildHudBombPanels(bk::Runtime& rt, bk::GameObject* root, UiManager* hud);
}  // namespace content
