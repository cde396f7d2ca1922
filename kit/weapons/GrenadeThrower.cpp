// The off-hand throw: spawning the live grenade.
#include "kit/weapons/GrenadeThrower.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Layers.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Grenade.h"

namespace kit {
namespace {
constexpr float kGrenadeRadius = 0.1f;  // units: the live grenade's sphere
}  // namespace

// Releases live grenades and slides the holding hand into view. Raise drops the hand fully and
// sets a rate, which LateUpdate then applies in game time until the hand is up. Throw does not
// check that pose: it spends one round, then copies the launch, fuse and blast settings onto a new
// Grenade, which flies on its own from there.
void GrenadeThrower::Raise(float seconds) {
  raised_ = 0.f;
  raiseRate_ = seconds > 0.f ? 1.f / seconds : 1000.f;
}

void GrenadeThrower::LateUpdate() {
  raised_ = std::min(1.f, raised_ + raiseRate_ * runtime().time.deltaTime);
  transform().localPosition = viewPosition + glm::vec3(0.f, -0.35f * (1.f - raised_), 0.f);
}

bk::GameObject* GrenadeThrower::Throw() {
  if (ammo <= 0) return nullptr;
  --ammo;
  bk::Runtime& rt = runtime();
  const bk::Transform& from = aim ? *aim.Get() : transform();
  const glm::vec3 forward = from.forward();
  const glm::vec3 eye = from.position();
  glm::vec3 start = eye + forward * 0.5f - from.up() * 0.15f;
  // The hand is out in front of the eye: against a wall it would be inside the wall, where the
  // grenade's sweep cannot see the wall's faces and it would fly on through. Sweep from the eye
  // (inside the thrower's body) to the hand and release it on this side of whatever is there.
  const glm::vec3 reach = start - eye;
  const float reachLength = glm::length(reach);
  if (reachLength > 1e-4f) {
    const glm::vec3 dir = reach / reachLength;
    if (auto hit = rt.Service<bk::PhysicsWorld>().Raycast(eye, dir, reachLength + kGrenadeRadius,
                                                          layers::kGrenadeBounceMask))
      start = eye + dir * std::max(0.f, hit->distance - kGrenadeRadius);
  }

  bk::GameObject* o = rt.CreateObject("grenadeLive");
  o->layer = layers::kProjectile;
  o->transform().localPosition = start;
  o->transform().localScale = glm::vec3(0.2f);
  auto* r = o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, glm::vec4(0.25f, 0.32f, 0.2f, 1.f));
  (void)r;
  auto* g = o->AddComponent<Grenade>();
  g->radius = kGrenadeRadius;
  g->velocity = forward * throwSpeed + glm::vec3(0.f, throwLift, 0.f);
  g->fuse = fuseTime;
  g->blast = blast;
  g->cause.cause = DamageCause::Explosion;
  if (PlayerController* p = owner.Get()) {
    const glm::vec3 v = p->velocity();
    g->velocity += glm::vec3(v.x, 0.f, v.z);
    g->cause.attacker = &p->gameObject();
    g->cause.attackerPosition = p->transform().position();
  }
  return o;
}

}  // namespace kit
