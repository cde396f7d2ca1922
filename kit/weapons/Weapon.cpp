// Weapons: the trigger, rays and projectiles, reloads, spread and the view model's motion.
#include "kit/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitSounds.h"
#include "kit/KitMath.h"
#include "kit/combat/Damage.h"
#include "kit/combat/Effects.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/Crosshair.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Projectile.h"

namespace kit {
namespace {

// Turns trigger pulls into shots and moves the gun in the player's hands. Fire checks readiness,
// cadence and ammunition, then either traces rays, whose hits go through Strike to a Damageable,
// or launches a Projectile that carries its own damage. Both paths end in Effects, which starts
// the flash, sound, recoil and kick. Reloading runs as a routine, and its flag blocks firing and
// aiming until it ends. Update eases bloom and zoom, then LateUpdate builds the pose from the
// timers and blends the other methods set.
constexpr float kFlashSeconds = 0.05f;
constexpr float kFovSpeed = 240.f;  // degrees per second of zoom
constexpr glm::vec4 kImpactWorld{0.75f, 0.7f, 0.6f, 1.f};
constexpr glm::vec4 kImpactFlesh{0.5f, 0.07f, 0.06f, 0.8f};  // kept subtle: a dark, small spray

// Climbs from the struck object through its parents and returns the first Damageable met, so a hit
// on a child collider counts for the character that owns it. Null means plain scenery or a prop.
Damageable* DamageTaker(bk::GameObject& o) {
  for (bk::GameObject* p = &o; p; p = p->parent())
    for (auto& c : p->components())
      if (auto* d = dynamic_cast<Damageable*>(c.get())) return d;
  return nullptr;
}

// Moves at most maxStep and stops exactly on the target, so the blends built on it neither
// overshoot nor jitter. A step of 0, as in a frozen frame, leaves the value alone.
float Toward(float from, float to, float maxStep) {
  return from < to ? std::min(to, from + maxStep) : std::max(to, from - maxStep);
}

}  // namespace

void Weapon::Awake() {
  // Negative means "not set", so counts of 0 or more given before Awake are kept. For the reserve,
  // -1 is a real value (endless) and only lower numbers are replaced.
  if (ammoInMagazine < 0) ammoInMagazine = std::max(0, stats.magazineSize);
  if (reserveAmmo < -1) reserveAmmo = stats.reserveAmmo;
  if (!audioSource) audioSource = gameObject().GetComponent<bk::AudioSource>();
  // Written as a negated test so that NaN is caught along with zero and negatives. Fire divides by
  // this rate.
  if (!(stats.fireRate > 0.f)) {
    runtime().log().Warning("weapon '" + weaponName + "' has a fire rate of " + std::to_string(stats.fireRate) +
                            "; using 1 shot per second");
    stats.fireRate = 1.f;
  }
}

// Overwrites both counts instead of adding to them. A reload already under way then finds nothing
// to take.
void Weapon::Refill() {
  ammoInMagazine = std::max(0, stats.magazineSize);
  reserveAmmo = stats.reserveAmmo;
}

// Adds bloom and movement to the base spread, then shrinks the whole sum when crouching. With a
// hip spread of 2, moveSpread 1 and half the run speed, it gives 2.5, or 1.75 crouched. Being off
// the ground adds one more full moveSpread.
float Weapon::currentSpread() const {
  float spread = (aiming_ ? stats.aimSpread : stats.hipSpread) + bloom_;
  if (const PlayerController* p = owner.Get()) {
    const glm::vec3 v = p->velocity();
    const float run = std::max(p->runSpeed, 0.1f);
    spread += stats.moveSpread * std::clamp(glm::length(glm::vec2(v.x, v.z)) / run, 0.f, 1.5f);
    if (!p->isGrounded()) spread += stats.moveSpread;
    if (p->isCrouching()) spread *= 0.7f;
  }
  return std::max(0.f, spread);
}

// Damage share by distance: full up to falloffStart, then a straight line down to minFalloff at
// falloffEnd. With 20, 60 and 0.5, a hit at 40 units gives t = 0.5 and a share of 0.75. An end at
// or before the start turns falloff off, which also avoids dividing by zero.
float Weapon::Falloff(float distance) const {
  if (distance <= stats.falloffStart || stats.falloffEnd <= stats.falloffStart) return 1.f;
  const float t = std::clamp((distance - stats.falloffStart) / (stats.falloffEnd - stats.falloffStart), 0.f, 1.f);
  return 1.f - t * (1.f - stats.minFalloff);
}

glm::vec3 Weapon::MuzzlePosition() const {
  if (const bk::Transform* m = muzzle.Get()) return m->position();
  return transform().position();
}

// Releases at most one shot per call and returns true only if one left, so holding the trigger
// means calling it every frame. Refusals leave the cadence and the ammunition untouched, though an
// empty magazine starts a reload or clicks.
bool Weapon::Fire() {
  if (!isActiveAndEnabled() || !ready_ || reloading_) return false;
  bk::Runtime& rt = runtime();
  if (rt.time.timeScale <= 0.f) return false;  // a frozen game fires nothing
  const double now = rt.time.scaledTimeExact;
  const double interval = 1.0 / stats.fireRate;
  // The tiny tolerance keeps rounding in the summed intervals from delaying a due shot by a whole
  // frame.
  if (now + 1e-9 < nextFire_) return false;
  if (ammoInMagazine <= 0) {
    // Nonzero includes the endless -1, so that case reloads as well. The dry click is for a
    // reserve of exactly 0, spaced 0.35 s apart while the trigger is held.
    if (reserveAmmo != 0) {
      Reload();
    } else if (now >= dryQuietUntil_) {
      if (bk::AudioSource* a = audioSource.Get()) a->PlayOneShot(sounds::kDryFire, 0.8f);
      dryQuietUntil_ = now + 0.35;
    }
    return false;
  }
  // Keep the cadence exact over frames while the trigger is held; start afresh after a pause.
  nextFire_ = (now - nextFire_ < interval) ? nextFire_ + interval : now + interval;
  // The slot was booked above from the time the shot was due, not the frame it came in: at 10
  // shots per second, one due at 1.00 and fired at 1.016 books 1.10. After a pause, firing at 2.00
  // books 2.10, so missed slots never come out as a burst.
  --ammoInMagazine;
  ++shotsFired;

  const bk::Transform& a = aim ? *aim.Get() : transform();
  const glm::vec3 origin = a.position();
  const glm::vec3 forward = a.forward();
  // Taken before this shot's bloom is added, so a shot widens only those after it. All pellets
  // share this one value but each draws its own direction.
  const float spread = currentSpread();
  if (stats.kind == FireKind::Projectile) {
    Launch(origin, math::InCone(forward, spread, rt.random()));
  } else {
    for (int i = 0; i < std::max(1, stats.pellets); ++i) ShootRay(origin, math::InCone(forward, spread, rt.random()));
  }
  // The cap applies to bloom alone; the base and movement spread come on top of it.
  bloom_ = std::min(stats.maxSpread, bloom_ + stats.spreadPerShot);
  Effects();
  // Reload checks its conditions again when the delay is over, so this does nothing if the player
  // has already started reloading or the weapon is disabled.
  if (ammoInMagazine == 0 && reserveAmmo != 0) Invoke(0.2, [this] { Reload(); });
  return true;
}

// The ray that counts runs from the view, while the tracer or flame is drawn from the muzzle to
// the same end point. A miss is drawn out to full range.
void Weapon::ShootRay(const glm::vec3& origin, const glm::vec3& dir) {
  bk::Runtime& rt = runtime();
  auto hit = rt.Service<bk::PhysicsWorld>().Raycast(origin, dir, stats.range, stats.bulletMask);
  const glm::vec3 end = hit ? hit->point : origin + dir * stats.range;
  if (stats.weaponClass == WeaponClass::Flamer)
    SpawnEffect(rt, "flame", bk::PrimitiveType::Sphere, glm::mix(MuzzlePosition(), end, 0.5f), stats.tracerColor,
                0.15f, glm::vec3(0.25f), glm::vec3(0.9f));
  else
    SpawnTracer(rt, MuzzlePosition(), end, stats.tracerColor);
  if (hit) Strike(*hit, origin, dir);
}

// Runs once per pellet that hits, so each deals its own damage and marks the crosshair. Loose
// bodies are pushed whether or not they can take damage; decals go only on things that cannot.
void Weapon::Strike(const bk::RaycastHit& hit, const glm::vec3& origin, const glm::vec3& dir) {
  bk::Runtime& rt = runtime();
  bk::Collider* collider = hit.collider;
  if (!collider) return;
  Damageable* target = DamageTaker(collider->gameObject());
  if (bk::Rigidbody* rb = collider->attachedRigidbody(); rb && !rb->isKinematic)
    rb->AddForceAtPosition(dir * stats.impactPush, hit.point, bk::ForceMode::VelocityChange);
  SpawnImpact(rt, hit.point, hit.normal, target ? kImpactFlesh : kImpactWorld);
  if (!target) {
    if (TakesDecal(collider)) SpawnDecal(rt, hit.point, hit.normal);
    return;
  }
  DamageInfo info;
  info.amount = stats.damage * Falloff(hit.distance);
  info.cause = stats.weaponClass == WeaponClass::Flamer ? DamageCause::Fire : DamageCause::Bullet;
  info.point = hit.point;
  info.direction = dir;
  // The view's position, not the muzzle's, is reported as the source of the hit.
  info.attackerPosition = origin;
  if (const PlayerController* p = owner.Get()) info.attacker = &p->gameObject();
  target->ApplyDamage(info);
  if (Crosshair* c = crosshair.Get()) c->ShowHit();
}

void Weapon::Launch(const glm::vec3& origin, const glm::vec3& dir) {
  bk::Runtime& rt = runtime();
  // Aim where the view's ray meets the world, so a shot from the barrel lands on the crosshair.
  auto target = rt.Service<bk::PhysicsWorld>().Raycast(origin, dir, stats.range, stats.bulletMask);
  const glm::vec3 aimPoint = target ? target->point : origin + dir * stats.range;
  const glm::vec3 start = MuzzlePosition();
  glm::vec3 heading = aimPoint - start;
  // Close to a wall the muzzle may be level with or past the aim point, and the line between them
  // would point sideways or backwards. Within 2 units the view's direction is used instead, which
  // also avoids normalizing a zero vector.
  heading = glm::length(heading) > 2.f ? glm::normalize(heading) : dir;

  bk::GameObject* o = rt.CreateObject("projectile");
  o->layer = layers::kProjectile;
  o->transform().localPosition = start;
  o->transform().localRotation = math::LookRotation(heading);
  auto* p = o->AddComponent<Projectile>();
  p->velocity = heading * stats.projectileSpeed;
  p->gravity = stats.projectileGravity;
  p->maxDistance = stats.range;
  p->damage = stats.damage;
  p->mask = stats.bulletMask;
  p->impactPush = stats.impactPush;
  // A blast radius above 0 is what makes the shot explosive; there is no separate switch.
  p->explodes = stats.blastRadius > 0.f;
  p->blast.radius = stats.blastRadius;
  p->blast.damage = stats.blastDamage;
  p->sticks = stats.weaponClass == WeaponClass::Crossbow;
  p->cause.cause = DamageCause::Bullet;  // a direct hit; a blast sets its own cause
  p->cause.attackerPosition = origin;
  if (const PlayerController* pc = owner.Get()) p->cause.attacker = &pc->gameObject();

  // The body's look: a rocket, a bolt or a ball of energy.
  bk::GameObject* body = rt.CreateObject("body", o);
  switch (stats.weaponClass) {
    case WeaponClass::Crossbow:
      body->transform().localScale = {0.03f, 0.03f, 0.6f};
      body->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::vec4(0.45f, 0.3f, 0.15f, 1.f));
      break;
    case WeaponClass::BigEnergyGun: {
      body->transform().localScale = glm::vec3(0.6f);
      auto* r = body->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, stats.flashColor);
      r->unlit = true;
      break;
    }
    default:
      body->transform().localScale = {0.12f, 0.25f, 0.12f};
      // The capsule is long in y, so a quarter turn about x lays it along z, the axis the bolt's
      // box is also long in.
      body->transform().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
      body->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Capsule, glm::vec4(0.35f, 0.4f, 0.3f, 1.f));
      break;
  }
}

