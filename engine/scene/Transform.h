// Position, rotation and scale of a GameObject, local to its parent; world values are
// computed through the parent chain. Units are metres ("units"), angles in degrees where
// Euler angles are used (yaw = Y, pitch = X, roll = Z).
#pragma once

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
};

}  // namespace bk
