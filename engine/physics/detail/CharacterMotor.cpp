// Character movement in three passes, the usual kinematic-capsule scheme: up (a ledge step or
// the rising part of a jump), sideways (collide and slide), down (return from the step, fall,
// keep to the ground). Every pass sweeps the capsule, so no speed tunnels through a wall.
// Bullet's general convex cast is the cost of a move; the common cases (another walker, the
// flat top of a floor box below) are met in closed form, and shapes whose bounds keep clear of
// the sweep are never handed to it.
#include "engine/physics/detail/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk::detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-5f;       // units; shorter motions are skipped
constexpr float kPenetrationSlop = 1e-3f;  // units of overlap tolerated before pushing out
constexpr int kBlockingGroups = groups::kStatic | groups::kKinematic | groups::kDynamic | groups::kCharacter;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What may block the capsule: solid, not part of the character's own hierarchy (hit boxes),
// on a layer in its mask. Compound children are checked again per hit.
bool MayBlock(btBroadphaseProxy* proxy, int groupMask, const btCollisionObject* self, const GameObject* owner,
              uint32_t mask) {
  if (!(proxy->m_collisionFilterGroup & groupMask)) return false;
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o == self) return false;
  const PhysBody* b = WorldImpl::BodyOf(o);
  if (!b || b->owner == owner || b->owner->IsDescendantOf(owner)) return false;
  if (b->compound) return WorldImpl::AnyMemberOn(*b, mask);
  return b->representative && (mask & LayerBit(b->representative->gameObject().layer));
}

// True when the shape of `o` lies more than `gap` from the box [lo, hi] on some axis. The
// shape's own bounds hold it whole, so nothing of it is nearer than that: Bullet's exact test
// (a GJK solve per candidate, most of a character's move) cannot find a contact there. The
// broadphase's bounds are padded, which lets the floor under every walker through.
bool ApartFrom(const btCollisionObject* o, const btVector3& lo, const btVector3& hi, float gap) {
  btVector3 olo, ohi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), olo, ohi);
  for (int i = 0; i < 3; ++i)
    if (olo[i] - hi[i] > gap || lo[i] - ohi[i] > gap) return true;
  return false;
}

bool ChildBlocks(const btCollisionObject* o, int child, const GameObject* owner, uint32_t mask) {
  const Collider* c = WorldImpl::ColliderAt(o, child);
  return c && (mask & LayerBit(c->gameObject().layer)) && !WorldImpl::InHierarchy(*c, *owner);
}

