// Building Bullet objects from collider components: which body each collider belongs to,
// its shape at the object's scale, and the broadphase group that decides what it pairs with.
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk::detail {
namespace {

constexpr float kMinExtent = 0.001f;  // units; smaller shapes are clamped to this

// Keeps the order of what remains, which matters for a body's members: their positions double as
// compound child indices. A value that isn't in the list changes nothing.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Bullet gets a positive, finite size whatever the component holds: -2 becomes 2, while 0, NaN and
// infinity become 0.001.
float Sanitize(float v) { return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent; }

// Bullet's narrow phase for a pair of overlapping bounds, except for two bodies of one collision
// family: their pair drops what it had (so no old contact lingers) and is not tested. Asked at
// every step, so a family set or cleared counts at once.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const PhysBody* pa = WorldImpl::BodyOf(a);
  const PhysBody* pb = WorldImpl::BodyOf(b);
  if (pa && pb && pa->rigidbody && pb->rigidbody && pa->rigidbody->collisionFamily != 0 &&
      pa->rigidbody->collisionFamily == pb->rigidbody->collisionFamily) {
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

WorldImpl::WorldImpl(Runtime& runtime) : rt(runtime) {
  world.setGravity(btVector3(0, -9.81f, 0));
  dispatcher.setNearCallback(NearCallback);
  // Sleeping and static objects keep their bounds; we refresh the ones we move ourselves.
  world.setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
  // Scenes are torn down before services, so normally nothing is left; free quietly if it is.
  triggers.Clear();
  for (PhysBody* b : bodies_) {
    RemoveFromWorld(*b);
    if (b->rigidbody) b->rigidbody->body_ = nullptr;
    delete b;
  }
  // Slots go after the bodies because they own the shapes that the Bullet objects and compounds
  // point to.
  for (ColliderSlot* s : slots_) delete s;
}

void WorldImpl::WarnOnce(const std::string& key, const std::string& text) {
  // The key, not the text, decides what counts as a repeat, so a message quoting a changing value
  // is still logged once. Keys built from an object's name are shared by objects of the same name.
  if (warned_.insert(key).second) rt.log().Warning(text);
}

// --- registration ---

void WorldImpl::AddCollider(Collider& c) {
  if (c.slot_) return;
  auto* s = new ColliderSlot;
  s->collider = &c;
  s->index = slots_.size();
  slots_.push_back(s);
  c.slot_ = s;
  // Only queued here: the next Flush picks the body, so a Rigidbody enabled before then is still
  // found.
  s->pendingAssign = true;
  pendingAssign_.push_back(s);
}

void WorldImpl::RemoveCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  // Unlink first: the exits reported below may run code that touches this collider again.
  c.slot_ = nullptr;
  if (s->pendingAssign) EraseValue(pendingAssign_, s);
  // Swap-remove, constant time: with four slots, removing index 1 moves the one at 3 into its
  // place and renumbers it. If the slot is already the last, both lines write it back onto itself
  // and the pop removes it.
  slots_[s->index] = slots_.back();
  slots_[s->index]->index = s->index;
  slots_.pop_back();
  // Must come before the delete, since the body's member list still points at this slot.
  Detach(*s);
  delete s;
}

void WorldImpl::AddRigidbody(Rigidbody& rb) { MarkSubtree(rb.gameObject()); }

// Saves the motion on the component first, so that a body built for it later starts with the same
// velocity and spin. Colliders are then queued to find another Rigidbody further up, or to become
// static.
void WorldImpl::RemoveRigidbody(Rigidbody& rb) {
  if (PhysBody* b = rb.body_) {
    if (auto* r = AsRigid(b->object.get())) {
      rb.velocity_ = ToGlm(r->getLinearVelocity());
      rb.angularVelocity_ = ToGlm(r->getAngularVelocity());
    }
    DestroyBody(b);
  }
  // DestroyBody queued only the members of that body. Triggers under this Rigidbody have bodies of
  // their own, and this walk reaches them.
  MarkSubtree(rb.gameObject());
}

// Descends even into children that have their own Rigidbody. Marking too many costs little, as
// Assign returns early for a collider already in the right body, and the pendingAssign flag keeps
// a slot from being queued twice.
void WorldImpl::MarkSubtree(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& comp : o->components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ && !c->slot_->pendingAssign) {
        c->slot_->pendingAssign = true;
        pendingAssign_.push_back(c->slot_);
      }
    for (GameObject* child : o->children()) stack.push_back(child);
  }
}