// Flash end is set in game time and LateUpdate switches the flash off. The shot sound falls back
// to the audio service when the weapon has no usable source of its own.
void Weapon::Effects() {
  bk::Runtime& rt = runtime();
  flashUntil_ = rt.time.scaledTimeExact + kFlashSeconds;
  if (bk::MeshRenderer* f = muzzleFlash.Get()) f->SetEnabled(true);
  if (bk::Light* l = flashLight.Get()) l->SetEnabled(true);
  if (bk::AudioSource* a = audioSource.Get(); a && a->isActiveAndEnabled())
    a->PlayOneShot(stats.shotClip, 1.f);
  else
    rt.Service<bk::Audio>().PlayOneShot(stats.shotClip, 1.f);
  if (LookCamera* l = look.Get())
    l->AddRecoil(stats.recoilPitch * (aiming_ ? 0.6f : 1.f), rt.random().Range(-stats.recoilYaw, stats.recoilYaw));
  kick_ = 1.f;
  PlayerController* p = owner.Get();
  // Sprinting stays blocked for a short while after each shot, so sustained fire holds the player
  // to running speed.
  if (p) p->CancelSprint();
  // NPCs within earshot turn towards the shot.
  const bk::Transform& a = aim ? *aim.Get() : transform();
  rt.Service<NpcRegistry>().ReportShot(a.position(), stats.noiseRadius, p ? &p->gameObject() : nullptr);
}

