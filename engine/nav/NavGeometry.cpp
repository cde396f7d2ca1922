// Static colliders to triangles: boxes exactly, spheres and capsules as their bounding boxes
// (close enough for obstacles an agent walks around).
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace bk {
namespace {

bool MovedByRigidbody(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* rb = p->GetComponent<Rigidbody>(); rb && rb->enabled()) return true;
  return false;
}

// The collider's shape as a scaled unit cube in its object's local space.
glm::mat4 LocalBox(const Collider& c) {
  const ColliderShape s = c.shape();
  glm::vec3 size(1.f);
  switch (s.kind) {
    case ColliderShape::Kind::Box: size = glm::abs(s.size); break;
    case ColliderShape::Kind::Sphere: size = glm::vec3(2.f * std::abs(s.radius)); break;
    case ColliderShape::Kind::Capsule: {
      size = glm::vec3(2.f * std::abs(s.radius));
      const int axis = s.axis >= 0 && s.axis <= 2 ? s.axis : 1;
      size[axis] = std::max(std::abs(s.height), 2.f * std::abs(s.radius));
      break;
    }
  }
  return glm::translate(glm::mat4(1.f), c.center) * glm::scale(glm::mat4(1.f), size);
}

}  // namespace

int NavGeometry::CollectStatic(GameObject& root, NavBuildInput& out) {
  int added = 0;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
    for (auto& comp : o->components()) {
      const auto* c = dynamic_cast<const Collider*>(comp.get());
      if (!c || !c->enabled() || c->isTrigger || dynamic_cast<const CharacterController*>(c)) continue;
      if (MovedByRigidbody(*o)) continue;
      out.AddBox(o->transform().LocalToWorld() * LocalBox(*c));
      ++added;
    }
    for (GameObject* child : o->children()) stack.push_back(child);
  }
  return added;
}

}  // namespace bk
