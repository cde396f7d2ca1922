// The layout customizer scene "UICustomizer": a mock-up of the level HUD's touch controls over
// a level backdrop, each one a UIDrag the player moves, sizes and fades, with the size and
// opacity sliders, save, reset and the way back to the main menu.
#pragma once

#include <glm/glm.hpp>

namespace bk {
class GameObject;
class Runtime;
class Scene;
}  // namespace bk

namespace content {

inline constexpr const char* kUICustomizerScene = "UICustomizer";

void BuildUICustomizer(bk::Runtime& rt, bk::Scene& scene);

}  // namespace content

namespace content {
// The main menu's way in: a "CONTROLS" button ("OpenUICustomizer") that runs
// UICustomizer.LoadScene("UICustomizer") on a navigation-only customizer ("UICustomizer")
// holding the loading cover. Call it from the menu's builder, under the menu's canvas.
void BuildUICustomizerEntry(bk::Runtime& rt, bk::GameObject* menuCanvas, glm::vec2 pos);
}  // namespace content
