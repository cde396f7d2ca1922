// Detonate: gathering what a blast reaches, then hurting and pushing it.
#include "kit/combat/Explosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/combat/Effects.h"
#include "kit/combat/HitLocation.h"

namespace kit {
namespace {

// Applies one blast to everything in its radius. Detonate first collects damage takers and loose
// rigid bodies from the overlapped colliders, then hurts each taker once, then pushes the bodies,
// and last shows the fireball and plays the sound. Both lists hold handles, because damaging one
// target can remove another before its turn.
struct Target {
  const void* key;                       // one entry per damage taker
  bk::Handle<bk::Component> part;        // the Damageable to call (a hit box or the taker itself)
  glm::vec3 point{0.f};
  float distance = 0;
};

// Searches the object first and then its parents, so the nearest Damageable wins; null means the
// collider can be pushed at most.
bk::Component* DamageableOf(bk::GameObject& o) {
  for (bk::GameObject* p = &o; p; p = p->parent())
    for (auto& c : p->components())
      if (dynamic_cast<Damageable*>(c.get())) return c.get();
  return nullptr;
}

glm::vec3 ColliderCentre(bk::Collider& c) {
  const bk::Transform& t = c.transform();
  return t.position() + t.rotation() * (c.center * t.localScale);
}

}  // namespace

// Returns how many takers were damaged, not how many colliders were found. A zero, negative or
// non-finite radius does nothing and returns 0, which also keeps the division by the radius below
// valid.
int Detonate(bk::Runtime& rt, const glm::vec3& center, const BlastSpec& blast, const DamageInfo& cause, bool effects) {
  if (!std::isfinite(blast.radius) || blast.radius <= 0.f) return 0;
  auto& physics = rt.Service<bk::PhysicsWorld>();
  const std::vector<bk::Collider*> found = physics.OverlapSphere(center, blast.radius, blast.mask);

  // Gather first: damage may set off other explosives or destroy what we found.
  std::vector<Target> targets;
  std::vector<bk::Handle<bk::Rigidbody>> bodies;
  for (bk::Collider* c : found) {
    if (bk::Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic &&
        std::find(bodies.begin(), bodies.end(), bk::Handle<bk::Rigidbody>(rb)) == bodies.end())
      bodies.emplace_back(rb);
    bk::Component* part = DamageableOf(c->gameObject());
    if (!part) continue;
    const void* key = part;
    // Hit boxes with the same owner share its key, so an NPC caught by several boxes is hurt once.
    // A box without an owner counts for itself.
    if (auto* hit = dynamic_cast<HitLocation*>(part))
      if (Damageable* owner = hit->Owner()) key = owner;
    const glm::vec3 p = ColliderCentre(*c);
    const float d = glm::length(p - center);
    auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.key == key; });
    if (it == targets.end())
      targets.push_back({key, part, p, d});
    else if (d < it->distance)
      *it = {key, part, p, d};
  }

  int hurt = 0;
  for (const Target& t : targets) {
    bk::Component* part = t.part.Get();
    auto* d = part ? dynamic_cast<Damageable*>(part) : nullptr;
    if (!d) continue;
    // A collider can touch the sphere while its centre lies outside, so the ratio is capped at 1.
    // Damage falls linearly: with 100 damage, radius 5 and a minimum fraction of 0.2, distance 2.5
    // gives 60 and the edge gives 20.
    const float k = std::clamp(t.distance / blast.radius, 0.f, 1.f);
    DamageInfo info = cause;
    info.amount = blast.damage * (1.f - k * (1.f - blast.minDamageFraction));
    info.explosion = true;
    info.point = t.point;
    const glm::vec3 away = t.point - center;
    // A target at the very centre has no direction to normalise, so it is struck upwards.
    info.direction = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(0, 1, 0);
    d->ApplyDamage(info);
    ++hurt;
  }
  for (auto& h : bodies)
    if (bk::Rigidbody* rb = h.Get())
      rb->AddExplosionForce(blast.push, center, blast.radius, 1.f, bk::ForceMode::VelocityChange);

  if (effects) {
    // The fireball gets half the damage radius, so its size doesn't mark the blast's reach.
    SpawnBlast(rt, center, blast.radius * 0.5f);
    if (auto clip = rt.Service<bk::AudioClips>().Find(bk::clips::kGrenadeBlast))
      rt.Service<bk::Audio>().PlayClipAtPoint(clip, center, 1.f);
  }
  return hurt;
}

}  // namespace kit
