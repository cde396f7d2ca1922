// A body of water: put it on an object with a trigger BoxCollider; the top face of that box is
// the surface. The player swims inside it and, with the eyes below the surface, runs out of
// breath and drowns.
#pragma once

#include "engine/scene/Component.h"

namespace kit {

class WaterVolume : public bk::Component {
 public:
  // World height of the surface (the top of the object's box collider; the object's own
  // height when it has none).
  float SurfaceY() const;
};

}  // namespace kit
