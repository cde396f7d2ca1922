// The physics service: frame hook, gravity and the scene queries (rays, sphere overlap).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

using detail::PhysBody;
using detail::WorldImpl;

// A null collider fails here, so callers can pass a ColliderAt result straight in. Layer 13 tests
// bit 8192; a layer outside 0..31 has an empty bit and matches no mask, not even kAllLayers.
bool LayerIn(const Collider* c, uint32_t mask) { return c && (mask & LayerBit(c->gameObject().layer)) != 0; }

int QueryGroups(QueryTriggers triggers) {
  return detail::groups::kSolid | (triggers == QueryTriggers::Collide ? detail::groups::kTriggers : 0);
}

// Broadphase filter shared by the queries: group, then the layer where the body has one
// collider (compound children are checked again per hit).
bool Accept(btBroadphaseProxy* proxy, int groups, uint32_t mask) {
  // The group test comes first because it needs only the proxy, while the layer test has to look
  // up the body and its colliders.
  if (!(proxy->m_collisionFilterGroup & groups)) return false;
  const PhysBody* b = WorldImpl::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!b) return false;
  // A compound passes if any member is on the mask, so a hit can still land on a member that is
  // not. That is why both collectors test LayerIn again on the collider actually hit.
  return b->compound ? WorldImpl::AnyMemberOn(*b, mask) : LayerIn(b->representative, mask);
}

