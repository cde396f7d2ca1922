// The first-person look: turns the player's body (the camera's parent) about the vertical and
// the camera itself up and down, from the look input times the working sensitivity. Recoil
// kicks the view up and settles back; the kit can also turn the view on its own (TurnTo).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace kit {

class PlayerInput;

class LookCamera : public bk::Behaviour {
 public:
  float sensitivity = 3.f;         // degrees per look-axis unit (the player's setting)
  float workingSensitivity = 3.f;  // the one in effect now (lowered while aiming)
  // The world facing the look takes when it starts: its yaw turns the body, its pitch the
  // camera; roll is dropped. Set by the look-start hook, else DefaultStartRotation().
  glm::quat startRotation{1.f, 0.f, 0.f, 0.f};
  float minPitch = -80.f;  // degrees; negative looks up
  float maxPitch = 80.f;   // degrees; positive looks down
  float recoilRecovery = 9.f;  // 1/s: how fast a kick settles (exponential)
  bool lookEnabled = true;     // false: input is ignored (death, cut scenes)
  bk::Handle<PlayerInput> input;  // empty: the PlayerInput on the parent

  // The kit's default start facing: the yaw and pitch of the camera's parent (its own
  // rotation when it has none), no roll.
  glm::quat DefaultStartRotation() const;

  float yaw() const { return yaw_; }      // degrees, body
  float pitch() const { return pitch_; }  // degrees, camera, without the recoil kick
  // Faces yaw/pitch at once (pitch clamped); ends any turn in progress.
  void SetLook(float yawDegrees, float pitchDegrees);
  // Turns there over `seconds` of game time; the camera counts as rotating meanwhile.
  void TurnTo(float yawDegrees, float pitchDegrees, float seconds);
  // The kit turns the view on its own (TurnTo or the death fall) right now.
  bool isRotating() const { return turning_ || roll_ != rollTarget_; }
  // Kicks the view up by `pitchUp` degrees (it settles back) and sideways by `yaw` degrees.
  void AddRecoil(float pitchUp, float yaw);
  // Aiming: workingSensitivity = sensitivity x scale (1 restores it).
  void SetAimScale(float scale);
  // Rolls the view sideways to `degrees` over `seconds` (the death fall), as a rotation.
  void Tilt(float degrees, float seconds);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply();

  float yaw_ = 0, pitch_ = 0;
  float kick_ = 0;  // degrees up, settling
  float roll_ = 0, rollTarget_ = 0, rollSpeed_ = 0;
  bool turning_ = false;
  float turnFromYaw_ = 0, turnFromPitch_ = 0, turnToYaw_ = 0, turnToPitch_ = 0, turnTime_ = 0, turnAge_ = 0;
};

}  // namespace kit
