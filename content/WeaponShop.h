// The main menu's weapon shop: the "WeaponManager" object with its panel (hidden until the
// "OpenWeaponManager" button opens it) and the lit preview stand in the menu's 3D world.
#pragma once

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

class WeaponManager;

namespace content {

// Builds the shop under `canvas` and its preview stage in the active scene, and the
// "OpenWeaponManager" card in the menu's `playArea` (a plain button on the canvas when null).
// The shop wakes with the scene, so the catalogue is published on every visit to the menu.
WeaponManager* BuildWeaponShop(bk::Runtime& rt, bk::GameObject* canvas, bk::GameObject* playArea = nullptr);

}  // namespace content