// The nearest enabled Rigidbody wins, starting at the collider's own object. A disabled one is
// passed over, so its colliders join the next one up, or become static if there is none.
Rigidbody* WorldImpl::FindRigidbody(const Collider& c) {
  for (GameObject* o = &c.gameObject(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool WorldImpl::InHierarchy(const Collider& c, const GameObject& root) {
  const GameObject& o = c.gameObject();
  return &o == &root || o.IsDescendantOf(&root);
}

Collider* WorldImpl::ColliderAt(const btCollisionObject* o, int childIndex) {
  const PhysBody* b = BodyOf(o);
  if (!b) return nullptr;
  // Valid because Rebuild adds compound children in member order. An index of -1 or one out of
  // range falls through to the representative.
  if (b->compound && childIndex >= 0 && childIndex < static_cast<int>(b->members.size()))
    return b->members[childIndex]->collider;
  return b->representative;
}

// --- assignment ---

void WorldImpl::Flush() {
  // One at a time from the back: reporting exits may add or remove pending slots.
  std::reverse(pendingAssign_.begin(), pendingAssign_.end());
  // The reversal above makes popping from the back follow queue order. Slots queued by a callback
  // land on top and are handled next.
  while (!pendingAssign_.empty()) {
    ColliderSlot* s = pendingAssign_.back();
    pendingAssign_.pop_back();
    s->pendingAssign = false;
    Assign(*s);
  }
  // Rebuilding waits until the assignments are done, so a body that gains five colliders is built
  // once, not five times.
  while (!pendingRebuild_.empty()) {
    PhysBody* b = pendingRebuild_.back();
    pendingRebuild_.pop_back();
    b->pendingRebuild = false;
    Rebuild(*b);
  }
}

void WorldImpl::Assign(ColliderSlot& slot) {
  Collider* c = slot.collider;
  auto* cc = dynamic_cast<CharacterController*>(c);
  Rigidbody* rb = cc ? nullptr : FindRigidbody(*c);
  const bool trigger = !cc && c->isTrigger;

  // Already where it belongs?
  if (PhysBody* cur = slot.body) {
    // These early returns also end a loop: when Assign takes a slot out of a body it had to
    // itself, DestroyBody queues that slot again, and the second visit must find it settled.
    // Without them the slot would be moved and queued forever.
    if (cc && cur->character == cc) return;
    if (trigger && cur->kind == BodyKind::Trigger && cur->attachedRigidbody == rb) return;
    if (!cc && !trigger && rb && cur == rb->body_) return;
    if (!cc && !trigger && !rb && cur->kind == BodyKind::Static && !cur->rigidbody) return;
  }

  Detach(slot);
  // Compares the address only, because the slot may already have been deleted.
  if (c->slot_ != &slot) return;  // a trigger exit reported by Detach took the collider out
  // Looked up again, since those same callbacks may have enabled, disabled or destroyed a
  // Rigidbody.
  rb = cc ? nullptr : FindRigidbody(*c);
  slot.builtTrigger = trigger;

  PhysBody* target = nullptr;
  if (cc) {
    target = NewBody(BodyKind::Character, &c->gameObject());
    target->character = cc;
  } else if (trigger) {
    // A trigger gets a body to itself even under a Rigidbody, because the no-contact-response flag
    // applies to a whole Bullet object and would make the solid colliders pass through things too.
    target = NewBody(BodyKind::Trigger, &c->gameObject());
    target->attachedTrigger = rb != nullptr;
    target->attachedRigidbody = rb;
  } else if (rb) {
    // The first solid collider creates the Rigidbody's body and later ones join it; until then
    // body_ stays null.
    target = rb->body_;
    if (!target) {
      target = NewBody(rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic, &rb->gameObject());
      target->rigidbody = rb;
      rb->body_ = target;
    }
  } else {
    target = NewBody(BodyKind::Static, &c->gameObject());
  }
  Attach(slot, *target);
}

PhysBody* WorldImpl::NewBody(BodyKind kind, GameObject* owner) {
  auto* b = new PhysBody;
  // Ids rise and are not reused when a body goes. TriggerPairs builds its keys from them, which
  // gives its calls their creation order.
  b->id = nextBodyId_++;
  b->kind = kind;
  b->owner = owner;
  b->index = bodies_.size();
  bodies_.push_back(b);
  return b;
}

void WorldImpl::Attach(ColliderSlot& slot, PhysBody& body) {
  body.members.push_back(&slot);
  slot.body = &body;
  PickRepresentative(body);
  // Until the rebuild, the Bullet object lacks the new shape and its child indices may not match
  // the members, so it must not be simulated or queried.
  RemoveFromWorld(body);
  if (!body.pendingRebuild) {
    body.pendingRebuild = true;
    pendingRebuild_.push_back(&body);
  }
}

void WorldImpl::Detach(ColliderSlot& slot) {
  PhysBody* b = slot.body;
  if (!b) return;
  if (b->members.size() == 1) {
    // The body goes with its last collider (its exits name that collider).
    // The slot itself may be gone after this (a callback disabled its collider).
    DestroyBody(b);
    return;
  }
  EraseValue(b->members, &slot);
  slot.body = nullptr;
  slot.child = -1;
  PickRepresentative(*b);
  // Out of the world until rebuilt: its compound still points at the leaving shape.
  RemoveFromWorld(*b);
  if (!b->pendingRebuild) {
    b->pendingRebuild = true;
    pendingRebuild_.push_back(b);
  }
}

// Prefers a collider on the owner itself, then the first member, and leaves null for an empty
// body. Trigger callbacks receive this collider as the one standing for the whole body.
void WorldImpl::PickRepresentative(PhysBody& body) {
  body.representative = nullptr;
  for (ColliderSlot* m : body.members)
    if (&m->collider->gameObject() == body.owner) {
      body.representative = m->collider;
      return;
    }
  if (!body.members.empty()) body.representative = body.members.front()->collider;
}

void WorldImpl::DestroyBody(PhysBody* body) {
  // Otherwise Flush would later rebuild a freed body.
  if (body->pendingRebuild) EraseValue(pendingRebuild_, body);
  bodies_[body->index] = bodies_.back();
  bodies_[body->index]->index = body->index;
  bodies_.pop_back();
  RemoveFromWorld(*body);
  if (body->rigidbody) body->rigidbody->body_ = nullptr;
  // Colliders left behind (a Rigidbody went away) find a new body at the next flush.
  for (ColliderSlot* m : body->members) {
    m->body = nullptr;
    m->child = -1;
    // The first test fails while RemoveCollider is running, as it has already cleared slot_; the
    // slot it is about to delete is therefore not queued.
    if (m->collider->slot_ == m && !m->pendingAssign) {
      m->pendingAssign = true;
      pendingAssign_.push_back(m);
    }
  }
  // Nothing refers to the body any more; report what was inside, then free it.
  triggers.RemoveBody(*body);
  // Freed only now because the exit events read the body's representative and owner.
  delete body;
}

// --- building ---

void WorldImpl::BuildShape(ColliderSlot& slot, const glm::vec3& scale) {
  const ColliderShape d = slot.collider->shape();
  // Sizes use the absolute scale, but builtScale keeps the sign so that a mirrored object also
  // mirrors its collider's centre.
  const glm::vec3 s = glm::abs(scale);
  slot.built = d;
  slot.builtCenter = slot.collider->center;
  slot.builtScale = scale;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half(Sanitize(d.size.x * s.x) * 0.5f, Sanitize(d.size.y * s.y) * 0.5f,
                           Sanitize(d.size.z * s.z) * 0.5f);
      slot.shape = std::make_unique<btBoxShape>(ToBt(half));
      break;
    }
    case ColliderShape::Kind::Sphere:
      slot.shape = std::make_unique<btSphereShape>(Sanitize(d.radius * std::max({s.x, s.y, s.z})));
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = d.axis >= 0 && d.axis <= 2 ? d.axis : 1;
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = Sanitize(d.radius * across);
      // The component's height includes both caps while Bullet's counts only the cylinder. Height
      // 2 with radius 0.5 gives 2 - 1 = 1; height 0.5 with the same radius clamps to 0, which
      // leaves a sphere.
      const float cylinder = std::max(0.f, Sanitize(d.height * along) - 2.f * r);
      if (axis == 0)
        slot.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        slot.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        slot.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
  }
}

namespace {
// World scale as the product of local scales up the chain (ignores shear from rotated parents).
glm::vec3 LossyScale(const Transform& t) {
  glm::vec3 s = t.localScale;
  for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale;
  return s;
}
}  // namespace

void WorldImpl::Rebuild(PhysBody& body) {
  RemoveFromWorld(body);
  glm::vec3 linear(0.f), angular(0.f);
  // Velocity survives a rebuild: it is read from the old Bullet body, or from the values kept on
  // the Rigidbody when there is none yet.
  if (auto* r = AsRigid(body.object.get())) {
    linear = ToGlm(r->getLinearVelocity());
    angular = ToGlm(r->getAngularVelocity());
  } else if (body.rigidbody) {
    linear = body.rigidbody->velocity_;
    angular = body.rigidbody->angularVelocity_;
  }
  // Both go before BuildShape replaces the shapes they point to.
  body.object.reset();
  body.compound.reset();
  if (body.members.empty()) return;

  Transform& ot = body.owner->transform();
  const glm::vec3 ownerScale = LossyScale(ot);
  btCollisionShape* shape = nullptr;
  ColliderSlot* only = body.members.size() == 1 ? body.members.front() : nullptr;
  // A lone collider on the owner needs no compound, as a centre offset is enough. A lone collider
  // on a child does, because it can also be rotated relative to the owner.
  if (only && &only->collider->gameObject() == body.owner) {
    BuildShape(*only, ownerScale);
    only->child = -1;
    only->relative.Clear();
    // The Bullet body's origin is then the collider's centre, not the object's: centre (0, 1, 0)
    // at scale 2 puts it 2 units up. PlaceBody applies this offset.
    body.offset = btTransform(btQuaternion::getIdentity(), ToBt(only->collider->center * ownerScale));
    shape = only->shape.get();
  } else {
    // Children sit in the owner's unscaled frame; their scale (the owner's included) goes
    // into their shapes.
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.members.size()));
    const glm::mat4 ownerFrame = glm::translate(glm::mat4(1.f), ot.position()) * glm::mat4_cast(ot.rotation());
    const glm::mat4 toOwner = glm::inverse(ownerFrame);
    for (size_t i = 0; i < body.members.size(); ++i) {
      ColliderSlot& m = *body.members[i];
      Transform& ct = m.collider->transform();
      const glm::mat4 rel = toOwner * ct.LocalToWorld();
      const glm::vec3 scale = LossyScale(ct);
      // Normalizing the columns strips the scale, leaving the pure rotation that quat_cast needs.
      const glm::quat rot = glm::normalize(glm::quat_cast(glm::mat3(
          glm::normalize(glm::vec3(rel[0])), glm::normalize(glm::vec3(rel[1])), glm::normalize(glm::vec3(rel[2])))));
      // With no rotation, a child at (1, 0, 0) with centre (0, 0.5, 0) and scale 2 lands at (1, 1,
      // 0).
      const glm::vec3 pos = glm::vec3(rel[3]) + rot * (m.collider->center * scale);
      BuildShape(m, scale);
      m.child = static_cast<int>(i);
      m.relative.Store(ct, &ot);
      body.compound->addChildShape(MakePose(pos, rot), m.shape.get());
    }
    body.offset = btTransform::getIdentity();
    shape = body.compound.get();
  }

  if (body.rigidbody) {
    const bool dynamic = body.kind == BodyKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    // Bullet treats mass 0 as immovable, which suits a kinematic body; a dynamic one needs a
    // positive mass from the start.
    const float mass = dynamic ? 1.f : 0.f;  // real mass applied with the other settings below
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 0.6f;
    auto r = std::make_unique<btRigidBody>(info);
    if (dynamic) {
      r->setLinearVelocity(ToBt(linear));
      r->setAngularVelocity(ToBt(angular));
      // Small fast bodies (grenades, casings) sweep against the world instead of tunnelling.
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      const btVector3 ext = mx - mn;
      const float smallest = std::min({ext.x(), ext.y(), ext.z()});
      // A sphere of radius 0.1 has an extent of 0.2: it is swept once it moves more than 0.1 in a
      // step, using an inner sphere of radius 0.08 that fits inside the shape.
      r->setCcdMotionThreshold(smallest * 0.5f);
      r->setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
      r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.object = std::move(r);
    // No valid mass equals -1, so the next comparison always differs. The negative drag likewise
    // makes ApplyRigidbodySettings set gravity again.
    body.mass = -1;  // force the settings below onto the new Bullet body
    body.drag = body.angularDrag = -1;
    body.freezeRotation = false;
  } else {
    body.object = std::make_unique<btCollisionObject>();
    body.object->setCollisionShape(shape);
    int flags = 0;
    switch (body.kind) {
      case BodyKind::Static:
        flags = body.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        break;
      case BodyKind::Trigger:
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (body.attachedTrigger || body.moved ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                    : btCollisionObject::CF_STATIC_OBJECT);
        break;
      default:  // character capsule: moved by its controller
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        break;
    }
    body.object->setCollisionFlags(flags);
  }
  body.object->setUserPointer(&body);
  // The pose is set before the body enters the world, because adding it computes its bounds and
  // those of fixed objects are not refreshed each step. Settings come last, since adding a rigid
  // body gives it the world's gravity.
  PlaceBody(body);
  body.pose.Store(ot);
  AddToWorld(body);
  if (body.rigidbody) ApplyRigidbodySettings(body);
}

