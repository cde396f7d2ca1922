// The HUD of a level scene: a canvas holding the `UiManager` object and, under it, every
// read-out, panel and on-screen control of a level, wired to the HUD's operations and to the
// player's input. Laid out for the 1920x1080 reference screen.
#pragma once

#include <cstdint>

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

namespace kit {
class PlayerController;
}

class UiManager;

namespace content {

struct HudOptions {
  // Win reward rolls, inclusive ranges (scene settings).
  int32_t minCoinsValue = 100;
  int32_t maxCoinsValue = 300;
  int32_t minGemsValue = 1;
  int32_t maxGemsValue = 5;
  int32_t headShotRewardAMT = 250;  // coins per head shot
  // The first-person weapon view hidden at game over; null: the player's weapon switcher.
  bk::GameObject* weaponsObject = nullptr;
  int sortingOrder = 10;  // above the crosshair and other level canvases
};

// Builds the HUD canvas ("HudCanvas") in the active scene. `player` may be null (a HUD
// without a player: medkits, revive heals and weapon changes then do nothing). Call it from a
// scene builder, or anywhere: it opens its own build scope, so the HUD wakes complete.
UiManager* BuildHud(bk::Runtime& rt, kit::PlayerController* player, const HudOptions& options = {});

}  // namespace content