// Returns true only when a reload really starts, so repeated calls are harmless. It also drops the
// sights.
bool Weapon::Reload() {
  if (!isActiveAndEnabled() || reloading_ || ammoInMagazine >= stats.magazineSize || reserveAmmo == 0) return false;
  reloading_ = true;
  aiming_ = false;
  if (bk::AudioSource* a = audioSource.Get(); a && a->isActiveAndEnabled()) a->PlayOneShot(sounds::kReload, 0.8f);
  reloadRoutine_ = StartRoutine(ReloadRoutine());
  return true;
}

bk::Routine Weapon::ReloadRoutine() {
  co_await bk::WaitForSeconds(stats.reloadTime);
  // Rounds move only after the wait, so a reload cut short changes no counts. With 12 of 30 loaded
  // and 10 in reserve, take is 18, cut to 10, leaving 22 and 0. An endless reserve fills all 18
  // and stays at -1.
  int take = stats.magazineSize - ammoInMagazine;
  if (reserveAmmo >= 0) {
    take = std::min(take, reserveAmmo);
    reserveAmmo -= take;
  }
  ammoInMagazine += std::max(0, take);
  reloading_ = false;
}

void Weapon::CancelPull() {
  if (reloading_) {
    StopRoutine(reloadRoutine_);
    reloading_ = false;
  }
  SetAiming(false);
}

