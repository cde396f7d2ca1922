// Transform maths.
#include "engine/scene/Transform.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ExactMath.h"
#include "engine/scene/GameObject.h"

namespace bk {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

// Works without dirty flags, since the local fields can be written directly: each call climbs to
// the root first, then compares this transform's fields, parent pointer and parent stamp with
// those of its last build. A moved ancestor rebuilds with a new stamp, which makes each level
// below it rebuild in turn when asked.
const Transform::WorldCache& Transform::World() const {
  const Transform* p = parent();
  const WorldCache* up = p ? &p->World() : nullptr;
  WorldCache& c = cache_;
  // Compared bit for bit: a sign of zero or a NaN must remake the values, never reuse them.
  const bool same = c.stamp != 0 && c.parent == p && (!up || up->stamp == c.parentStamp) &&
                    std::memcmp(&c.position, &localPosition, sizeof localPosition) == 0 &&
                    std::memcmp(&c.rotation, &localRotation, sizeof localRotation) == 0 &&
                    std::memcmp(&c.scale, &localScale, sizeof localScale) == 0;
  if (same) return c;
  static uint64_t stamps = 0;
  const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.f), localScale);
  c.world = up ? up->world * local : local;
  // Multiplied separately rather than taken from the matrix, so scale never enters the world
  // rotation.
  c.worldRotation = up ? up->worldRotation * localRotation : localRotation;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parent = p;
  c.parentStamp = up ? up->stamp : 0;
  // One counter serves all transforms and starts at 1, so a stamp never recurs and 0 can mean "not
  // built yet".
  c.stamp = ++stamps;
  return c;
}

glm::mat4 Transform::LocalToWorld() const { return World().world; }

glm::vec3 Transform::position() const {
  if (Transform* p = parent()) return glm::vec3(p->World().world * glm::vec4(localPosition, 1.f));
  return localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  // Needs an invertible parent matrix; a zero scale on an ancestor's axis leaves no inverse.
  if (Transform* p = parent())
    localPosition = glm::vec3(glm::inverse(p->World().world) * glm::vec4(world, 1.f));
  else
    localPosition = world;
}

glm::quat Transform::rotation() const {
  if (parent()) return World().worldRotation;
  return localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  if (Transform* p = parent())
    localRotation = glm::inverse(p->World().worldRotation) * world;
  else
    localRotation = world;
}

namespace {
// Yaw about Y, then pitch about X, then roll about Z (the usual first-person order).
glm::quat FromEuler(const glm::vec3& deg) {
  const glm::vec3 r = glm::radians(deg);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
glm::vec3 ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (Y-X-Z order).
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the sine slightly past 1, where arcsine has no result.
  const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
  float x = bk::ExactAsin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = bk::ExactAtan2(m[2][0], m[2][2]);
    z = bk::ExactAtan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down, yaw and roll turn about the same axis, so yaw takes the whole
    // turn: pitch 90, yaw 30, roll 10 reads back as 90, 20, 0.
    y = bk::ExactAtan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  // Negative angles wrap, so a pitch of -10 reads as 350.
  for (int i = 0; i < 3; ++i)
    if (d[i] < 0) d[i] += 360.f;
  return d;
}
}  // namespace

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = FromEuler(degrees); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(World().world * glm::vec4(local, 1.f));
}

void Transform::Translate(const glm::vec3& units, Space relativeTo) {
  // Self turns the offset but does not scale it, so units stay world lengths even under a scaled
  // parent.
  SetPosition(position() + (relativeTo == Space::Self ? rotation() * units : units));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  const glm::quat turn = FromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's;
  // normalizing stops rounding from building up over repeated turns.
  if (relativeTo == Space::Self)
    localRotation = glm::normalize(localRotation * turn);
  else
    SetRotation(glm::normalize(turn * rotation()));
}

}  // namespace bk
