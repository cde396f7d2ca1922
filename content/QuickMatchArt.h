// Generated pictures of the twelve quick-match combinations, for the rule-set buttons: the
// backdrop tells arcade (daylight, soldiers) from zombies (green night, shamblers), one figure
// or a squad tells single from multiplayer, and the badge — crosshair, clock or bomb — the rule set.
#pragma once

#include "engine/ui/Sprite.h"

namespace bk {
class Runtime;
}

namespace content {

enum class QuickRule { Normal = 0, Timer = 1, Bomb = 2 };

// Drawn once per runtime and cached in its sprite library ("quick/<scenario>/<mode>/<rule>").
bk::SpriteId QuickMatchPicture(bk::Runtime& rt, bool zombies, bool multiplayer, QuickRule rule);

}  // namespace content
