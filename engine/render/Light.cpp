// The directional light.
#include "engine/render/Light.h"

#include <atomic>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {
// Atomic, so lights constructed on different threads still get distinct serials; RenderWorld sorts
// its list by them.
std::atomic<uint64_t> gNextLightSerial{1};
}

Light::Light() : serial_(gNextLightSerial++) {}

glm::vec3 Light::Direction() const { return glm::normalize(transform().forward()); }

Light* Light::Main(Runtime& runtime) {
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world) return nullptr;
  for (Light* l : world->Lights())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

Light* Light::MainPoint(Runtime& runtime) {
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world) return nullptr;
  // The list is in creation order and only a strictly greater intensity replaces `best`, so of two
  // equally bright lights the earlier created one wins.
  Light* best = nullptr;
  for (Light* l : world->Lights())
    if (l->type == LightType::Point && l->intensity > 0.f && l->range > 0.f && (!best || l->intensity > best->intensity))
      best = l;
  return best;
}

void Light::OnEnable() { runtime().Service<RenderWorld>().Add(this); }

void Light::OnDisable() {
  // FindService with a null test: disabling a light when the runtime has no RenderWorld does
  // nothing.
  if (RenderWorld* world = runtime().FindService<RenderWorld>()) world->Remove(this);
}

}  // namespace bk