void WorldImpl::AddToWorld(PhysBody& body) {
  if (body.inWorld || !body.object) return;
  using namespace groups;
  // Two objects pair only if each one's mask contains the other's group. A static body and an
  // unattached trigger never meet, as neither lists the other, while a trigger attached to a
  // Rigidbody does notice static geometry.
  switch (body.kind) {
    case BodyKind::Static:
      body.group = kStatic;
      body.mask = kDynamic | kAttachedTrigger;
      break;
    case BodyKind::Kinematic:
      body.group = kKinematic;
      body.mask = kDynamic | kTriggers;
      break;
    case BodyKind::Dynamic:
      body.group = kDynamic;
      body.mask = kSolid | kTriggers;
      break;
    case BodyKind::Trigger:
      body.group = body.attachedTrigger ? kAttachedTrigger : kTrigger;
      body.mask = body.attachedTrigger ? (kDynamic | kStatic | kKinematic | kCharacter)
                                       : (kDynamic | kKinematic | kCharacter);
      break;
    case BodyKind::Character:
      body.group = kCharacter;
      body.mask = kDynamic | kTriggers;
      break;
  }
  if (auto* r = AsRigid(body.object.get()))
    world.addRigidBody(r, body.group, body.mask);
  else
    world.addCollisionObject(body.object.get(), body.group, body.mask);
  const bool fixed = (body.kind == BodyKind::Static || body.kind == BodyKind::Trigger) && !body.moved &&
                     !body.attachedTrigger;
  // Fixed geometry sleeps (Bullet skips sleeping pairs and their bounds); whatever we move
  // ourselves never sleeps, so it wakes the bodies it touches.
  if (fixed)
    body.object->setActivationState(ISLAND_SLEEPING);
  else if (body.kind != BodyKind::Dynamic)
    body.object->setActivationState(DISABLE_DEACTIVATION);
  body.inWorld = true;
}

