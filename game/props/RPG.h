// A scripted rocket: flies straight along its own forward at `speed` and, when anything
// touches it, sets off its explosive with 100 damage — or, without one, leaves a copy of its
// hit effect (which must carry an explosive) and sets that off. The rocket keeps flying unless
// its explosive going off removes it. Needs a trigger collider on a kinematic Rigidbody.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace kit {
class Explosive;
}

class RPG : public bk::Behaviour {
 public:
  // --- in declared order ---
  float speed = 10.f;                    // units per second
  bk::Handle<kit::Explosive> explosive;  // taken from this object when it carries one
  bk::Prefab hitEffect;                  // created on impact when there is no explosive

  static constexpr float kImpactDamage = 100.f;

  void OnTriggerEnter(bk::Collider& other) override;

 protected:
  void Start() override;
  void Update() override;
};
