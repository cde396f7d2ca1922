// NPC damage: the damage step, death, and the limp-body switch.
#include "kit/npc/NpcDamage.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Hooks.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcAnimator.h"
#include "kit/Layers.h"

namespace kit {

// Saves the pose that GoAnimated puts back, so it has to run before any body goes limp.
void NpcDamage::Awake() {
  for (auto& body : ragdollBodies) {
    if (!body) continue;
    bk::Transform& t = body->transform();
    rest_.push_back({&t, t.localPosition, t.localRotation});
  }
}

void NpcDamage::Start() {
  isAlive = true;
  if (auto& hook = runtime().Service<Hooks>().npcStarted) hook(*this);
}

// A survivor's hit goes to the brain, then to the listeners. A killing hit runs the hook, onDeath
// and Die in that order, so the first two still see isAlive true. Damage they deal to this NPC in
// turn stops at the hitPoints check.
void NpcDamage::ApplyDamage(const DamageInfo& info) {
  if (hitPoints <= 0.f) return;  // already dead: no second death
  // A NaN would pass through std::max into hitPoints, fail the "> 0" test and kill at once.
  if (!std::isfinite(info.amount)) {
    runtime().log().Warning("NpcDamage '" + gameObject().name + "': ignored a hit of non-finite damage");
    return;
  }
  // Stored before the outcome is known, since GoLimp later takes the push direction from it.
  lastHit_ = info;
  // A negative amount counts as zero and can't heal, though it is still reported as a hit.
  hitPoints -= std::max(info.amount, 0.f);
  if (hitPoints > 0.f) {
    if (auto* ai = gameObject().GetComponent<NpcAi>()) ai->OnDamaged(info);
    onDamaged.Invoke(*this, info);
    return;
  }
  // The death event, then the kit's own death handling.
  if (auto& hook = runtime().Service<Hooks>().npcDied) hook(*this);
  onDeath.Invoke(*this);
  Die();
}

// Only requests the ragdoll; Update makes the switch. A corpseLifetime of zero or less leaves the
// body in place.
void NpcDamage::Die() {
  bk::Runtime& rt = runtime();
  isAlive = false;
  if (auto* ai = gameObject().GetComponent<NpcAi>()) ai->OnDeath();
  if (auto* agent = gameObject().GetComponent<bk::NavAgent>()) agent->SetEnabled(false);
  if (auto* cc = gameObject().GetComponent<bk::CharacterController>()) cc->SetEnabled(false);
  if (!deathClip.empty() && rt.Service<bk::AudioClips>().Has(deathClip))
    rt.Service<bk::Audio>().PlayClipAtPoint(rt.Service<bk::AudioClips>().Find(deathClip), transform().position(), 1.f);
  if (CanRagdoll()) {
    ragdollRequested = true;
  } else if (auto* anim = gameObject().GetComponent<NpcAnimator>()) {
    anim->Fall();  // no ragdoll: the animation topples the body instead
  }
  if (corpseLifetime > 0.f) {
    Invoke(corpseLifetime, [this] { runtime().Destroy(&gameObject()); });
  }
}

void NpcDamage::Update() {
  if (!CanRagdoll()) return;
  if (ragdollRequested && isAnimated) {
    GoLimp();
  } else if (!ragdollRequested && !isAnimated) {
    GoAnimated();
  } else if (!isAnimated) {
    HoldRiders();
  }
}

void NpcDamage::HoldRiders() {
  bk::Rigidbody* lead = lead_.Get();
  if (!lead) return;
  if (resting_) {
    bool woken = !lead->IsSleeping();
    for (const Rider& r : riders_)
      if (bk::Rigidbody* body = r.body.Get(); body && !body->IsSleeping()) woken = true;
    if (!woken) return;
    resting_ = false;  // a shot, a blast or a push: the whole body moves again
    stillSeconds_ = 0;
    leadSeen_ = false;
    lead->WakeUp();
  }
  const bk::Transform& l = lead->transform();
  const glm::vec3 at = l.position(), v = lead->velocity(), w = lead->angularVelocity();
  const glm::quat turn = l.rotation();
  constexpr float kStillSpeed = 0.05f;  // units (and radians) a second
  constexpr float kStillFor = 0.5f;     // seconds of game time before the body rests
  // Judged by how far the lead went since the last frame, not by its velocity: a body lying on
  // the floor can report a frame's worth of gravity as velocity for as long as it lies there.
  if (const float dt = runtime().time.deltaTime; dt > 0.f) {
    const glm::quat d = glm::inverse(leadTurnWas_) * turn;
    const float turned = 2.f * glm::length(glm::vec3(d.x, d.y, d.z));
    const bool still = leadSeen_ && glm::distance(at, leadWas_) < kStillSpeed * dt && turned < kStillSpeed * dt;
    stillSeconds_ = still ? stillSeconds_ + dt : 0.f;
  }
  leadWas_ = at;
  leadTurnWas_ = turn;
  leadSeen_ = true;
  if (stillSeconds_ >= kStillFor) {
    // Placed by the last frame's hold already; placing them again now would wake them.
    lead->Sleep();
    for (const Rider& r : riders_)
      if (bk::Rigidbody* body = r.body.Get()) body->Sleep();
    resting_ = true;
    return;
  }
  for (const Rider& r : riders_) {
    bk::Rigidbody* body = r.body.Get();
    if (!body) continue;
    const glm::vec3 arm = turn * r.offset;
    body->transform().SetPosition(at + arm);
    body->transform().SetRotation(turn * r.turn);
    body->SetVelocity(v + glm::cross(w, arm));  // moving as a point of the lead body moves
    body->SetAngularVelocity(w);
  }
}

void NpcDamage::SetAnimationEnabled(bool on) {
  if (auto* anim = gameObject().GetComponent<NpcAnimator>()) anim->SetEnabled(on);
}

void NpcDamage::GoLimp() {
  SetAnimationEnabled(false);
  // Limp bodies go on the hit-location layer: still shot and aimed at, never blocking the
  // player's capsule.
  layers_.clear();
  for (auto& body : ragdollBodies) {
    if (!body) continue;
    std::vector<bk::GameObject*> stack{&body->gameObject()};
    while (!stack.empty()) {
      bk::GameObject* o = stack.back();
      stack.pop_back();
      if (o->GetComponent<bk::Collider>() && o->layer != layers::kHitLocation) {
        layers_.push_back({o, o->layer});
        o->layer = layers::kHitLocation;
      }
      for (bk::GameObject* c : o->children()) stack.push_back(c);
    }
  }
  glm::vec3 push = lastHit_.direction;
  if (!std::isfinite(push.x) || glm::dot(push, push) < 1e-6f) push = -transform().forward();
  push = glm::normalize(glm::vec3(push.x, 0.f, push.z) + glm::vec3(0.f, 0.25f, 0.f)) * deathPush;
  // The parts lie against each other: left to collide, they shove each other awake for as
  // long as the body lies there. Each still meets the floor, walls and other bodies.
  const int family = static_cast<int>(gameObject().SlotIndex()) + 1;
  for (auto& body : ragdollBodies) {
    if (!body) continue;
    body->collisionFamily = family;
    body->isKinematic = false;
    body->AddForce(push, bk::ForceMode::VelocityChange);
  }
  // One body falls: the heaviest leads, the rest keep their pose against it.
  lead_.Reset();
  riders_.clear();
  stillSeconds_ = 0;
  resting_ = false;
  leadSeen_ = false;
  for (auto& body : ragdollBodies)
    if (body && (!lead_ || body->mass > lead_->mass)) lead_ = body;
  if (bk::Rigidbody* lead = lead_.Get()) {
    const glm::quat inv = glm::inverse(lead->transform().rotation());
    for (auto& body : ragdollBodies)
      if (body && body.Get() != lead)
        riders_.push_back({body, inv * (body->transform().position() - lead->transform().position()),
                           inv * body->transform().rotation()});
  }
  if (auto& hook = runtime().Service<Hooks>().limpBodyOn) {
    hook(*this);
  } else {
    DropGunItem();
  }
  isAnimated = false;
}

void NpcDamage::GoAnimated() {
  lead_.Reset();
  riders_.clear();
  for (auto& body : ragdollBodies)
    if (body) {
      body->isKinematic = true;
      body->collisionFamily = 0;
    }
  for (auto& r : rest_) {
    if (!r.transform) continue;
    r.transform->localPosition = r.position;
    r.transform->localRotation = r.rotation;
  }
  for (auto& l : layers_)
    if (l.object) l.object->layer = l.layer;
  layers_.clear();
  if (heldGunModel) heldGunModel->gameObject().SetActive(true);
  if (spawnedGunItem) runtime().Destroy(spawnedGunItem.Get());
  spawnedGunItem.Reset();
  SetAnimationEnabled(true);
  isAnimated = true;
}

void NpcDamage::DropGunItem() {
  if (!heldGunModel || !heldGunModel->gameObject().activeInHierarchy()) return;
  bk::Transform& gun = *heldGunModel;
  // Created beside the NPC, not under it, so the gun doesn't follow the body or go when the corpse
  // is destroyed.
  bk::GameObject* item = runtime().CreateObject(gameObject().name + "Gun", gameObject().parent());
  item->transform().SetPosition(gun.position());
  item->transform().SetRotation(gun.rotation());
  item->layer = layers::kDefault;
  if (auto* r = gun.gameObject().GetComponent<bk::MeshRenderer>()) {
    auto* copy = item->AddComponent<bk::MeshRenderer>(r->primitive, r->color);
    copy->mesh = r->mesh;
  }
  item->AddComponent<bk::BoxCollider>(glm::vec3(0.1f, 0.16f, 0.6f));
  item->AddComponent<bk::Rigidbody>()->mass = 3.f;
  // Hiding the model also makes the check at the top turn away a second drop until GoAnimated
  // shows it again.
  gun.gameObject().SetActive(false);
  spawnedGunItem = item;
}

}  // namespace kit