// Two upright capsules: the first t in [0, 1] at which A, its centre moving from `a` by `m`,
// touches B, in closed form (a general convex cast costs thousands of instructions, and in a
// crowd most of a walker's sweeps meet other walkers). Each capsule is its axis segment
// (half length h) grown by its radius. The axes stay vertical, so their distance is the
// horizontal one when their heights overlap and has a vertical part when they do not; each of
// those stretches of t gives a quadratic. `normal` points from B to A at the touch.
bool UprightCapsuleCast(const btVector3& a, const btVector3& m, float ha, float ra, const btVector3& b, float hb,
                        float rb, float& t, btVector3& normal) {
  const float px = a.x() - b.x(), pz = a.z() - b.z(), py = a.y() - b.y();
  const float qx = m.x(), qz = m.z(), qy = m.y();
  const float reach = ra + rb, span = ha + hb;
  // Stretches of t: above (py + t qy > span), level, below; each with its vertical gap c0 + t c1.
  struct Stretch {
    float t0, t1, c0, c1;
  };
  Stretch parts[3];
  int count = 0;
  auto add = [&](float t0, float t1, float c0, float c1) {
    t0 = std::max(t0, 0.f);
    t1 = std::min(t1, 1.f);
    if (t0 <= t1) parts[count++] = {t0, t1, c0, c1};
  };
  const float inf = std::numeric_limits<float>::infinity();
  if (std::abs(qy) < 1e-9f) {
    if (py > span) add(0, 1, py - span, 0);
    else if (py < -span) add(0, 1, -py - span, 0);
    else add(0, 1, 0, 0);
  } else {
    const float tUp = (span - py) / qy, tDown = (-span - py) / qy;  // where py + t qy = +-span
    if (qy > 0) {
      add(-inf, tDown, -py - span, -qy);
      add(tDown, tUp, 0, 0);
      add(tUp, inf, py - span, qy);
    } else {
      add(-inf, tUp, py - span, qy);
      add(tUp, tDown, 0, 0);
      add(tDown, inf, -py - span, -qy);
    }
  }
  for (int i = 0; i < count; ++i) {
    const Stretch& s = parts[i];
    const float A = qx * qx + qz * qz + s.c1 * s.c1;
    const float B = 2.f * (px * qx + pz * qz + s.c0 * s.c1);
    const float C = px * px + pz * pz + s.c0 * s.c0 - reach * reach;
    auto f = [&](float x) { return (A * x + B) * x + C; };
    float hit;
    if (f(s.t0) <= 0.f) {
      // Touching where the stretch begins: at the start of the move only when closing in.
      if (s.t0 <= 0.f && 2.f * A * s.t0 + B >= 0.f) return false;
      hit = s.t0;
    } else {
      const float disc = B * B - 4.f * A * C;
      if (A < 1e-12f || disc < 0.f) continue;
      hit = (-B - std::sqrt(disc)) / (2.f * A);
      if (hit < s.t0 || hit > s.t1) continue;
    }
    const float hx = px + hit * qx, hz = pz + hit * qz, gap = s.c0 + hit * s.c1;
    const float gy = gap > 0.f ? (py + hit * qy > 0.f ? gap : -gap) : 0.f;
    btVector3 n(hx, gy, hz);
    const float len = n.length();
    if (len < 1e-6f) return false;
    normal = n / len;
    if (normal.dot(m) >= 0.f) return false;  // moving away or along: it does not block
    t = hit;
    return true;
  }
  return false;
}

bool Unturned(const btMatrix3x3& m) {
  return m[0][0] == 1.f && m[1][1] == 1.f && m[2][2] == 1.f && m[0][1] == 0.f && m[0][2] == 0.f &&
         m[1][0] == 0.f && m[1][2] == 0.f && m[2][0] == 0.f && m[2][1] == 0.f;
}

// A sweep reports a hit only once the gap closes below a thousandth of a unit; this much clear
// space over the whole sweep leaves Bullet's solver a wide margin.
constexpr float kSweepClear = 5e-3f;

