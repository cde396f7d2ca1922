// One stop of a patrol route: how long a patrolling NPC stands there looking around.
#pragma once

#include "engine/scene/Component.h"

namespace kit {

class Waypoint : public bk::Component {
 public:
  float waitSeconds = 0.f;  // seconds of game time spent at this stop (0: walk straight on)
};

}  // namespace kit
