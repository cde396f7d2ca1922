// Projectiles: flight, contact, blast or strike.
#include "kit/weapons/Projectile.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitMath.h"
#include "kit/combat/Effects.h"

namespace kit {
namespace {
// Flies a shot by one ray per frame and ends it in a blast, a direct hit or a stuck body. Update
// applies gravity, casts along the coming step and hands the first contact to Strike; without
// contact it moves on and adds to the distance flown. Strike searches the struck object and then
// its parents for something that takes damage. It then destroys the shot or sets landed_, after
// which Update only counts down stickSeconds.
Damageable* DamageTaker(bk::GameObject& o) {
  for (bk::GameObject* p = &o; p; p = p->parent())
    for (auto& c : p->components())
      if (auto* d = dynamic_cast<Damageable*>(c.get())) return d;
  return nullptr;
}
}  // namespace

void Projectile::Update() {
  bk::Runtime& rt = runtime();
  const float dt = rt.time.deltaTime;
  if (dt <= 0.f) return;
  if (landed_) {
    landedFor_ += dt;
    if (landedFor_ >= stickSeconds) rt.Destroy(&gameObject());
    return;
  }
  velocity.y -= gravity * dt;
  const glm::vec3 step = velocity * dt;
  const float len = glm::length(step);
  // A step of infinite or NaN length ends the shot here, before it can reach the raycast or the
  // transform.
  if (!std::isfinite(len)) {
    rt.Destroy(&gameObject());
    return;
  }
  bk::Transform& t = transform();
  const glm::vec3 from = t.position();
  if (len > 1e-5f) {
    const glm::vec3 dir = step / len;
    if (auto hit = rt.Service<bk::PhysicsWorld>().Raycast(from, dir, len, mask)) {
      Strike(hit->point, hit->normal, hit->collider, dir);
      return;
    }
    t.SetRotation(math::LookRotation(dir));
  }
  t.SetPosition(from + step);
  travelled_ += len;
  if (travelled_ >= maxDistance) {
    // An explosive shot that runs out of range bursts in the air; any other just disappears.
    if (explodes) Detonate(rt, t.position(), blast, cause);
    rt.Destroy(&gameObject());
  }
}

void Projectile::Strike(const glm::vec3& point, const glm::vec3& normal, bk::Collider* collider,
                        const glm::vec3& dir) {
  bk::Runtime& rt = runtime();
  if (explodes) {
    // Just off the surface, so the blast is not shielded by what it struck.
    Detonate(rt, point + normal * 0.2f, blast, cause);
    rt.Destroy(&gameObject());
    return;
  }
  Damageable* target = collider ? DamageTaker(collider->gameObject()) : nullptr;
  if (target) {
    // Starting from a copy of cause keeps the attacker details while the contact fields are filled
    // in.
    DamageInfo info = cause;
    info.amount = damage;
    info.point = point;
    info.direction = dir;
    target->ApplyDamage(info);
  }
  if (collider)
    if (bk::Rigidbody* rb = collider->attachedRigidbody(); rb && !rb->isKinematic)
      rb->AddForceAtPosition(dir * impactPush, point, bk::ForceMode::VelocityChange);
  SpawnImpact(rt, point, normal, target ? glm::vec4(0.8f, 0.1f, 0.1f, 1.f) : glm::vec4(0.7f, 0.65f, 0.55f, 1.f));
  if (!sticks) {
    rt.Destroy(&gameObject());
    return;
  }
  landed_ = true;
  // Backing off 0.1 along the flight path leaves the bolt showing. It is not parented to what it
  // struck, so it keeps this world position.
  transform().SetPosition(point - dir * 0.1f);
}

}  // namespace kit
