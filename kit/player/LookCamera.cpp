// Look camera: start facing, input, recoil, and the kit's own turns.
#include "kit/player/LookCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Hooks.h"
#include "kit/KitMath.h"
#include "kit/player/PlayerInput.h"

namespace kit {

// Holds the view as plain yaw, pitch, kick and roll numbers, which Apply turns into rotations.
// Start passes its facing through SetLook; after that Update changes the numbers each frame, from
// a running turn or else from the player's look input, then settles the kick, steps the roll and
// calls Apply. AddRecoil, TurnTo and Tilt just store values, which show at the next Update.
void LookCamera::Awake() {
  if (!input)
    if (bk::GameObject* p = gameObject().parent()) input = p->GetComponent<PlayerInput>();
}

glm::quat LookCamera::DefaultStartRotation() const {
  const bk::Transform* p = transform().parent();
  const glm::vec2 yp = math::YawPitchOf(p ? p->rotation() : transform().rotation());
  return math::FromYawPitch(yp.x, yp.y);
}

void LookCamera::Start() {
  Hooks& hooks = runtime().Service<Hooks>();
  if (hooks.lookStart) {
    hooks.lookStart(*this);
  } else {
    startRotation = DefaultStartRotation();
    workingSensitivity = sensitivity;
  }
  const glm::vec2 yp = math::YawPitchOf(startRotation);
  SetLook(yp.x, yp.y);
}

void LookCamera::SetLook(float yawDegrees, float pitchDegrees) {
  // A NaN would survive the clamp and stay in yaw_ or pitch_ for later frames to build on.
  if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) {
    runtime().log().Warning("look at a non-finite yaw or pitch ignored");
    return;
  }
  turning_ = false;
  yaw_ = yawDegrees;
  pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
  Apply();
}

void LookCamera::TurnTo(float yawDegrees, float pitchDegrees, float seconds) {
  // Written as a negation so that a NaN duration also jumps at once, which keeps turnTime_ above
  // zero for the division in Update.
  if (!(seconds > 0.f)) {
    SetLook(yawDegrees, pitchDegrees);
    return;
  }
  turning_ = true;
  turnFromYaw_ = yaw_;
  turnFromPitch_ = pitch_;
  // The short way round.
  float delta = std::fmod(yawDegrees - yaw_, 360.f);
  // From 350 to 10 degrees, delta is -340 and becomes 20, so the turn ends at 370 and Update wraps
  // that to 10.
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  turnToYaw_ = yaw_ + delta;
  turnToPitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
  turnTime_ = seconds;
  turnAge_ = 0;
}

void LookCamera::AddRecoil(float pitchUp, float yawDegrees) {
  if (!std::isfinite(pitchUp) || !std::isfinite(yawDegrees)) return;
  // The kick is kept apart from pitch_ and fades, while the sideways part goes straight into yaw_
  // and stays.
  kick_ = std::clamp(kick_ + pitchUp, 0.f, 25.f);
  yaw_ += yawDegrees;
}

void LookCamera::SetAimScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0.f) scale = 1.f;
  workingSensitivity = sensitivity * scale;
}

void LookCamera::Tilt(float degrees, float seconds) {
  rollTarget_ = degrees;
  // The speed comes from the roll still to go: 0 to -25 in 0.6 s is about 42 degrees per second.
  rollSpeed_ = seconds > 0.f ? std::abs(degrees - roll_) / seconds : 1e6f;
}

void LookCamera::Update() {
  const float dt = runtime().time.deltaTime;
  if (turning_) {
    turnAge_ += dt;
    const float t = std::clamp(turnAge_ / turnTime_, 0.f, 1.f);
    // Eases in and out: a quarter of the way through the time, s is about 0.16.
    const float s = t * t * (3.f - 2.f * t);
    yaw_ = glm::mix(turnFromYaw_, turnToYaw_, s);
    pitch_ = glm::mix(turnFromPitch_, turnToPitch_, s);
    if (t >= 1.f) turning_ = false;
  } else if (lookEnabled && runtime().time.timeScale > 0.f) {
    if (const PlayerInput* in = input.Get()) {
      const glm::vec2 look = in->frame.look;
      if (std::isfinite(look.x) && std::isfinite(look.y)) {
        yaw_ += look.x * workingSensitivity;
        pitch_ = std::clamp(pitch_ - look.y * workingSensitivity, minPitch, maxPitch);
      }
    }
  }
  yaw_ = std::fmod(yaw_, 360.f);
  // Exponential decay makes the settling independent of frame rate; at a recovery of 9, about 41%
  // of a kick is left after 0.1 s.
  kick_ *= std::exp(-recoilRecovery * dt);
  if (roll_ != rollTarget_) {
    const float step = rollSpeed_ * dt;
    roll_ = roll_ < rollTarget_ ? std::min(rollTarget_, roll_ + step) : std::max(rollTarget_, roll_ - step);
  }
  Apply();
}

void LookCamera::Apply() {
  // Clamped again because the kick can pass the limit: pitch -75 with a kick of 10 shows as -80.
  const float shownPitch = std::clamp(pitch_ - kick_, minPitch, maxPitch);
  const glm::quat pitchRoll = glm::angleAxis(glm::radians(shownPitch), glm::vec3(1, 0, 0)) *
                              glm::angleAxis(glm::radians(roll_), glm::vec3(0, 0, 1));
  if (bk::Transform* body = transform().parent()) {
    body->SetRotation(glm::angleAxis(glm::radians(yaw_), math::kUp));
    transform().localRotation = pitchRoll;
  } else {
    transform().localRotation = glm::angleAxis(glm::radians(yaw_), math::kUp) * pitchRoll;
  }
}

}  // namespace kit
