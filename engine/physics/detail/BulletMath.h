// Conversions between GLM and Bullet vectors, rotations and poses (private to physics).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bk::detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
// Bullet stores quaternions as (x, y, z, w), GLM as (w, x, y, z).
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakePose(const glm::vec3& p, const glm::quat& r) { return btTransform(ToBt(r), ToBt(p)); }

}  // namespace bk::detail
