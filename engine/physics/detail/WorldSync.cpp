// The per-frame work of the physics world: Transforms in, simulation, poses out, triggers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk::detail {

// --- pose cache ---

namespace {
// Floats compared lane by lane as floats, as `==` does (so -0 equals +0 and a NaN never
// matches), in one vector compare on every CPU the game is built for.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));

// Eight floats from `a` against eight from `b`.
bool Equal8(const char* a, const char* b) {
  Lanes a0, a1, b0, b1;
  std::memcpy(&a0, a, sizeof a0);
  std::memcpy(&a1, a + sizeof a0, sizeof a1);
  std::memcpy(&b0, b, sizeof b0);
  std::memcpy(&b1, b + sizeof b0, sizeof b1);
  const LaneMask m = (a0 == b0) & (a1 == b1);
  return (m[0] & m[1] & m[2] & m[3]) != 0;
}

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// The ten stored floats (position, rotation, scale) against the live ones: nearly every body
// is unchanged, so eight of them are compared in one go.
bool SameLocal(const PoseCache::Link& l, const Transform& x) {
  static_assert(offsetof(PoseCache::Link, r) == offsetof(PoseCache::Link, p) + sizeof(glm::vec3) &&
                offsetof(PoseCache::Link, s) == offsetof(PoseCache::Link, r) + sizeof(glm::quat));
  const std::uintptr_t base = Address(&x.localPosition);
  // The live fields lie one after another too (the compiler folds this test away).
  if (Address(&x.localRotation) == base + sizeof(glm::vec3) &&
      Address(&x.localScale) == base + sizeof(glm::vec3) + sizeof(glm::quat)) {
    const char* a = reinterpret_cast<const char*>(&l.p);
    const char* b = reinterpret_cast<const char*>(&x.localPosition);
    return Equal8(a, b) && l.s.y == x.localScale.y && l.s.z == x.localScale.z;
  }
  return l.p == x.localPosition && l.r == x.localRotation && l.s == x.localScale;
}
}  // namespace

bool PoseCache::Changed(const Transform& t, const Transform* stop) const {
  if (!valid_) return true;
  const Link* l = links_.data();
  const Link* const end = l + links_.size();
  for (const Transform* x = &t; x && x != stop; x = x->parent(), ++l)
    if (l == end || l->t != x || !SameLocal(*l, *x)) return true;
  return l != end;
}

void PoseCache::Store(const Transform& t, const Transform* stop) {
  links_.clear();
  for (const Transform* x = &t; x && x != stop; x = x->parent())
    links_.push_back({x, x->localPosition, x->localRotation, x->localScale});
  valid_ = true;
}

// --- sync ---

namespace {
glm::vec3 ChainScale(const Transform& t) {
  glm::vec3 s = t.localScale;
  for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale;
  return s;
}
}  // namespace

