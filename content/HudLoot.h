// The level HUD's loot-box choice panel, weapon pick-up button and drop templates.
#pragma once

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

class UiManager;

namespace content {

// Builds them under the HUD's object `root` and wires them to `hud`.
void BuildLootHud(bk::Runtime& rt, bk::GameObject* root, UiManager* hud);

}  // namespace content