// For a compound shape Bullet puts the child's index in m_triangleIndex; -1 stands for a hit that
// carries no child information.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Collects every hit along the ray, keeping the nearest per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, int groups, uint32_t mask, bool all)
      : from_(from), to_(to), groups_(groups), mask_(mask), all_(all) {}

  // The broadphase hands over every body whose padded bounds lie along the whole ray, however
  // far past the nearest hit so far; Bullet's exact test on each is the costly part of a long
  // ray. A body whose own bounds the ray misses, or meets only beyond that hit, cannot give a
  // nearer one.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Accept(proxy, groups_, mask_)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    constexpr float kPad = 0.01f;  // units; Bullet's hits lie on the shape, well inside this
    // [t0, t1] is the part of the ray, in fractions, that lies inside the box on the axes tested
    // so far. Starting t1 at the closest hit drops bodies beyond it. A ray from x = 0 to 100 meets
    // a box spanning 40 to 42 at about 0.3999 to 0.4201; with a hit already at 0.3 the interval is
    // empty and the body is skipped.
    float t0 = 0.f, t1 = m_closestHitFraction;
    for (int i = 0; i < 3; ++i) {
      const float d = to_[i] - from_[i];
      const float a = lo[i] - kPad - from_[i], b = hi[i] + kPad - from_[i];
      // The ray runs parallel to this pair of faces, so dividing by d is no use: it misses if its
      // origin lies outside them, and otherwise this axis sets no limit.
      if (std::abs(d) < 1e-12f) {
        if (a > 0.f || b < 0.f) return false;
        continue;
      }
      float ta = a / d, tb = b / d;
      // A ray travelling in the negative direction meets the high face first, so entry and exit
      // trade places.
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = WorldImpl::ColliderAt(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    // Returning the fraction unchanged leaves the ray at its current length, so a rejected hit
    // hides nothing behind it.
    if (!LayerIn(c, mask_)) return m_closestHitFraction;
    // A ray that starts inside a shape reports it at once; like a ray leaving a wall, skip it.
    if (r.m_hitFraction <= 0.f) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(to_ - from_) > 0.f) return m_closestHitFraction;  // the far side of a shape we are in
    Hit h{r.m_hitFraction, n.normalized(), c};
    // The same collider may be reported more than once, so its entry is replaced only by a nearer
    // hit.
    auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& e) { return e.collider == c; });
    if (it == hits.end())
      hits.push_back(h);
    else if (h.fraction < it->fraction)
      *it = h;
    // Shortening the ray lets Bullet and needsCollision discard farther bodies. RaycastAll must
    // not do it: the fraction stays at 1, or colliders behind the first hit would be lost.
    if (!all_) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }

  struct Hit {
    float fraction;
    btVector3 normal;
    Collider* collider;
  };
  std::vector<Hit> hits;

 private:
  btVector3 from_, to_;
  int groups_;
  uint32_t mask_;
  bool all_;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, int groups, uint32_t mask)
      : probe_(probe), groups_(groups), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accept(proxy, groups_, mask_); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0.f) return 0;  // near, not touching
    // The probe can be on either side of the pair, so the other object is found by comparing
    // addresses.
    const btCollisionObjectWrapper* other = a->getCollisionObject() == probe_ ? b : a;
    Collider* c = WorldImpl::ColliderAt(other->getCollisionObject(), other->m_index);
    // A collider can touch the sphere at several points; the search keeps it to one entry.
    if (LayerIn(c, mask_) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject* probe_;
  int groups_;
  uint32_t mask_;
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The Physics callback stores whether the step simulated and the Triggers callback consumes it, so
// trigger changes are reported once per simulated step and not at all on a frozen frame.
PhysicsWorld::PhysicsWorld(Runtime& rt) : rt_(rt), impl_(std::make_unique<detail::WorldImpl>(rt)) {
  rt.JoinPhase(FramePhase::Physics, [this] { stepped_ = impl_->Step(rt_.time.deltaTime); });
  rt.JoinPhase(FramePhase::Triggers, [this] {
    if (stepped_) impl_->DetectTriggers();
    stepped_ = false;
  });
}

// Defined here, where WorldImpl is complete; the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return detail::ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  if (!Finite(g)) {
    rt_.log().Warning("physics: gravity must be finite; keeping the current value");
    return;
  }
  impl_->world.setGravity(detail::ToBt(g));
  // Bullet only updates awake bodies; sleeping ones would keep the old pull.
  for (PhysBody* b : impl_->bodies())
    if (auto* r = detail::AsRigid(b->object.get()); r && b->kind == detail::BodyKind::Dynamic && b->gravity) {
      // Each Bullet body keeps its own gravity, so the new value is set on it directly; kinematic
      // bodies and those with gravity off are left alone.
      r->setGravity(detail::ToBt(g));
      r->activate(true);
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  // A NaN or infinite component of the direction makes its length non-finite, so testing len
  // covers the vector. This must come before the division by len.
  if (!Finite(origin) || !std::isfinite(len) || len < 1e-6f) {
    impl_->WarnOnce("ray", "physics: ray cast with a zero or non-finite direction hits nothing");
    return out;
  }
  // Written as a negation so that NaN is refused along with zero and negative distances. Infinity
  // passes and is capped on the next line.
  if (!(maxDistance > 0.f)) return out;
  const float reach = std::min(maxDistance, kMaxQueryDistance);
  const glm::vec3 dir = direction / len;
  impl_->Flush();
  const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * reach);
  RayCollector cb(from, to, QueryGroups(triggers), layerMask, true);
  impl_->world.rayTest(from, to, cb);
  // Hits are stored in the order Bullet tested the bodies, not by distance.
  std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
  // Since dir has unit length, fraction times reach is the distance: 0.25 of a 40-unit reach is 10
  // units, however long the caller's direction was.
  for (auto& h : cb.hits)
    out.push_back({origin + dir * (h.fraction * reach), detail::ToGlm(h.normal), h.fraction * reach, h.collider});
  return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
  const float len = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(len) || len < 1e-6f) {
    impl_->WarnOnce("ray", "physics: ray cast with a zero or non-finite direction hits nothing");
    return std::nullopt;
  }
  if (!(maxDistance > 0.f)) return std::nullopt;
  const float reach = std::min(maxDistance, kMaxQueryDistance);
  const glm::vec3 dir = direction / len;
  impl_->Flush();
  const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * reach);
  RayCollector cb(from, to, QueryGroups(triggers), layerMask, false);
  impl_->world.rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  // A farther collider may have been recorded before the nearest one shortened the ray, so hits
  // can hold several entries.
  auto best = std::min_element(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
  return RaycastHit{origin + dir * (best->fraction * reach), detail::ToGlm(best->normal), best->fraction * reach,
                    best->collider};
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  if (!Finite(center) || !std::isfinite(radius) || radius <= 0.f) {
    impl_->WarnOnce("overlap", "physics: sphere overlap needs a finite centre and a radius above 0");
    return {};
  }
  impl_->Flush();
  // The probe keeps a bare pointer to the sphere, so both live on the stack until the test ends.
  // The probe is never added to the world and cannot appear in other queries.
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(center)));
  OverlapCollector cb(&probe, QueryGroups(triggers), layerMask);
  impl_->world.contactTest(&probe, cb);
  return cb.found;
}

void PhysicsWorld::Simulate(float seconds) {
  // Uses the result of Step directly and leaves stepped_ untouched, so a manual step does not
  // alter what the frame's own Triggers phase will report.
  if (impl_->Step(seconds)) impl_->DetectTriggers();
}

void PhysicsWorld::SyncTransforms() { impl_->SyncPoses(); }

size_t PhysicsWorld::ColliderCount() const { return impl_->ColliderCount(); }

size_t PhysicsWorld::BodyCount() const { return impl_->bodies().size(); }

}  // namespace bk
