// The physics world's private state: the Bullet world, the bodies built from collider
// components, and the bookkeeping that keeps them in step with the scene. Only the sources in
// engine/physics include this (it pulls in Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/TriggerPairs.h"

namespace bk {
class Runtime;
class Rigidbody;
class CharacterController;
class GameObject;
class Transform;
}  // namespace bk

namespace bk::detail {

// Broadphase groups. Bullet pairs two objects only when each one's group is in the other's
// mask: static geometry never pairs with static geometry or with fixed trigger volumes, and
// character capsules pair only with what the step must see (dynamic bodies, triggers) — their
// own movement uses sweeps.
namespace groups {
constexpr int kDynamic = 1;
constexpr int kStatic = 2;
constexpr int kKinematic = 4;
constexpr int kTrigger = 8;           // trigger volume not under a Rigidbody
constexpr int kAttachedTrigger = 16;  // trigger volume moving with a Rigidbody
constexpr int kCharacter = 32;
constexpr int kSolid = kDynamic | kStatic | kKinematic | kCharacter;
constexpr int kTriggers = kTrigger | kAttachedTrigger;
}  // namespace groups

// Bullet's own upcast dereferences its argument; bodies being rebuilt have no object.
inline btRigidBody* AsRigid(btCollisionObject* o) { return o ? btRigidBody::upcast(o) : nullptr; }

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic, Trigger, Character };

// Local position, rotation and scale along a transform chain as seen at the last sync, so an
// unchanged pose costs a few compares per level instead of matrix products.
class PoseCache {
 public:
  // True when a transform from `t` up to (not including) `stop` differs from the stored
  // values, or the chain itself differs (reparenting).
  bool Changed(const Transform& t, const Transform* stop = nullptr) const;
  void Store(const Transform& t, const Transform* stop = nullptr);
  void Clear() { links_.clear(); valid_ = false; }

  struct Link {
    const Transform* t;  // compared by address only, never dereferenced
    glm::vec3 p;
    glm::quat r;
    glm::vec3 s;
  };

 private:
  std::vector<Link> links_;
  bool valid_ = false;
};

struct PhysBody;

// One enabled collider in the world.
struct ColliderSlot {
  Collider* collider = nullptr;
  PhysBody* body = nullptr;
  size_t index = 0;  // position in WorldImpl::slots_
  int child = -1;    // child index in the body's compound shape; -1 when the shape is the body's own
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape built;  // what the shape was built from
  glm::vec3 builtCenter{0.f};
  glm::vec3 builtScale{1.f};
  bool builtTrigger = false;
  PoseCache relative;  // the collider's object up to the body's owner (compound children)
  bool pendingAssign = false;
};

// One Bullet collision object: a static collider, a trigger volume, a character capsule, or a
// Rigidbody with every collider under it (a compound when there are several or offsets).
struct PhysBody {
  uint32_t id = 0;  // creation order; orders trigger events
  BodyKind kind = BodyKind::Static;
  GameObject* owner = nullptr;  // whose Transform places the body
  Rigidbody* rigidbody = nullptr;
  CharacterController* character = nullptr;
  std::vector<ColliderSlot*> members;
  Collider* representative = nullptr;  // reported as `other` in trigger events
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigidbody bodies
  std::unique_ptr<btCompoundShape> compound;
  btTransform offset = btTransform::getIdentity();  // owner pose -> body pose
  size_t index = 0;  // position in WorldImpl::bodies_
  bool inWorld = false;
  bool pendingRebuild = false;
  bool moved = false;  // a static body that moved: flagged kinematic so it wakes what it touches
  bool attachedTrigger = false;
  Rigidbody* attachedRigidbody = nullptr;  // a trigger's Rigidbody (compared, never dereferenced)
  bool awake = false;  // dynamic: was simulated last step (its pose still needs writing back)
  PoseCache pose;
  // Rigidbody settings as last applied to Bullet.
  float mass = 0;
  bool gravity = true;
  float drag = -1;
  float angularDrag = -1;
  bool freezeRotation = false;
  int group = 0;
  int mask = 0;
};

class WorldImpl {
 public:
  explicit WorldImpl(Runtime& runtime);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  Runtime& rt;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  TriggerPairs triggers;

  // Component registration (from OnEnable / OnDisable).
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);

  // Applies pending enables, disables and reassignments, then rebuilds changed bodies.
  void Flush();
  // Pushes moved Transforms and changed component settings to Bullet.
  void SyncPoses();
  // One frame: sync, simulate `dt` seconds (nothing when 0), write dynamic poses back. True
  // when it simulated, and so trigger changes are due (DetectTriggers).
  bool Step(float dt);
  // Enter and exit calls for the overlaps the last step changed.
  void DetectTriggers();

  static PhysBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysBody*>(o->getUserPointer()); }
  // Whether any collider of the body is on a layer in `layerMask`: a compound whose pieces are
  // all on other layers (another NPC's hit boxes) can give a query nothing.
  static bool AnyMemberOn(const PhysBody& b, uint32_t layerMask);
  static ColliderSlot* SlotOf(const Collider& c) { return c.slot_; }
  // The collider behind a hit on `o` (childIndex from Bullet's shape info, -1 if none).
  static Collider* ColliderAt(const btCollisionObject* o, int childIndex);
  // True when `c` is on `root` or under it.
  static bool InHierarchy(const Collider& c, const GameObject& root);
  // The nearest enabled Rigidbody on the collider's object or an ancestor.
  static Rigidbody* FindRigidbody(const Collider& c);

  // Places a body where its owner's Transform says (character capsules stay upright).
  void PlaceBody(PhysBody& body);
  // Logs a warning the first time `key` is seen, so a bad call each frame does not flood.
  void WarnOnce(const std::string& key, const std::string& text);

  const std::vector<PhysBody*>& bodies() const { return bodies_; }
  size_t ColliderCount() const { return slots_.size(); }

 private:
  void Assign(ColliderSlot& slot);
  PhysBody* NewBody(BodyKind kind, GameObject* owner);
  void Attach(ColliderSlot& slot, PhysBody& body);
  void Detach(ColliderSlot& slot);
  void DestroyBody(PhysBody* body);
  void Rebuild(PhysBody& body);
  void RemoveFromWorld(PhysBody& body);
  void AddToWorld(PhysBody& body);
  void BuildShape(ColliderSlot& slot, const glm::vec3& scale);
  void ApplyRigidbodySettings(PhysBody& body);
  void PickRepresentative(PhysBody& body);
  void MarkSubtree(GameObject& root);
  void ApplyForces(float dt, bool impulses);
  void WriteBack();

  std::vector<ColliderSlot*> slots_;
  std::vector<PhysBody*> bodies_;
  std::vector<ColliderSlot*> pendingAssign_;
  std::vector<PhysBody*> pendingRebuild_;
  std::unordered_set<std::string> warned_;
  uint32_t nextBodyId_ = 1;
};

}  // namespace bk::detail
