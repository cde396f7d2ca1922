// Position, rotation and scale of a GameObject, local to its parent; world values are
// computed through the parent chain. Units are metres ("units"), angles in degrees where
// Euler angles are used (yaw = Y, pitch = X, roll = Z).
//
// The local values are plain fields that code sets directly, so the world matrix and rotation
// are kept with the local values they were made from and checked against them (and against
// the parent's, which is checked the same way) on every read: a walk up the chain of a few
// compares instead of a matrix product per link, with exactly the figures a fresh product
// gives.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace bk {

// The axes a Translate or Rotate is measured along: the object's own, or the world's.
enum class Space { Self, World };

class Transform : public Component {
 public:
  glm::vec3 localPosition{0.f};
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale{1.f};

  Transform* parent() const;

  glm::mat4 LocalToWorld() const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;  // world, degrees
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;  // +Z
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y
  glm::vec3 TransformPoint(const glm::vec3& local) const;

  // Moves by `units` along the object's own axes (rotation only, no scale) or the world's.
  void Translate(const glm::vec3& units, Space relativeTo = Space::Self);
  // Turns by Euler angles (degrees, the order above) about the object's own axes or the world's.
  void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);

 private:
  struct WorldCache {
    glm::vec3 position{0.f};  // the local values the world values below were made from
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;  // the parent's stamp when they were made
    uint64_t stamp = 0;        // 0: never made; new on every remake, so children see it
    glm::mat4 world{1.f};
    glm::quat worldRotation{1.f, 0.f, 0.f, 0.f};
  };
  // The cache brought up to date with the local values and the parent chain.
  const WorldCache& World() const;
  mutable WorldCache cache_;
};

}  // namespace bk