// A refused request is not remembered: the caller must ask again once the reload is over or the
// weapon is ready.
void Weapon::SetAiming(bool aiming) { aiming_ = aiming && !reloading_ && ready_; }

// Sets only the rate; LateUpdate does the moving from the current height, so a half-raised gun is
// down in half the time. Zero seconds becomes a rate of 1000, which finishes within a 1 ms frame.
void Weapon::Lower(float seconds) { raiseRate_ = -(seconds > 0.f ? 1.f / seconds : 1000.f); }

void Weapon::Raise(float seconds) {
  // Starts from fully down even if the gun was partly up.
  raised_ = std::min(raised_, 0.f);
  raiseRate_ = seconds > 0.f ? 1.f / seconds : 1000.f;
}

void Weapon::Update() {
  const float dt = runtime().time.deltaTime;
  bloom_ = std::max(0.f, bloom_ - stats.spreadRecovery * dt);
  // Aim zoom and the matching slower look.
  if (bk::Camera* cam = camera.Get()) {
    const float want = aiming_ && stats.aimFov > 0.f ? stats.aimFov : hipFov;
    cam->fieldOfView = Toward(cam->fieldOfView, want, kFovSpeed * dt);
    // Look speed follows the zoom as it moves: 30 degrees against a hip view of 60 gives 0.5. The
    // floor of 1 guards the division.
    if (LookCamera* l = look.Get()) l->SetAimScale(cam->fieldOfView / std::max(hipFov, 1.f));
  }
}

