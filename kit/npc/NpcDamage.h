// An NPC's health and death: hit points, the alive and enemy flags, the death event, and the
// limp-body switch (ragdoll bodies handed to physics, and back). Hit locations pass their
// damage here; a blast or a blow that finds the NPC without a location lands here directly.
//
// Order of a killing hit, all inside ApplyDamage: hit points drop to 0 or below; the death
// event fires (the game's hook first, then onDeath listeners); then the kit's own death — the
// brain stops, the capsule leaves the world, the ragdoll is requested. Hits at 0 or below are
// ignored, so the event fires once per NPC. The switch to a limp body happens in the frame
// tick that follows.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "kit/KitSounds.h"
#include "kit/combat/Damage.h"

namespace bk {
class Rigidbody;
}

namespace kit {

class NpcDamage : public bk::Behaviour, public Damageable {
 public:
  float hitPoints = 100.f;
  bool isAlive = false;  // from the NPC's start until its death
  bool isEnemy = true;   // the enemy side; false for the player's friendly bots
  // The limp body: at least two bodies make a ragdoll (fewer: the NPC just stops).
  std::vector<bk::Handle<bk::Rigidbody>> ragdollBodies;
  bool ragdollRequested = false;  // set at death; clearing it makes the body animated again
  bool isAnimated = true;         // false while limp
  bk::Handle<bk::Transform> heldGunModel;  // the gun the NPC carries, if any
  // The gun item the kit dropped itself (only when the game installs no limp-body hook).
  bk::Handle<bk::GameObject> spawnedGunItem;
  float deathPush = 3.5f;       // units/s given to the limp bodies along the killing hit
  float corpseLifetime = 0.f;   // seconds of game time a corpse stays; 0 keeps it
  std::string deathClip = sounds::kDeath;

  bk::Signal<NpcDamage&> onDeath;                       // the death event, after the hook
  bk::Signal<NpcDamage&, const DamageInfo&> onDamaged;  // every accepted hit that did not kill

  void ApplyDamage(const DamageInfo& info) override;
  bool Defeated() const override { return hitPoints <= 0.f; }
  bool CanRagdoll() const { return ragdollBodies.size() >= 2; }
  const DamageInfo& lastHit() const { return lastHit_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct RestPose {
    bk::Handle<bk::Transform> transform;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  struct ColliderLayer {
    bk::Handle<bk::GameObject> object;
    int layer = 0;
  };
  // The limp body falls as one: the heaviest body is simulated and the others ride on it, held
  // at the pose they had against it when the NPC went limp.
  struct Rider {
    bk::Handle<bk::Rigidbody> body;
    glm::vec3 offset{0.f};                   // in the lead body's frame
    glm::quat turn{1.f, 0.f, 0.f, 0.f};      // relative to the lead body
  };
  void HoldRiders();
  void Die();
  void GoLimp();
  void GoAnimated();
  void DropGunItem();
  void SetAnimationEnabled(bool on);

  DamageInfo lastHit_;
  std::vector<RestPose> rest_;
  std::vector<ColliderLayer> layers_;
  bk::Handle<bk::Rigidbody> lead_;
  std::vector<Rider> riders_;
  // A body that has lain still for a while is put to sleep whole: holding its riders every
  // frame would keep them, and through their contacts the lead, simulated for as long as the
  // corpse lies there. Anything that wakes one part wakes the whole body.
  float stillSeconds_ = 0;
  bool resting_ = false;
  bool leadSeen_ = false;  // leadWas_ holds the lead's pose at the last frame
  glm::vec3 leadWas_{0.f};
  glm::quat leadTurnWas_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace kit
