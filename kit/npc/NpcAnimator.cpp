// The walk cycle, poses and one-off moves of the box figures.
#include "kit/npc/NpcAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace kit {
namespace {
constexpr float kFlinchSeconds = 0.25f;
constexpr float kFlinchDegrees = 20.f;
constexpr float kStrikeSeconds = 0.18f;  // the downward blow after the windup
constexpr float kFallSeconds = 0.6f;
constexpr float kCrouchPerSecond = 4.f;  // of the 0..1 crouch

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Records the pose the pivots were set up with. Update builds its crouch offsets and limb angles
// from these values instead of from last frame's result, so nothing drifts.
void NpcAnimator::Awake() {
  if (chest) restChest_ = chest->localRotation;
  if (hipL) restHipL_ = hipL->localRotation;
  if (hipR) restHipR_ = hipR->localRotation;
  if (shoulderL) restShoulderL_ = shoulderL->localRotation;
  if (shoulderR) restShoulderR_ = shoulderR->localRotation;
  if (crouchBody) restCrouchBody_ = crouchBody->localPosition;
  if (hipL) restHipLPos_ = hipL->localPosition;
  if (hipR) restHipRPos_ = hipR->localPosition;
}

// Sets an absolute rotation: rest first, then pitch about the pivot's X, then roll about the
// already pitched Z. An empty pivot is skipped, so a figure may lack parts.
void NpcAnimator::Pose(bk::Handle<bk::Transform>& pivot, const glm::quat& rest, float pitch, float roll) {
  if (!pivot) return;
  pivot->localRotation = rest * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

void NpcAnimator::Flinch() { flinch_ = 1.f; }

void NpcAnimator::Strike(float windup) {
  // The floor keeps the division by strikeWindup_ in Update away from zero. Calling again during a
  // strike restarts it.
  strikeWindup_ = std::max(windup, 0.05f);
  strikeTime_ = 0.f;
}

void NpcAnimator::Fall() {
  // A repeated call must not capture a half-toppled rotation as the new start.
  if (fall_ >= 0.f) return;
  fall_ = 0.f;
  fallStart_ = transform().localRotation;
}

void NpcAnimator::Update() {
  const float dt = runtime().time.deltaTime;
  // The speed below divides by dt, so a frame without game time leaves the pose as it is.
  if (dt <= 0.f) return;

  if (fall_ >= 0.f) {
    fall_ = std::min(fall_ + dt / kFallSeconds, 1.f);
    // Quick at first, slowing towards the floor: halfway through, ease is 0.75 and the body is at
    // -66 degrees. The return keeps later walking, strikes and flinches from showing.
    const float ease = 1.f - (1.f - fall_) * (1.f - fall_);
    transform().localRotation = fallStart_ * glm::angleAxis(glm::radians(-88.f * ease), glm::vec3(1, 0, 0));
    return;
  }

  // Ground speed from how far the body went (whatever moved it: agent, strafe, push).
  const glm::vec3 pos = transform().position();
  if (havePos_) {
    const glm::vec3 d = pos - lastPos_;
    const float v = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    // The cap limits the spike from a teleport. Min with 1 stops a long frame from overshooting;
    // at dt 0.02 the speed closes a fifth of the gap.
    speed_ = Lerp(speed_, std::min(v, 12.f), std::min(1.f, dt * 10.f));
  }
  lastPos_ = pos;
  havePos_ = true;

  // Down behind cover, or up again, in about a quarter of a second.
  const float want = crouching ? 1.f : 0.f;
  crouch_ += std::clamp(want - crouch_, -dt * kCrouchPerSecond, dt * kCrouchPerSecond);
  const glm::vec3 drop(0.f, -crouchDrop * crouch_, 0.f);
  if (crouchBody) crouchBody->localPosition = restCrouchBody_ + drop;
  if (hipL) hipL->localPosition = restHipLPos_ + drop;
  if (hipR) hipR->localPosition = restHipRPos_ + drop;

  // Phase follows distance, so feet keep pace with the ground: 2 units/s at 0.55 cycles per unit
  // gives 1.1 cycles a second.
  phase_ = std::fmod(phase_ + speed_ * dt * cyclesPerUnit * glm::two_pi<float>(), glm::two_pi<float>());
  // At 2 units/s the legs swing the full strideDegrees; the cap is reached at 3.2. Standing still
  // gives 0, which brings the limbs to rest at whatever phase the walk stopped.
  const float gait = std::min(speed_ / 2.f, 1.6f);  // runs swing wider than walks
  const float swing = std::sin(phase_) * strideDegrees * gait;
  const float kneel = -75.f * crouch_;
  Pose(hipL, restHipL_, swing * (1.f - crouch_) + kneel);
  Pose(hipR, restHipR_, -swing * (1.f - limp * 0.7f) * (1.f - crouch_) + kneel * 0.8f);

  float armL = -swing * 0.6f, armR = swing * 0.6f;
  float rollL = 0.f, rollR = 0.f;
  if (reachingArms) {
    armL = -80.f + swing * 0.15f;
    armR = -80.f - swing * 0.15f;
  } else if (aiming) {
    armR = -85.f;  // gun arm level
    armL = -70.f;  // support arm
    rollL = -25.f;
  }
  // A strike overrides the pitch chosen above for both arms; the roll stays.
  if (strikeTime_ >= 0.f) {
    strikeTime_ += dt;
    float lift;
    if (strikeTime_ < strikeWindup_) {
      lift = Lerp(armL, -165.f, strikeTime_ / strikeWindup_);
    } else {
      const float t = std::min((strikeTime_ - strikeWindup_) / kStrikeSeconds, 1.f);
      lift = Lerp(-165.f, -35.f, t);
      if (t >= 1.f) strikeTime_ = -1.f;
    }
    armL = armR = lift;
  }
  Pose(shoulderL, restShoulderL_, armL, rollL);
  Pose(shoulderR, restShoulderR_, armR, rollR);

  // Squared below, so the lean fades fast: at half flinch the chest is back 5 degrees, not 10.
  flinch_ = std::max(0.f, flinch_ - dt / kFlinchSeconds);
  const float sway = limp * 8.f * std::sin(phase_) * std::min(speed_, 1.f);  // a dragging gait rolls the body
  Pose(chest, restChest_, -kFlinchDegrees * flinch_ * flinch_ + (aiming ? 4.f : 0.f), sway);
}

}  // namespace kit
