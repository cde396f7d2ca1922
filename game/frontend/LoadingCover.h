// A screen's loading cover and the scene load it announces. The cover goes up, then the load
// starts; a load the runtime refuses (a scene that is not part of the build) takes the cover
// down again with a log line saying why, so the player is never left under a cover that no
// scene swap will ever remove.
#pragma once

#include <string>

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

// True when the load was accepted. `cover` may be null (nothing to show or hide).
bool LoadBehindCover(bk::Runtime& rt, bk::GameObject* cover, const std::string& scene);
