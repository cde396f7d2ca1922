// Grenade flight: gravity, bounces, rest and the fuse.
#include "kit/weapons/Grenade.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace kit {
namespace {
constexpr float kRestSpeed = 0.4f;  // units/s: slower than this on flat ground, it lies still
constexpr int kMaxContactsPerStep = 3;
}  // namespace

void Grenade::Update() {
  bk::Runtime& rt = runtime();
  const float dt = rt.time.deltaTime;
  if (dt <= 0.f || exploded_) return;
  fuse -= dt;
  bk::Transform& t = transform();
  if (fuse <= 0.f) {
    exploded_ = true;
    Detonate(rt, t.position() + glm::vec3(0.f, 0.1f, 0.f), blast, cause);
    rt.Destroy(&gameObject());
    return;
  }
  if (resting_) return;

  auto& physics = rt.Service<bk::PhysicsWorld>();
  velocity.y -= gravity * dt;
  glm::vec3 pos = t.position();
  // Bounce off a surface with normal `n`; true when the grenade came to rest on it.
  auto contact = [&](const glm::vec3& n) {
    const float into = glm::dot(velocity, n);
    if (into < 0.f) {
      const glm::vec3 normalPart = n * into;
      const glm::vec3 slide = velocity - normalPart;
      velocity = slide * (1.f - friction) - normalPart * bounciness;
      if (into < -1.f) ++bounces;  // a real bounce, not rolling contact
    }
    if (n.y > 0.7f && glm::length(velocity) < kRestSpeed) {
      velocity = glm::vec3(0.f);
      resting_ = true;
    }
    return resting_;
  };
  float left = dt;
  for (int i = 0; i < kMaxContactsPerStep && left > 0.f && !resting_; ++i) {
    const glm::vec3 step = velocity * left;
    const float len = glm::length(step);
    if (!std::isfinite(len) || len < 1e-6f) break;
    const glm::vec3 dir = step / len;
    auto hit = physics.Raycast(pos, dir, len + radius, mask);
    if (!hit) {
      pos += step;
      break;
    }
    // Stop a radius short of the surface, then bounce off it.
    const float travel = std::max(0.f, hit->distance - radius);
    pos += dir * travel;
    left *= 1.f - travel / len;
    contact(hit->normal);
  }
  // The sweep follows the centre; a grazing, rolling path can still sink the sphere into the
  // ground, so probe below and lift it out.
  if (!resting_) {
    const glm::vec3 up(0.f, 1.f, 0.f);
    if (auto ground = physics.Raycast(pos + up * radius, -up, 2.f * radius, mask); ground && ground->normal.y > 0.3f) {
      pos = ground->point + ground->normal * radius;
      contact(ground->normal);
    }
  }
  t.SetPosition(pos);
  // A little tumble so it reads as thrown.
  if (glm::length(velocity) > 0.1f)
    t.localRotation = glm::normalize(glm::angleAxis(dt * 9.f, glm::vec3(1, 0, 0)) * t.localRotation);
}

}  // namespace kit
