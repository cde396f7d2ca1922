// Box-figure animation by turning child pivots: a walk cycle paced by how fast the body
// moves, an aim pose (gun arm raised, support arm across), a crouch behind cover, a zombie's
// reaching arms and overhead strike, a flinch when hit, and a topple for NPCs without a
// ragdoll. Pivots are visual objects only: hit-box colliders never sit under them, so
// animating costs the physics nothing (the crouch moves the torso body as a whole).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace kit {

class NpcAnimator : public bk::Behaviour {
 public:
  bk::Handle<bk::Transform> chest;      // leans back on a flinch
  bk::Handle<bk::Transform> hipL, hipR;  // legs swing about local X
  bk::Handle<bk::Transform> shoulderL, shoulderR;  // arms swing, aim, strike
  // Crouching lowers this body (the torso with its hit boxes) and folds the legs under it.
  bk::Handle<bk::Transform> crouchBody;
  float crouchDrop = 0.6f;  // units the crouching torso sinks

  float strideDegrees = 30.f;   // leg swing each way at a walk
  float cyclesPerUnit = 0.55f;  // full walk cycles per unit walked
  bool reachingArms = false;    // a zombie's arms, held out in front
  float limp = 0.f;             // 0..1: the right leg drags (a shorter swing) and the body sways

  // Set by the brain each frame.
  bool aiming = false;
  bool crouching = false;  // behind low cover

  void Flinch();
  // A melee strike: arms rise for `windup` seconds, then come down.
  void Strike(float windup);
  // No ragdoll: the body tips over backwards and stays down.
  void Fall();

  float walkPhase() const { return phase_; }
  float crouchAmount() const { return crouch_; }  // 0 standing .. 1 fully down
  float flinchAmount() const { return flinch_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void Pose(bk::Handle<bk::Transform>& pivot, const glm::quat& rest, float pitchDegrees, float rollDegrees = 0);

  glm::quat restChest_{1, 0, 0, 0}, restHipL_{1, 0, 0, 0}, restHipR_{1, 0, 0, 0};
  glm::quat restShoulderL_{1, 0, 0, 0}, restShoulderR_{1, 0, 0, 0};
  glm::vec3 restCrouchBody_{0.f}, restHipLPos_{0.f}, restHipRPos_{0.f};
  float crouch_ = 0;  // 0..1
  glm::vec3 lastPos_{0.f};
  bool havePos_ = false;
  float speed_ = 0;        // smoothed ground speed, units/s
  float phase_ = 0;        // radians
  float flinch_ = 0;       // 1 at the hit, decaying to 0
  float strikeTime_ = -1;  // seconds into a strike; -1 when not striking
  float strikeWindup_ = 0.3f;
  float fall_ = -1;        // 0..1 while toppling; -1 standing
  glm::quat fallStart_{1, 0, 0, 0};
};

}  // namespace kit
