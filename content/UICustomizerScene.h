// The layout customizer scene "UICustomizer": a mock-up of the level HUD's touch controls over
// a level backdrop, each one a UIDrag the player moves, sizes and fades, with the size and
// opacity sliders, save, reset and the way back to the main menu.
#pragma once

namespace bk {
class GameObject;
class Runtime;
class Scene;
}  // namespace bk

class UICustomizer;

namespace content {

inline constexpr const char* kUICustomizerScene = "UICustomizer";

void BuildUICustomizer(bk::Runtime& rt, bk::Scene& scene);

}  // namespace content

namespace content {
// The main menu's way in: a navigation-only customizer ("UICustomizer", holding its loading
// cover) under the menu's canvas; the menu's "CONTROLS" card ("OpenUICustomizer") runs its
// LoadScene("UICustomizer").
UICustomizer* BuildUICustomizerEntry(bk::Runtime& rt, bk::GameObject* menuCanvas);
}  // namespace content
