// The game's rules at the combat kit's NPC hook points: NPC start, the NPC death handler,
// the limp body, the head shot and the attack gate. Installed when a level scene is built.
#pragma once

namespace bk {
class Runtime;
}

// Fills the kit's NPC hooks of this runtime with the game's steps.
void InstallNpcHooks(bk::Runtime& rt);