// True when the overlap probe cannot find the upright capsule `self` deeper than the slop in
// `o`, a box or another upright capsule, found in closed form: either more than kSweepClear
// apart, or barely sunk into the top of a box it stands on. Each capsule is its vertical axis segment grown
// by its radius, and a box lies inside its sharp-cornered bounds (Bullet rounds its edges by the
// margin), so the true gap is at least the one measured here and the true depth at most. There
// Bullet's contact test finds no overlap deeper than the slop, and its GJK solve is skipped.
bool NoDeepOverlap(const btCollisionObject* self, const btCollisionObject* o) {
  const btCollisionShape* mine = self->getCollisionShape();
  if (mine->getShapeType() != CAPSULE_SHAPE_PROXYTYPE || !Unturned(self->getWorldTransform().getBasis())) return false;
  const auto* capsule = static_cast<const btCapsuleShape*>(mine);
  if (capsule->getUpAxis() != 1) return false;
  const btVector3 a = self->getWorldTransform().getOrigin();
  const btVector3 b = o->getWorldTransform().getOrigin();
  const float ha = capsule->getHalfHeight();
  const btCollisionShape* theirs = o->getCollisionShape();
  const btMatrix3x3& basis = o->getWorldTransform().getBasis();
  if (!Unturned(basis)) {
    // A turned box (a ramp, a wall at an angle): in the box's own frame the capsule's axis is
    // a tilted segment; grown by the radius, its bounds clear of the box on one of the box's
    // axes keep all of the capsule that far off.
    if (theirs->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(theirs)->getHalfExtentsWithMargin();
    const btVector3 local = (a - b) * basis;  // the box's transposed basis: world to box frame
    const btVector3 axis = basis.getRow(1) * ha;
    const float r = capsule->getRadius();
    for (int i = 0; i < 3; ++i) {
      const float gap = std::abs(local[i]) - (std::abs(axis[i]) + r + half[i]);
      if (!std::isfinite(gap)) return false;
      if (gap > kSweepClear) return true;
    }
    return false;
  }
  float dx, dy, dz, reach;
  if (theirs->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 half = static_cast<const btBoxShape*>(theirs)->getHalfExtentsWithMargin();
    // Standing on it: the axis all above the top face, so lifting the capsule by the depth of
    // its foot below the face clears it; no overlap is deeper than that, and half the slop
    // leaves Bullet's solve a wide margin.
    const float top = b.y() + half.y();
    const float foot = a.y() - ha;
    if (std::isfinite(top) && std::isfinite(foot) && foot >= top &&
        top - (foot - capsule->getRadius()) <= kPenetrationSlop * 0.5f)
      return true;
    dx = std::max(std::abs(a.x() - b.x()) - half.x(), 0.f);
    dz = std::max(std::abs(a.z() - b.z()) - half.z(), 0.f);
    dy = std::max(std::abs(a.y() - b.y()) - (half.y() + ha), 0.f);
    reach = capsule->getRadius();
  } else if (theirs->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
             static_cast<const btCapsuleShape*>(theirs)->getUpAxis() == 1) {
    const auto* other = static_cast<const btCapsuleShape*>(theirs);
    dx = a.x() - b.x();
    dz = a.z() - b.z();
    dy = std::max(std::abs(a.y() - b.y()) - (ha + other->getHalfHeight()), 0.f);
    reach = capsule->getRadius() + other->getRadius();
  } else {
    return false;
  }
  if (!(std::isfinite(dx) && std::isfinite(dy) && std::isfinite(dz) && std::isfinite(reach))) return false;
  const float gap = reach + kSweepClear;
  return dx * dx + dy * dy + dz * dz > gap * gap;
}

class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  // `extent`: the capsule's half size on each axis; lo/hi bound it over the whole sweep.
  SweepFilter(const btVector3& from, const btVector3& to, const btVector3& extent, const btCollisionObject* self,
              const btCapsuleShape* capsule, const GameObject* owner, uint32_t mask)
      : ClosestConvexResultCallback(from, to),
        self_(self),
        capsule_(capsule && capsule->getUpAxis() == 1 ? capsule : nullptr),
        from_(from),
        owner_(owner),
        mask_(mask),
        dir_(to - from),
        lo_(from - extent),
        hi_(from + extent) {
    lo_.setMin(to - extent);
    hi_.setMax(to + extent);
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!MayBlock(proxy, kBlockingGroups, self_, owner_, mask_)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ApartFrom(o, lo_, hi_, kSweepClear)) return false;
    // Another walker: solved here in closed form, and Bullet's cast then only has to beat it.
    if (capsule_ && (proxy->m_collisionFilterGroup & groups::kCharacter) &&
        o->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
      const auto* other = static_cast<const btCapsuleShape*>(o->getCollisionShape());
      if (other->getUpAxis() != 1) return true;
      float t = 1;
      btVector3 n;
      if (UprightCapsuleCast(from_, dir_, capsule_->getHalfHeight(), capsule_->getRadius(),
                             o->getWorldTransform().getOrigin(), other->getHalfHeight(), other->getRadius(), t, n) &&
          t < m_closestHitFraction) {
        auto* self = const_cast<SweepFilter*>(this);
        self->m_closestHitFraction = t;
        self->closedHit = o;
        self->closedNormal = n;
        self->closedPoint = from_ + dir_ * t - n * capsule_->getRadius();
      }
      return false;
    }
    // Straight down onto the flat top of an unturned box (every step's ground probe): the
    // bottom of the capsule meets the face where its centre stands over the face's flat part.
    if (capsule_ && dir_.x() == 0.f && dir_.z() == 0.f && dir_.y() < 0.f &&
        o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE && Unturned(o->getWorldTransform().getBasis())) {
      const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
      const btVector3 c = o->getWorldTransform().getOrigin();
      const btVector3 half = box->getHalfExtentsWithMargin();
      const float flat = box->getMargin() + kSweepClear;  // the edges are rounded by the margin
      const float top = c.y() + half.y();
      const float bottom = from_.y() - capsule_->getHalfHeight() - capsule_->getRadius();
      if (std::abs(from_.x() - c.x()) < half.x() - flat && std::abs(from_.z() - c.z()) < half.z() - flat &&
          bottom >= top + kSweepClear) {
        const float t = (bottom - top) / -dir_.y();
        if (t <= 1.f && t < m_closestHitFraction) {
          auto* self = const_cast<SweepFilter*>(this);
          self->m_closestHitFraction = t;
          self->closedHit = o;
          self->closedNormal = btVector3(0, 1, 0);
          self->closedPoint = btVector3(from_.x(), top, from_.z());
        }
        return false;
      }
    }
    return true;
  }

  // The nearest shape met in closed form (a walker, a floor), when Bullet found nothing nearer.
  const btCollisionObject* closedHit = nullptr;
  btVector3 closedNormal, closedPoint;

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (!ChildBlocks(r.m_hitCollisionObject, child, owner_, mask_)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface we are moving away from (we start touching it) does not block.
    if (n.dot(dir_) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

 private:
  const btCollisionObject* self_;
  const btCapsuleShape* capsule_;
  btVector3 from_;
  const GameObject* owner_;
  uint32_t mask_;
  btVector3 dir_;
  btVector3 lo_, hi_;
};

// The ground under a contact point, for telling the edge of a ledge (walkable on top) from a
// steep face.
class GroundRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, const GameObject* owner,
            uint32_t mask)
      : ClosestRayResultCallback(from, to), self_(self), owner_(owner), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayBlock(proxy, kBlockingGroups, self_, owner_, mask_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (!ChildBlocks(r.m_collisionObject, child, owner_, mask_)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

 private:
  const btCollisionObject* self_;
  const GameObject* owner_;
  uint32_t mask_;
};

// The deepest overlap of the capsule with static, kinematic or other character shapes.
class PenetrationProbe : public btCollisionWorld::ContactResultCallback {
 public:
  PenetrationProbe(const btCollisionObject* self, const GameObject* owner, uint32_t mask)
      : self_(self), owner_(owner), mask_(mask) {
    self->getCollisionShape()->getAabb(self->getWorldTransform(), lo_, hi_);
  }

  // Only an overlap deeper than the slop counts: a shape clear of the capsule's bounds has none,
  // nor one found in closed form to be apart or barely touched (the floor underfoot).
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!MayBlock(proxy, groups::kStatic | groups::kKinematic | groups::kCharacter, self_, owner_, mask_)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !ApartFrom(o, lo_, hi_, 0.f) && !NoDeepOverlap(self_, o);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const float depth = -cp.getDistance();
    if (depth <= kPenetrationSlop || depth <= deepest) return 0;
    const bool selfIsA = a->getCollisionObject() == self_;
    const btCollisionObjectWrapper* other = selfIsA ? b : a;
    if (!ChildBlocks(other->getCollisionObject(), other->m_index, owner_, mask_)) return 0;
    deepest = depth;
    // Bullet's normal points from B towards A.
    normal = ToGlm(selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    return 0;
  }

  float deepest = 0;
  glm::vec3 normal{0.f};

 private:
  const btCollisionObject* self_;
  const GameObject* owner_;
  uint32_t mask_;
  btVector3 lo_, hi_;
};

struct Outcome {
  glm::vec3 pos{0.f};
  uint32_t flags = kCollidedNone;
  bool grounded = false;
  glm::vec3 groundNormal{0.f, 1.f, 0.f};
};

class Walker {
 public:
  Walker(WorldImpl& w, CharacterController& cc, PhysBody& body)
      : w_(w),
        body_(body),
        shape_(static_cast<const btConvexShape*>(body.members.front()->shape.get())),
        owner_(&cc.gameObject()),
        mask_(cc.collisionMask),
        skin_(std::clamp(std::isfinite(cc.skinWidth) ? cc.skinWidth : 0.02f, 0.001f, 0.2f)),
        step_(std::isfinite(cc.stepOffset) ? std::max(cc.stepOffset, 0.f) : 0.f),
        cosLimit_(std::cos(glm::radians(std::clamp(std::isfinite(cc.slopeLimit) ? cc.slopeLimit : 45.f, 0.f, 90.f)))) {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape_);
    footOffset_ = capsule->getHalfHeight() + capsule->getRadius();
    btVector3 lo, hi;
    shape_->getAabb(btTransform::getIdentity(), lo, hi);
    extent_ = hi;
  }

  float step() const { return step_; }

  // Pushes the capsule out of anything it overlaps (teleported into a wall, a platform moved
  // into it) before moving, so every sweep starts clear.
  void Recover(glm::vec3& pos) {
    btCollisionObject* self = body_.object.get();
    for (int i = 0; i < 4; ++i) {
      self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      PenetrationProbe probe(self, owner_, mask_);
      w_.world.contactTest(self, probe);
      if (probe.deepest <= 0) break;
      pos += probe.normal * (probe.deepest + skin_ * 0.5f);
    }
  }

  Outcome Attempt(const glm::vec3& start, const glm::vec3& side, float vertical, float stepUp, bool wasGrounded) {
    Outcome out;
    glm::vec3 pos = start;
    const float rise = stepUp + std::max(vertical, 0.f);
    float lifted = 0;
    if (rise > kMinMove) {
      lifted = Up(pos, rise);
      if (vertical > 0 && lifted < rise - 1e-4f) out.flags |= kCollidedAbove;
    }
    out.flags |= Slide(pos, side, true);
    const float down = std::min(lifted, stepUp) + std::max(-vertical, 0.f);
    const float snap = wasGrounded && vertical <= 0 ? step_ : 0.f;
    // A ledge edge counts as ground only up to a step above where the move started.
    const float highestGround = start.y - footOffset_ + step_ + skin_;
    out.grounded = Down(pos, down, snap, highestGround, out.flags, out.groundNormal);
    out.pos = pos;
    return out;
  }

 private:
  struct Hit {
    bool hit = false;
    float fraction = 1;
    glm::vec3 normal{0.f};
    glm::vec3 point{0.f};
  };

  bool Walkable(const glm::vec3& n) const { return n.y >= cosLimit_ - 1e-4f; }

  Hit Sweep(const glm::vec3& from, const glm::vec3& motion) {
    Hit h;
    if (glm::length(motion) < kMinMove) return h;
    const btVector3 a = ToBt(from), b = ToBt(from + motion);
    SweepFilter cb(a, b, extent_, body_.object.get(), static_cast<const btCapsuleShape*>(shape_), owner_, mask_);
    w_.world.convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), a),
                             btTransform(btQuaternion::getIdentity(), b), cb, 0.f);
    // (hasHit() only compares the fraction, which a walker met in closed form lowers too.)
    if (cb.m_hitCollisionObject) {
      h.hit = true;
      h.fraction = cb.m_closestHitFraction;
      h.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
      h.point = ToGlm(cb.m_hitPointWorld);
    } else if (cb.closedHit) {
      h.hit = true;
      h.fraction = cb.m_closestHitFraction;
      h.normal = ToGlm(cb.closedNormal);
      h.point = ToGlm(cb.closedPoint);
    }
    return h;
  }

  // The capsule's round bottom meets a ledge's edge at a slant even when the top is flat.
  // Look just past the contact, away from the capsule: a walkable surface there is ground.
  bool EdgeOfWalkable(const Hit& h, glm::vec3& groundNormal) {
    glm::vec3 inward(-h.normal.x, 0.f, -h.normal.z);
    const float l = glm::length(inward);
    if (l < 1e-4f) return false;
    inward *= 0.02f / l;
    const btVector3 from = ToBt(h.point + inward + glm::vec3(0.f, 0.05f, 0.f));
    const btVector3 to = ToBt(h.point + inward - glm::vec3(0.f, 0.05f, 0.f));
    GroundRay ray(from, to, body_.object.get(), owner_, mask_);
    w_.world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    const glm::vec3 n = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    if (!Walkable(n)) return false;
    groundNormal = n;
    return true;
  }

  // Moves towards the hit, stopping so the gap along its normal is the skin width.
  float Advance(glm::vec3& pos, const glm::vec3& motion, const Hit& h) const {
    const float len = glm::length(motion);
    const glm::vec3 dir = motion / len;
    const float facing = std::max(-glm::dot(dir, h.normal), 0.05f);
    const float travel = std::max(0.f, h.fraction * len - skin_ / facing);
    pos += dir * travel;
    return travel;
  }

  float Up(glm::vec3& pos, float rise) {
    const glm::vec3 motion(0.f, rise, 0.f);
    const Hit h = Sweep(pos, motion);
    if (!h.hit) {
      pos += motion;
      return rise;
    }
    return Advance(pos, motion, h);
  }

  // Collide and slide. On the sideways pass a steep surface counts as an upright wall, so
  // the slide runs along it and never climbs it; walkable slopes are walked up.
  uint32_t Slide(glm::vec3& pos, glm::vec3 motion, bool sideways) {
    uint32_t flags = kCollidedNone;
    const glm::vec3 wanted = motion;
    glm::vec3 planes[kSlideIterations];
    int planeCount = 0;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = glm::length(motion);
      if (len < kMinMove) break;
      const Hit h = Sweep(pos, motion);
      if (!h.hit) {
        pos += motion;
        break;
      }
      const float travel = Advance(pos, motion, h);
      glm::vec3 n = h.normal;
      if (n.y < -0.3f)
        flags |= kCollidedAbove;
      else if (Walkable(n) && !sideways)
        flags |= kCollidedBelow;
      else
        flags |= kCollidedSides;
      if (sideways && !Walkable(n)) {
        n.y = 0;
        const float l = glm::length(n);
        n = l > 1e-4f ? n / l : -motion / len;
      }
      glm::vec3 rest = motion * (1.f - travel / len);
      rest -= n * glm::dot(rest, n);
      // Into a corner: slide along the crease of the two surfaces, or stop.
      for (int k = 0; k < planeCount; ++k)
        if (glm::dot(rest, planes[k]) < -1e-6f) {
          glm::vec3 crease = glm::cross(planes[k], n);
          const float cl = glm::length(crease);
          rest = cl > 1e-4f ? (crease / cl) * glm::dot(rest, crease / cl) : glm::vec3(0.f);
        }
      planes[planeCount++] = n;
      if (glm::dot(rest, wanted) <= 0.f) break;  // never bounce back against the wanted motion
      motion = rest;
    }
    return flags;
  }

  // Returns from a step, falls by `down`, and on walkable ground within `snap` more keeps to
  // it (down a ramp, off a low ledge). A steep surface gives no footing: the capsule slides.
  bool Down(glm::vec3& pos, float down, float snap, float highestGround, uint32_t& flags, glm::vec3& groundNormal) {
    const float probe = down + snap + 2.f * skin_;
    const Hit h = Sweep(pos, glm::vec3(0.f, -probe, 0.f));
    if (!h.hit) {
      pos.y -= down;
      return false;
    }
    const float dist = h.fraction * probe;
    glm::vec3 ground = h.normal;
    if (Walkable(h.normal) || (h.point.y <= highestGround && EdgeOfWalkable(h, ground))) {
      const float travel = std::clamp(dist - skin_ / std::max(h.normal.y, 0.05f), 0.f, down + snap);
      pos.y -= travel;
      groundNormal = ground;
      flags |= kCollidedBelow;
      return true;
    }
    if (dist - skin_ > down) {
      pos.y -= down;
      return false;
    }
    flags |= kCollidedSides;
    const uint32_t slid = Slide(pos, glm::vec3(0.f, -down, 0.f), false);
    flags |= slid;
    return (slid & kCollidedBelow) != 0;
  }

  WorldImpl& w_;
  PhysBody& body_;
  const btConvexShape* shape_;
  const GameObject* owner_;
  uint32_t mask_;
  float skin_;
  float step_;
  float cosLimit_;
  float footOffset_ = 0;  // capsule centre to its lowest point
  btVector3 extent_;      // the capsule's half size on each axis
};

