// Effect objects: how they grow and fade, and the shapes of the common ones.
#include "kit/combat/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitMath.h"
#include "kit/Layers.h"

namespace kit {

void TimedEffect::Start() {
  renderer_ = gameObject().GetComponent<bk::MeshRenderer>();
  if (renderer_) startAlpha_ = renderer_->color.a;
  transform().localScale = CappedToView(startScale);
}

glm::vec3 TimedEffect::CappedToView(glm::vec3 scale) {
  if (viewCap <= 0.f) return scale;
  bk::Camera* eye = bk::Camera::Main(runtime());
  if (!eye) return scale;
  const float widest = 2.f * viewCap * glm::distance(eye->transform().position(), transform().position());
  return glm::min(scale, glm::vec3(widest));
}

void TimedEffect::Update() {
  age += runtime().time.deltaTime;
  const float t = lifetime > 0 ? std::clamp(age / lifetime, 0.f, 1.f) : 1.f;
  transform().localScale = CappedToView(glm::mix(startScale, endScale, t));
  const float held = fadeStart < 1.f ? std::clamp((t - fadeStart) / (1.f - fadeStart), 0.f, 1.f) : 0.f;
  if (renderer_ && fade) renderer_->color.a = startAlpha_ * (1.f - held);
  if (age >= lifetime) runtime().Destroy(&gameObject());
}

bk::GameObject* SpawnEffect(bk::Runtime& rt, const char* name, bk::PrimitiveType primitive, glm::vec3 position,
                            glm::vec4 color, float seconds, glm::vec3 startScale, glm::vec3 endScale) {
  bk::GameObject* o = rt.CreateObject(name);
  o->layer = layers::kIgnoreRaycast;
  o->transform().localPosition = position;
  o->transform().localScale = startScale;
  auto* r = o->AddComponent<bk::MeshRenderer>(primitive, color);
  r->unlit = true;
  auto* e = o->AddComponent<TimedEffect>();
  if (primitive == bk::PrimitiveType::Sphere) e->viewCap = 0.37f;  // puffs, flashes, blasts
  e->lifetime = seconds;
  e->startScale = startScale;
  e->endScale = endScale;
  return o;
}

bk::GameObject* SpawnImpact(bk::Runtime& rt, glm::vec3 point, glm::vec3 normal, glm::vec4 color) {
  return SpawnEffect(rt, "impact", bk::PrimitiveType::Sphere, point + normal * 0.03f, color, 0.25f,
                     glm::vec3(0.08f), glm::vec3(0.22f));
}

bool TakesDecal(const bk::Collider* collider) {
  if (!collider || collider->isTrigger) return false;
  if (collider->gameObject().layer != layers::kDefault) return false;
  const bk::Rigidbody* body = collider->attachedRigidbody();
  return !body;  // a body moves (crates, doors), and its mark would hang in the air
}

bk::GameObject* SpawnDecal(bk::Runtime& rt, glm::vec3 point, glm::vec3 normal) {
  if (!(glm::dot(normal, normal) > 1e-6f)) return nullptr;
  normal = glm::normalize(normal);
  bk::GameObject* pool = rt.FindObject("decals");
  if (!pool) pool = rt.CreateObject("decals");
  // The oldest goes first: children keep their creation order.
  int live = 0;
  for (bk::GameObject* c : pool->children())
    if (!c->pendingDestroy()) ++live;
  for (bk::GameObject* c : pool->children()) {
    if (live < kMaxDecals) break;
    if (c->pendingDestroy()) continue;
    rt.Destroy(c);
    --live;
  }
  bk::GameObject* o = rt.CreateObject("decal", pool);
  o->layer = layers::kIgnoreRaycast;
  o->transform().localPosition = point + normal * 0.012f;
  // The quad shows its face along -Z: turn -Z onto the normal.
  const glm::vec3 from(0.f, 0.f, -1.f);
  const float d = glm::dot(from, normal);
  glm::quat turn(1.f, 0.f, 0.f, 0.f);
  if (d < -0.9999f)
    turn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
  else if (d < 0.9999f)
    turn = glm::angleAxis(std::acos(d), glm::normalize(glm::cross(from, normal)));
  // A twist about the normal and a size from where it struck, so rows of marks do not look
  // stamped; no draw from the game's random numbers, which a seeded match replays.
  const float h = std::fmod(std::abs(point.x * 12.9898f + point.y * 78.233f + point.z * 37.719f) * 43.758f, 1.f);
  o->transform().localRotation = turn * glm::angleAxis(h * 6.2831853f, glm::vec3(0.f, 0.f, 1.f));
  const float size = 0.09f + 0.04f * h;
  o->transform().localScale = glm::vec3(size, size, 1.f);
  auto* r = o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Quad, glm::vec4(0.08f, 0.07f, 0.06f, 0.85f));
  r->castShadows = false;
  auto* e = o->AddComponent<TimedEffect>();
  e->lifetime = 12.f;
  e->fadeStart = 0.7f;
  e->startScale = e->endScale = o->transform().localScale;
  return o;
}

namespace {
constexpr float kTracerClearance = 2.5f;  // units: no tracer is drawn this close to the eye

// The part of the shot from `from` that stays outside the sphere around the eye: a shot that
// passes through it is cut where it enters, one that starts inside begins where it leaves.
bool ClipAwayFromEye(glm::vec3& from, glm::vec3& to, const glm::vec3& eye, float radius) {
  const glm::vec3 d = to - from;
  const float len2 = glm::dot(d, d);
  const glm::vec3 f = from - eye;
  const float b = glm::dot(f, d), c = glm::dot(f, f) - radius * radius;
  const float disc = b * b - len2 * c;
  if (disc <= 0.f) return true;  // the line misses the sphere
  const float root = std::sqrt(disc);
  const float tIn = (-b - root) / len2, tOut = (-b + root) / len2;
  if (tOut <= 0.f || tIn >= 1.f) return true;  // the sphere lies beyond either end
  if (tIn > 0.f) {
    to = from + d * tIn;  // coming at the eye: stop short of it
    return true;
  }
  if (tOut >= 1.f) return false;  // the whole shot is by the eye
  from = from + d * tOut;           // fired from beside the eye: start past it
  return true;
}
}  // namespace

bk::GameObject* SpawnTracer(bk::Runtime& rt, glm::vec3 from, glm::vec3 to, glm::vec4 color) {
  // A box a few centimetres thick fills the view when it passes by the camera, so the tracer
  // keeps clear of the eye and reads as a thin line at any range.
  if (bk::Camera* eye = bk::Camera::Main(rt))
    if (!ClipAwayFromEye(from, to, eye->transform().position(), kTracerClearance)) return nullptr;
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len < 0.05f || !std::isfinite(len)) return nullptr;
  const glm::vec3 dir = d / len;
  bk::GameObject* o =
      SpawnEffect(rt, "tracer", bk::PrimitiveType::Box, from + d * 0.5f, color, 0.06f,
                  glm::vec3(0.02f, 0.02f, len), glm::vec3(0.006f, 0.006f, len));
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
