// Water volumes: where the surface is.
#include "kit/player/WaterVolume.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace kit {

// Finds the centre of the box's top face in local space before transforming it, so the object's
// placement and scale count towards the height.
float WaterVolume::SurfaceY() const {
  const bk::Transform& t = transform();
  const auto* box = gameObject().GetComponent<bk::BoxCollider>();
  if (!box) return t.position().y;
  const glm::vec3 top = box->center + glm::vec3(0.f, box->size.y * 0.5f, 0.f);
  return t.TransformPoint(top).y;
}

}  // namespace kit
