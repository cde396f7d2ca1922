// Playscript commands that look at what a player sees and what a test needs to arrange: the
// colour, fill and opacity things are drawn with, the camera's field of view, the pointer, an
// object's components, an NPC's destination, scene settings changed for a test, and an ad
// network's "reward earned" report on its own.
#pragma once

namespace bk {

class Driver;

// Adds `expect-color`, `expect-fill`, `expect-alpha`, `expect-fov`, `expect-pointer`,
// `expect-component`, `expect-destination`, `set-field`, `invoke` and `ad-earned`.
void RegisterInspectCommands(Driver& driver);

}  // namespace bk
