// The main menu as a hub: the play area that other screens add their buttons to, and the
// builders of the menu's bars and panels (MenuPanels.cpp).
//
// Adding a screen to the menu: build its panel (or give the scene to load), then call
// AddPlayAreaButton with the button's name (DESIGN naming: `Open` + the screen's controller,
// e.g. "OpenQuickMatchlevels") and what the click does. Cards are laid out in rows of three,
// centred, in the order they were added, so a new one never needs a redesign.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Palette.h"

namespace bk {
class Runtime;
class GameObject;
class Button;
}  // namespace bk

class MenuManager;

namespace content {

// The store page the share text ends with and the rate button opens.
inline constexpr const char* kStorePageLink = "https://play.google.com/store/apps/details?id=com.brakkenfall.fps";

struct PlayAreaEntry {
  std::string name;       // object name of the button
  std::string label;      // the big word on the card: a dozen characters at most
  std::string caption;    // one short line under it: about 28 characters at most
  std::string icon = "icon/play";  // a standard sprite name
  glm::vec4 colour = palette::kEmber;
};

// Adds one card to the play area (the `playArea` object under `MenuManager`) and lays every
// card out again. Returns the new button.
bk::Button* AddPlayAreaButton(bk::Runtime& rt, bk::GameObject& playArea, const PlayAreaEntry& entry,
                              std::function<void()> onClick);

// The menu's fixed parts, all under the MenuManager object `root`: the top bar (avatar,
// name, balances, settings), the side rail (daily rewards, rewards, share, rate, quit), the
// panels and the loading cover. Returns the (empty) play area.
bk::GameObject* BuildMenuHub(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu);

// The pictures the menu shows, one drawing per item (each a millisecond or two): a screen
// with time to spare (the splash) runs them ahead so the menu's first visit draws nothing.
std::vector<std::function<void()>> MenuArtTasks(bk::Runtime& rt);

}  // namespace content
