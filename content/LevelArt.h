// Generated pictures of the story levels (one per chapter), used on the level buttons.
#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

namespace bk {
class Runtime;
}

namespace content {
inline constexpr int kStoryLevelCount = 8;
// The level pictures, drawn once per runtime and cached in its sprite library.
std::vector<bk::SpriteId> StoryLevelPictures(bk::Runtime& rt);
}  // namespace content
