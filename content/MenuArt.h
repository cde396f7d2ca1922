// Generated pictures of the main menu: the avatar catalogue, the gem, and coloured reward
// pictures. Drawn once per runtime and cached in its sprite library by name.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace bk {
class Runtime;
}

namespace content {

inline constexpr int kAvatarCount = 16;

// The avatars, index = avatar id: soldiers' heads with varied headgear, skin and backdrop.
std::vector<bk::SpriteId> AvatarPictures(bk::Runtime& rt);
bk::SpriteId AvatarPicture(bk::Runtime& rt, int index);
// A cut gem, white (tint it with the Image colour).
bk::SpriteId GemIcon(bk::Runtime& rt);
// A standard icon (or the gem, "icon/gem") in a colour of its own, on a soft disc: the
// reward pictures of the calendar and the rewards panel.
bk::SpriteId RewardPicture(bk::Runtime& rt, const std::string& icon, glm::vec4 colour);

}  // namespace content