void WorldImpl::SyncPoses() {
  Flush();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PhysBody& b = *bodies_[i];
    if (!b.object) continue;
    Transform& ot = b.owner->transform();

    // Shape parameters edited since the build (a crouching capsule, a resized box), or a
    // trigger flag flipped (that collider needs a different kind of body).
    bool reshape = false;
    bool childMoved = false;
    for (ColliderSlot* m : b.members) {
      Collider& c = *m->collider;
      if (b.kind != BodyKind::Character && c.isTrigger != m->builtTrigger) {
        if (!m->pendingAssign) {
          m->pendingAssign = true;
          pendingAssign_.push_back(m);
        }
        continue;
      }
      if (!(c.shape() == m->built) || c.center != m->builtCenter) reshape = true;
      if (m->child >= 0 && m->relative.Changed(c.transform(), &ot)) childMoved = true;
    }
    if (b.rigidbody) {
      Rigidbody& rb = *b.rigidbody;
      const bool kindChanged = rb.isKinematic != (b.kind == BodyKind::Kinematic);
      if (kindChanged || rb.mass != b.mass || rb.useGravity != b.gravity || rb.drag != b.drag ||
          rb.angularDrag != b.angularDrag || rb.freezeRotation != b.freezeRotation) {
        if (b.kind == BodyKind::Dynamic || kindChanged) ApplyRigidbodySettings(b);
      }
    }

    const bool poseChanged = b.pose.Changed(ot);
    if (poseChanged && !b.compound && !b.members.empty() && ChainScale(ot) != b.members.front()->builtScale)
      reshape = true;
    if (reshape || childMoved) {
      // Rare (edits, animated parts of a compound): rebuilding keeps the code simple and the
      // velocities are carried over.
      Rebuild(b);
      continue;
    }
    if (!poseChanged) continue;
    if ((b.kind == BodyKind::Static || b.kind == BodyKind::Trigger) && !b.moved && !b.attachedTrigger) {
      // Geometry that moves becomes kinematic for Bullet, so it wakes sleeping bodies it touches.
      b.moved = true;
      b.object->setCollisionFlags((b.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
      b.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    PlaceBody(b);
    b.pose.Store(ot);
  }
  Flush();
}

// --- forces ---

void WorldImpl::ApplyForces(float dt, bool impulses) {
  for (PhysBody* b : bodies_) {
    Rigidbody* rb = b->rigidbody;
    if (!rb || !rb->queued_ || b->kind != BodyKind::Dynamic) continue;
    auto* r = AsRigid(b->object.get());
    if (!r || !b->inWorld) continue;
    const float mass = b->mass > 0 ? b->mass : 1.f;
    if (impulses) {
      r->applyCentralImpulse(ToBt(rb->impulse_ + rb->velocityChange_ * mass));
      r->applyTorqueImpulse(ToBt(rb->angularImpulse_));
      r->setAngularVelocity(r->getAngularVelocity() + ToBt(rb->angularVelocityChange_));
    } else {
      r->applyCentralForce(ToBt(rb->force_ + rb->acceleration_ * mass));
      r->applyTorque(ToBt(rb->torque_));
      r->setAngularVelocity(r->getAngularVelocity() + ToBt(rb->angularAcceleration_ * dt));
    }
    r->activate(true);
  }
}

// --- step ---

bool WorldImpl::Step(float dt) {
  SyncPoses();
  if (!std::isfinite(dt) || dt <= 0.f) return false;
  // Fast-forwarded time (scale above 1) still moves in steps no longer than a frame.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / Time::kStep - 1e-3)));
  const float h = dt / static_cast<float>(steps);
  ApplyForces(h, true);
  for (int i = 0; i < steps; ++i) {
    ApplyForces(h, false);
    world.stepSimulation(h, 0, h);
  }
  for (PhysBody* b : bodies_)
    if (Rigidbody* rb = b->rigidbody; rb && rb->queued_) {
      rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = glm::vec3(0.f);
      rb->torque_ = rb->angularAcceleration_ = rb->angularImpulse_ = rb->angularVelocityChange_ = glm::vec3(0.f);
      rb->queued_ = false;
    }
  WriteBack();
  return true;
}

void WorldImpl::WriteBack() {
  // Parents before children: a ragdoll's pieces may be Rigidbodies nested in one hierarchy,
  // and each piece's world pose must be written after the pieces above it have moved.
  std::vector<std::pair<int, PhysBody*>> writes;
  for (PhysBody* b : bodies_) {
    if (b->kind != BodyKind::Dynamic || !b->object) continue;
    const bool active = b->object->isActive();
    // The step that puts a body to sleep still moved it: write that one too.
    if (active || b->awake) {
      int depth = 0;
      for (const GameObject* p = b->owner->parent(); p; p = p->parent()) ++depth;
      writes.emplace_back(depth, b);
    }
    b->awake = active;
  }
  std::sort(writes.begin(), writes.end(), [](auto& a, auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->id < b.second->id;
  });
  for (auto& [depth, b] : writes) {
    const btTransform pose = b->object->getWorldTransform() * b->offset.inverse();
    Transform& t = b->owner->transform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(glm::normalize(ToGlm(pose.getRotation())));
  }
  // Only now, with every piece placed, remember the poses (a child's includes its parent's).
  for (auto& [depth, b] : writes) b->pose.Store(b->owner->transform());
}

void WorldImpl::DetectTriggers() {
  std::vector<TriggerPairs::Overlap> current;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* c = m->getBody1();
    const bool aTrigger = !a->hasContactResponse();
    const bool cTrigger = !c->hasContactResponse();
    if (aTrigger == cTrigger) continue;  // solid-solid, or two volumes (volumes ignore each other)
    bool touching = false;
    for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0.f;
    if (!touching) continue;
    PhysBody* trigger = BodyOf(aTrigger ? a : c);
    PhysBody* other = BodyOf(aTrigger ? c : a);
    if (!trigger || !other || !trigger->representative || !other->representative) continue;
    // A volume never reports the body it belongs to (an NPC's own sensing sphere).
    if (other->rigidbody && other->rigidbody == trigger->attachedRigidbody) continue;
    if (WorldImpl::InHierarchy(*trigger->representative, *other->owner)) continue;
    current.push_back({trigger, other});
  }
  triggers.Update(current);
}

}  // namespace bk::detail
