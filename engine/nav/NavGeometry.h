// Gathers the static collision geometry under a level root as navmesh triangles.
#pragma once

#include "engine/nav/NavBuildInput.h"

namespace bk {

class GameObject;

class NavGeometry {
 public:
  // Adds the enabled, non-trigger colliders under `root` (itself included) that no Rigidbody
  // moves. Reads the component flags, not the physics world, so it works while a scene is
  // still being built. Returns the number of colliders added.
  static int CollectStatic(GameObject& root, NavBuildInput& out);
};

}  // namespace bk
