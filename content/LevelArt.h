// Generated pictures of the story levels (one per chapter), used on the level buttons.
#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

namespace bk {
class Runtime;
}

namespace content {
// The level pictures, one per story chapter sheet, drawn once per runtime and cached in its
// sprite library; their number is the story screen's number of level buttons.
std::vector<bk::SpriteId> StoryLevelPictures(bk::Runtime& rt);
}  // namespace content
