// Effect objects: how they grow and fade, and the shapes of the common ones.
#include "kit/combat/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitMath.h"
#include "kit/Layers.h"

namespace kit {

// Builds short-lived primitives and animates them until they remove themselves. SpawnEffect
// creates the object and hands its lifetime and scales to a TimedEffect; the impact, tracer and
// blast helpers only choose shapes, sizes and durations for it. Start remembers the renderer and
// its alpha at that moment, which Update then scales down as the effect ages.
void TimedEffect::Start() {
  renderer_ = gameObject().GetComponent<bk::MeshRenderer>();
  if (renderer_) startAlpha_ = renderer_->color.a;
  transform().localScale = startScale;
}

void TimedEffect::Update() {
  age += runtime().time.deltaTime;
  // A lifetime of 0 or less jumps to the end state instead of dividing by it. For an impact of
  // 0.25 seconds at age 0.1, t is 0.4, so the scale is 0.136 and 60% of the starting alpha is
  // left.
  const float t = lifetime > 0 ? std::clamp(age / lifetime, 0.f, 1.f) : 1.f;
  transform().localScale = glm::mix(startScale, endScale, t);
  if (renderer_ && fade) renderer_->color.a = startAlpha_ * (1.f - t);
  if (age >= lifetime) runtime().Destroy(&gameObject());
}

bk::GameObject* SpawnEffect(bk::Runtime& rt, const char* name, bk::PrimitiveType primitive, glm::vec3 position,
                            glm::vec4 color, float seconds, glm::vec3 startScale, glm::vec3 endScale) {
  bk::GameObject* o = rt.CreateObject(name);
  // None of the kit's bullet, blast, grenade or player-blocking masks include this layer.
  o->layer = layers::kIgnoreRaycast;
  o->transform().localPosition = position;
  // Set here as well as in Start, so the object has its proper size even before Start runs.
  o->transform().localScale = startScale;
  auto* r = o->AddComponent<bk::MeshRenderer>(primitive, color);
  r->unlit = true;
  auto* e = o->AddComponent<TimedEffect>();
  e->lifetime = seconds;
  e->startScale = startScale;
  e->endScale = endScale;
  return o;
}

bk::GameObject* SpawnImpact(bk::Runtime& rt, glm::vec3 point, glm::vec3 normal, glm::vec4 color) {
  return SpawnEffect(rt, "impact", bk::PrimitiveType::Sphere, point + normal * 0.03f, color, 0.25f,
                     glm::vec3(0.08f), glm::vec3(0.22f));
}

bk::GameObject* SpawnTracer(bk::Runtime& rt, glm::vec3 from, glm::vec3 to, glm::vec4 color) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  // Too short a streak has no usable direction, and a NaN length would pass the first test, hence
  // the second. Callers must expect null.
  if (len < 0.05f || !std::isfinite(len)) return nullptr;
  const glm::vec3 dir = d / len;
  bk::GameObject* o =
      SpawnEffect(rt, "tracer", bk::PrimitiveType::Box, from + d * 0.5f, color, 0.06f,
                  glm::vec3(0.03f, 0.03f, len), glm::vec3(0.008f, 0.008f, len));
  // The box's long axis is local Z; turn it onto the shot.
  o->transform().localRotation = math::FromTo(glm::vec3(0, 0, 1), dir);
  return o;
}

bk::GameObject* SpawnBlast(bk::Runtime& rt, glm::vec3 center, float radius) {
  const float r = std::max(radius, 0.5f);
  SpawnEffect(rt, "blastFlash", bk::PrimitiveType::Sphere, center, {1.f, 0.95f, 0.6f, 0.9f}, 0.12f,
              glm::vec3(r * 0.3f), glm::vec3(r * 1.1f));
  return SpawnEffect(rt, "blast", bk::PrimitiveType::Sphere, center, {1.f, 0.45f, 0.1f, 0.85f}, 0.6f,
                     glm::vec3(r * 0.4f), glm::vec3(r * 1.4f));
}

}  // namespace kit