void WorldImpl::RemoveFromWorld(PhysBody& body) {
  if (!body.inWorld) return;
  if (auto* r = AsRigid(body.object.get()))
    world.removeRigidBody(r);
  else
    world.removeCollisionObject(body.object.get());
  body.inWorld = false;
}

bool WorldImpl::AnyMemberOn(const PhysBody& b, uint32_t layerMask) {
  for (const ColliderSlot* m : b.members)
    if (m->collider && (layerMask & LayerBit(m->collider->gameObject().layer))) return true;
  return false;
}

// Moves the Bullet object to where the Transform is, as a jump: velocity is left alone.
void WorldImpl::PlaceBody(PhysBody& body) {
  if (!body.object) return;
  Transform& t = body.owner->transform();
  const glm::vec3 pos = t.position();
  btTransform pose;
  if (body.kind == BodyKind::Character) {
    // Upright whatever the object's rotation; the centre still turns with it.
    const ColliderSlot* s = body.members.front();
    pose = btTransform(btQuaternion::getIdentity(), ToBt(pos + t.rotation() * (s->builtCenter * s->builtScale)));
  } else {
    // The offset is multiplied on the right, so it turns with the object.
    pose = MakePose(pos, t.rotation()) * body.offset;
  }
  body.object->setWorldTransform(pose);
  // The interpolation pose would otherwise still hold the old place, and a sleeping body would
  // hang at the new one without falling.
  if (auto* r = AsRigid(body.object.get()); r && body.kind == BodyKind::Dynamic) {
    r->setInterpolationWorldTransform(pose);
    r->activate(true);
  }
  // The world does not refresh all bounds by itself, so a moved body would be looked for at its
  // old place. Dynamic bodies were just activated and get theirs in the step.
  if (body.inWorld && body.kind != BodyKind::Dynamic) world.updateSingleAabb(body.object.get());
}

