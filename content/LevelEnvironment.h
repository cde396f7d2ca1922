// The environments levels are played in (sky, fog, sun, far scenery and the tints of walls,
// cover and floor), shared by the story and quick-match scenes, and the navmesh bake of the
// level being played.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace content {

struct EnvironmentLook {
  const char* name;
  glm::vec3 ambient, fog, sun;
  glm::vec3 sunAngles;  // degrees
  glm::vec4 wall, cover, floor, far;
};

// 0 desert outpost, 1 town at dusk, 2 industrial yard, 3 frozen pass.
inline constexpr int kEnvironmentCount = 4;
const EnvironmentLook& Environment(int index);  // index outside the table: environment 0

// The environment's root `mapN`: render settings, the sun and a ring of far scenery.
bk::GameObject* BuildEnvironment(bk::Runtime& rt, int index);

// Bakes the navmesh of whichever child of `level` is active once every object exists, before
// the NPCs' first frame, so they path over the level the player is actually in. Create it
// before the levels so its Start runs first.
class LevelNavigation : public bk::Behaviour {
 public:
  bk::Handle<bk::GameObject> level;

 protected:
  void Start() override;
};

}  // namespace content
