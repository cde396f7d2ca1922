// Small vector helpers the kit shares: facing from a direction, yaw/pitch of a rotation,
// rotations between directions, and spread cones. Angles in degrees unless named radians.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ExactMath.h"
#include "engine/core/Random.h"

namespace kit::math {

inline constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

// Yaw (about +Y) and pitch (about +X, positive looks down) of the direction a rotation faces,
// in degrees; roll is dropped.
inline glm::vec2 YawPitchOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.f, 0.f, 1.f);
  const float yaw = glm::degrees(bk::ExactAtan2(f.x, f.z));
  const float pitch = glm::degrees(-bk::ExactAsin(glm::clamp(f.y, -1.f, 1.f)));
  return {yaw, pitch};
}

// The rotation that faces yaw/pitch (degrees) with no roll, as Transform's Euler order builds it.
inline glm::quat FromYawPitch(float yawDegrees, float pitchDegrees) {
  return glm::angleAxis(glm::radians(yawDegrees), kUp) * glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
}

// The shortest rotation taking unit vector `from` onto unit vector `to`.
inline glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
  const float d = glm::dot(from, to);
  if (d > 0.99999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  if (d < -0.99999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::angleAxis(bk::ExactAcos(d), glm::normalize(glm::cross(from, to)));
}

// Facing along `dir` (any length) with no roll.
inline glm::quat LookRotation(const glm::vec3& dir) {
  const glm::vec3 f = glm::normalize(dir);
  return FromYawPitch(glm::degrees(bk::ExactAtan2(f.x, f.z)), glm::degrees(-bk::ExactAsin(glm::clamp(f.y, -1.f, 1.f))));
}

// A direction inside the cone of half-angle `degrees` around unit `dir`, evenly spread over
// the cone's cross-section.
inline glm::vec3 InCone(const glm::vec3& dir, float degrees, bk::Random& random) {
  if (!(degrees > 0.f)) return dir;
  const glm::vec3 helper = std::abs(dir.y) < 0.99f ? kUp : glm::vec3(1, 0, 0);
  const glm::vec3 right = glm::normalize(glm::cross(helper, dir));
  const glm::vec3 up = glm::cross(dir, right);
  const float angle = glm::radians(degrees) * std::sqrt(random.Value());
  const float around = random.Range(0.f, glm::two_pi<float>());
  const glm::vec3 side = right * std::cos(around) + up * std::sin(around);
  return glm::normalize(dir * std::cos(angle) + side * std::sin(angle));
}

}  // namespace kit::math