// Compares the component's public fields with the copies last applied and passes on only the
// differences, so it can be called repeatedly at little cost.
void WorldImpl::ApplyRigidbodySettings(PhysBody& body) {
  Rigidbody* rb = body.rigidbody;
  auto* r = AsRigid(body.object.get());
  if (!rb || !r) return;
  const BodyKind want = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  if (want != body.kind) {
    // Kinematic <-> dynamic (a limp body, a thrown prop): a new Bullet body in a new group.
    body.kind = want;
    // Rebuild calls back into this method, but the kind now matches, so the recursion ends there
    // and the remaining settings are applied by that inner call.
    Rebuild(body);
    return;
  }
  if (body.kind != BodyKind::Dynamic) return;
  float mass = rb->mass;
  if (!std::isfinite(mass) || mass <= 0.f) {
    WarnOnce("mass:" + rb->gameObject().name,
             "Rigidbody on '" + rb->gameObject().name + "' has mass " + std::to_string(rb->mass) + "; using 1");
    mass = 1.f;
  }
  if (mass != body.mass) {
    btVector3 inertia(0, 0, 0);
    r->getCollisionShape()->calculateLocalInertia(mass, inertia);
    r->setMassProps(mass, inertia);
    r->updateInertiaTensor();
    body.mass = mass;
  }
  // Has to run before the drag block below, which overwrites the negative drag that marks a
  // freshly built body.
  if (rb->useGravity != body.gravity || body.drag < 0) {
    body.gravity = rb->useGravity;
    if (rb->useGravity) {
      r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(world.getGravity());
    } else {
      r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(btVector3(0, 0, 0));
    }
    r->activate(true);
  }
  if (rb->drag != body.drag || rb->angularDrag != body.angularDrag) {
    // Bullet scales velocity by (1 - damping)^dt each step: e^(-drag·t) needs 1 - e^(-drag).
    auto damping = [](float d) { return std::isfinite(d) && d > 0 ? 1.f - std::exp(-d) : 0.f; };
    // Drag 1 gives a damping of 1 - 0.368 = 0.632, so after one second 0.368 of the speed is left,
    // which is e^(-1). Negative or non-finite drag counts as none.
    r->setDamping(damping(rb->drag), damping(rb->angularDrag));
    body.drag = rb->drag;
    body.angularDrag = rb->angularDrag;
  }
  if (rb->freezeRotation != body.freezeRotation) {
    body.freezeRotation = rb->freezeRotation;
    r->setAngularFactor(rb->freezeRotation ? 0.f : 1.f);
    // The angular factor only blocks new spin; what the body already has must be cleared by hand.
    if (rb->freezeRotation) r->setAngularVelocity(btVector3(0, 0, 0));
  }
}

}  // namespace bk::detail
