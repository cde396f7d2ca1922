// Playscript commands for blasts and where things are: set off a blast as a barrel or a grenade
// would, check an object's position along one axis.
#pragma once

namespace bk {
class Driver;
void RegisterCombatCommands(Driver& driver);
}  // namespace bk
