// Detonate: gathering what a blast reaches, then hurting and pushing it.
#include "kit/combat/Explosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitSounds.h"
#include "kit/combat/Effects.h"
#include "kit/combat/HitLocation.h"

namespace kit {
namespace {

// One collider a blast found: the damage taker it belongs to, if any, and the loose body.
struct Part {
  const Damageable* key = nullptr;       // one entry per damage taker (a hit box's owner)
  bk::Handle<bk::Component> part;        // the Damageable to call (a hit box or the taker itself)
  bk::Handle<bk::Rigidbody> body;        // a loose body to push, if the collider has one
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

// The taker a part's damage ends up with, as one pointer type for every part of it (a
// Component* and a Damageable* of one object differ, so keys are always Damageable*).
const Damageable* TakerOf(bk::Component* part) {
  auto* d = dynamic_cast<Damageable*>(part);
  if (auto* hit = dynamic_cast<HitLocation*>(part))
    if (const Damageable* owner = hit->Owner()) return owner;
  return d;
}

glm::vec3 ColliderCentre(bk::Collider& c) {
  const bk::Transform& t = c.transform();
  return t.position() + t.rotation() * (c.center * t.localScale);
}

// Nothing of the level stands between the centre and `p`, or the first thing in the way is
// part of what the blast is reaching for (its own crate, its own post).
bool ClearLine(bk::PhysicsWorld& physics, const glm::vec3& center, const Part& p) {
  const glm::vec3 to = p.point - center;
  const float length = glm::length(to);
  if (length < 1e-3f) return true;
  auto hit = physics.Raycast(center, to / length, length, layers::kBlastBlockMask);
  if (!hit || !hit->collider) return true;
  if (bk::Rigidbody* rb = hit->collider->attachedRigidbody(); rb && rb == p.body.Get()) return true;
  bk::Component* blocker = DamageableOf(hit->collider->gameObject());
  return p.key && blocker && TakerOf(blocker) == p.key;
}

}  // namespace

int Detonate(bk::Runtime& rt, const glm::vec3& center, const BlastSpec& blast, const DamageInfo& cause, bool effects) {
  if (!std::isfinite(blast.radius) || blast.radius <= 0.f) return 0;
  auto& physics = rt.Service<bk::PhysicsWorld>();
  const std::vector<bk::Collider*> found = physics.OverlapSphere(center, blast.radius, blast.mask);

  // Gather first: damage may set off other explosives or destroy what we found.
  std::vector<Part> parts;
  parts.reserve(found.size());
  for (bk::Collider* c : found) {
    Part p;
    if (bk::Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) p.body = rb;
    if (bk::Component* part = DamageableOf(c->gameObject())) {
      p.part = part;
      p.key = TakerOf(part);
    }
    if (!p.key && !p.body) continue;
    p.point = ColliderCentre(*c);
    p.distance = glm::length(p.point - center);
    parts.push_back(p);
  }
  // Nearest first: each taker is hurt once, through its nearest part the blast can see; a
  // part behind a wall does not count, so a body in full cover takes nothing.
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.distance < b.distance; });
  std::vector<const Part*> targets;
  std::vector<bk::Handle<bk::Rigidbody>> bodies;
  for (const Part& p : parts) {
    const bool wantsTaker =
        p.key && std::find_if(targets.begin(), targets.end(), [&](const Part* t) { return t->key == p.key; }) == targets.end();
    const bool wantsBody = p.body && std::find(bodies.begin(), bodies.end(), p.body) == bodies.end();
    if (!wantsTaker && !wantsBody) continue;
    if (!ClearLine(physics, center, p)) continue;
    if (wantsTaker) targets.push_back(&p);
    if (wantsBody) bodies.push_back(p.body);
  }

  int hurt = 0;
  for (const Part* t : targets) {
    bk::Component* part = t->part.Get();
    auto* d = part ? dynamic_cast<Damageable*>(part) : nullptr;
    if (!d) continue;
    const float k = std::clamp(t->distance / blast.radius, 0.f, 1.f);
    DamageInfo info = cause;
    info.amount = blast.damage * (1.f - k * (1.f - blast.minDamageFraction));
    info.cause = DamageCause::Explosion;
    info.point = t->point;
    const glm::vec3 away = t->point - center;
    info.direction = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(0, 1, 0);
    d->ApplyDamage(info);
    ++hurt;
  }
  for (auto& h : bodies)
    if (bk::Rigidbody* rb = h.Get())
      rb->AddExplosionForce(blast.push, center, blast.radius, 1.f, bk::ForceMode::VelocityChange);

  if (effects) {
    SpawnBlast(rt, center, blast.radius * 0.5f);
    // A blast carries: at full level out to twice its reach, then falling with distance.
    if (auto clip = rt.Service<bk::AudioClips>().Find(sounds::kGrenadeBlast))
      rt.Service<bk::Audio>().PlayClipAtPoint(clip, center, 1.f, blast.radius * 2.f);
  }
  return hurt;
}

}  // namespace kit