// Rebuilds the whole pose each frame from viewPosition and the blends, so offsets never pile up.
void Weapon::LateUpdate() {
  bk::Runtime& rt = runtime();
  const float dt = rt.time.deltaTime;
  raised_ = std::clamp(raised_ + raiseRate_ * dt, 0.f, 1.f);
  // The kick springs back fast at first and settles softly, shot after shot.
  kick_ *= std::exp(-11.f * dt);
  reloadDip_ = Toward(reloadDip_, reloading_ ? 1.f : 0.f, 5.f * dt);
  reloadClock_ = reloading_ ? reloadClock_ + dt : 0.f;
  aimBlend_ = Toward(aimBlend_, aiming_ ? 1.f : 0.f, 7.f * dt);
  // Smoothstep: the linear blend gets a soft start and end, for example 0.25 becomes about 0.16.
  const float ease = aimBlend_ * aimBlend_ * (3.f - 2.f * aimBlend_);

  // Sway with the legs: a figure-of-eight that follows the walking speed, small on the sights.
  float speed = 0.f;
  // In the air the speed counts as 0, so the sway fades out instead of stopping dead.
  if (const PlayerController* p = owner.Get(); p && p->isGrounded()) {
    const glm::vec3 v = p->velocity();
    speed = std::sqrt(v.x * v.x + v.z * v.z);
  }
  bobAmount_ = Toward(bobAmount_, std::min(speed / 5.f, 1.5f), 4.f * dt);
  // Wraps at two full turns because the sines below use half the phase; wrapping at one turn would
  // make the gun jump to the other side.
  bobPhase_ = std::fmod(bobPhase_ + dt * (5.f + speed * 1.2f), 6.2831853f * 2.f);
  const float sway = bobAmount_ * (1.f - 0.8f * ease);
  const glm::vec3 bob{std::sin(bobPhase_ * 0.5f) * 0.014f * sway, -std::abs(std::cos(bobPhase_ * 0.5f)) * 0.012f * sway, 0.f};

  // Heavier guns kick harder (the class's muzzle climb), less on the sights.
  const float kick = kick_ * std::clamp(stats.recoilPitch * 0.6f, 0.6f, 2.2f) * (1.f - 0.4f * ease);
  // A reload tips the gun over and brings it down, with a tug as the magazine seats.
  const float tug = reloading_ ? std::max(0.f, std::sin(reloadClock_ * 9.f)) * 0.3f * reloadDip_ : 0.f;

  const glm::vec3 aimAt{0.f, -0.1f, 0.42f};  // centred under the eye when aiming
  glm::vec3 pos = glm::mix(viewPosition, aimAt, ease) + bob;
  // Lowering hides the gun 0.35 units down, and the reload dip, tug and kick are added on top, so
  // they can overlap.
  pos += glm::vec3(-0.03f * reloadDip_, -0.35f * (1.f - raised_) - 0.06f * reloadDip_ - 0.02f * tug, -0.05f * kick);
  transform().localPosition = pos;
  transform().SetLocalEulerAngles({16.f * reloadDip_ + 25.f * (1.f - raised_) - 5.f * kick + 6.f * tug,
                                   -10.f * reloadDip_ + bob.x * 60.f, 32.f * reloadDip_ + bob.x * 40.f});
  const bool flashOver = rt.time.scaledTimeExact >= flashUntil_;
  if (bk::MeshRenderer* f = muzzleFlash.Get())
    if (f->enabled() && flashOver) f->SetEnabled(false);
  if (bk::Light* l = flashLight.Get())
    if (l->enabled() && flashOver) l->SetEnabled(false);
}

// Puts back what the weapon changed outside itself, the camera's field of view and the look scale,
// since Update no longer runs to ease them. Clearing ready_ keeps Fire refusing until it is set
// again.
void Weapon::OnDisable() {
  if (reloading_) reloading_ = false;  // the routine stops with the component
  aiming_ = false;
  ready_ = false;
  raised_ = 0.f;
  if (bk::Camera* cam = camera.Get()) cam->fieldOfView = hipFov;
  if (LookCamera* l = look.Get()) l->SetAimScale(1.f);
  if (bk::MeshRenderer* f = muzzleFlash.Get()) f->SetEnabled(false);
  if (bk::Light* l = flashLight.Get()) l->SetEnabled(false);
  aimBlend_ = 0.f;
  bk::Behaviour::OnDisable();
}

}  // namespace kit