// Puts the capsule centre at `pos` and the object where that leaves it.
void PlaceCapsule(WorldImpl& w, PhysBody& body, CharacterController& cc, const glm::vec3& pos) {
  btCollisionObject* o = body.object.get();
  o->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
  if (body.inWorld) w.world.updateSingleAabb(o);
  const ColliderSlot* s = body.members.front();
  Transform& t = cc.transform();
  t.SetPosition(pos - t.rotation() * (s->builtCenter * s->builtScale));
  body.pose.Store(t);
}

PhysBody* ReadyBody(WorldImpl& w, CharacterController& cc, const char* what) {
  if (!WorldImpl::SlotOf(cc)) {
    w.WarnOnce(std::string(what) + ":" + cc.gameObject().name,
               std::string("CharacterController.") + what + " on '" + cc.gameObject().name +
                   "', which is disabled or inactive");
    return nullptr;
  }
  w.Flush();
  ColliderSlot* slot = WorldImpl::SlotOf(cc);
  PhysBody* body = slot ? slot->body : nullptr;
  if (!body || !body->object) return nullptr;
  // Code moved the object since the last sync: start from there, as a teleport.
  if (body->pose.Changed(cc.transform())) {
    w.PlaceBody(*body);
    body->pose.Store(cc.transform());
  }
  return body;
}

}  // namespace

