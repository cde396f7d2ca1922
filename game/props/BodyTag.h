// The tag of the body a collider belongs to, as the props' trigger volumes test it: its
// Rigidbody's object when it has one (a helicopter's cabin and skids are one body), otherwise
// the collider's own object.
#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

inline const std::string& BodyTag(bk::Collider& collider) {
  if (bk::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject().tag;
  return collider.gameObject().tag;
}
