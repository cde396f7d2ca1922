// A trigger volume at the foot of a climbable edge: whatever enters it enables the edge's own
// box collider (`triggerToActivate`), which then stays enabled.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class BoxCollider;
}

class EdgeClimbTriggerActivate : public bk::Behaviour {
 public:
  bk::Handle<bk::BoxCollider> triggerToActivate;

  void OnTriggerEnter(bk::Collider& other) override;
};
