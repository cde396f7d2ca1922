// Playscript commands for the weapon shop's preview and the weapons the player carries.
#pragma once

namespace bk {
class Driver;
void RegisterShopCommands(Driver& driver);
}  // namespace bk