uint32_t CharacterMotor::Move(WorldImpl& w, CharacterController& cc, const glm::vec3& motion) {
  if (!Finite(motion)) {
    w.WarnOnce("move-nan:" + cc.gameObject().name,
               "CharacterController.Move on '" + cc.gameObject().name + "' with a non-finite motion; ignored");
    return kCollidedNone;
  }
  PhysBody* body = ReadyBody(w, cc, "Move");
  if (!body) return kCollidedNone;

  Walker walker(w, cc, *body);
  const glm::vec3 start = ToGlm(body->object->getWorldTransform().getOrigin());
  glm::vec3 pos = start;
  walker.Recover(pos);

  const glm::vec3 side(motion.x, 0.f, motion.z);
  const bool wasGrounded = cc.grounded_;
  Outcome out = walker.Attempt(pos, side, motion.y, 0.f, wasGrounded);
  // Blocked while walking on the ground: try again lifted by the step height, and keep that
  // only if it got further and ended on walkable ground (not up a steep slope).
  if (wasGrounded && walker.step() > 0 && glm::length(side) > kMinMove && (out.flags & kCollidedSides)) {
    const Outcome stepped = walker.Attempt(pos, side, motion.y, walker.step(), wasGrounded);
    auto progress = [&](const glm::vec3& p) { return glm::length(glm::vec2(p.x - pos.x, p.z - pos.z)); };
    if (stepped.grounded && progress(stepped.pos) > progress(out.pos) + 1e-3f) out = stepped;
  }

  PlaceCapsule(w, *body, cc, out.pos);
  cc.grounded_ = out.grounded;
  cc.flags_ = out.flags;
  cc.groundNormal_ = out.grounded ? out.groundNormal : glm::vec3(0.f, 1.f, 0.f);
  const float dt = w.rt.time.deltaTime;
  cc.velocity_ = dt > 0 ? (out.pos - start) / dt : glm::vec3(0.f);
  return out.flags;
}

void CharacterMotor::Teleport(WorldImpl& w, CharacterController& cc, const glm::vec3& position) {
  if (!Finite(position)) {
    w.WarnOnce("teleport-nan:" + cc.gameObject().name,
               "CharacterController.Teleport on '" + cc.gameObject().name + "' to a non-finite position; ignored");
    return;
  }
  cc.transform().SetPosition(position);
  cc.grounded_ = false;
  cc.velocity_ = glm::vec3(0.f);
  if (!WorldImpl::SlotOf(cc)) return;  // not in the world: the Transform is all there is
  w.Flush();
  ColliderSlot* slot = WorldImpl::SlotOf(cc);
  if (PhysBody* body = slot ? slot->body : nullptr; body && body->object) {
    w.PlaceBody(*body);
    body->pose.Store(cc.transform());
  }
}

}  // namespace bk::detail
