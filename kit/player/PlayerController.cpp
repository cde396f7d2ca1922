// The player: movement, water, health and death.
#include "kit/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "kit/KitSounds.h"
#include "kit/Hooks.h"
#include "kit/Layers.h"
#include "kit/combat/SlowMotion.h"
#include "kit/player/Crosshair.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerInput.h"
#include "kit/player/WaterVolume.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace kit {
namespace {

constexpr float kGroundStick = 2.f;     // units/s of downward push that keeps the feet on slopes
constexpr float kSinkSpeed = 1.f;       // units/s a still swimmer sinks
constexpr float kSwimUpSpeed = 2.5f;    // units/s up while jump is held in water
constexpr float kWaterDrag = 8.f;       // units/s² towards the swim target speed
constexpr float kEyeSpeed = 4.f;        // units/s the camera moves when crouching or standing
constexpr float kDeadEyeHeight = 0.35f; // where the view ends up after the death fall

// Moves by at most maxStep and lands exactly on the target without overshooting: from 0 to 5 in
// steps of 2 gives 2, 4, 5.
float Toward(float from, float to, float maxStep) {
  return from < to ? std::min(to, from + maxStep) : std::max(to, from - maxStep);
}

// The same along a straight line, so the direction of change is kept: from (0, 0) to (3, 4) with a
// step of 1 gives (0.6, 0.8).
glm::vec2 Toward(glm::vec2 from, glm::vec2 to, float maxStep) {
  const glm::vec2 d = to - from;
  const float len = glm::length(d);
  return len <= maxStep || len < 1e-6f ? to : from + d / len * maxStep;
}

}  // namespace

void PlayerController::Awake() {
  bk::GameObject& o = gameObject();
  if (!controller) controller = o.GetComponent<bk::CharacterController>();
  if (!input) input = o.GetComponent<PlayerInput>();
  if (!look) look = o.GetComponentInChildren<LookCamera>(true);
  // Has to follow the search for look, which it takes the camera from.
  if (!cameraTransform && look) cameraTransform = &look->transform();
  if (!weaponSwitcher) weaponSwitcher = o.GetComponentInChildren<WeaponSwitcher>(true);
  if (!crosshair) crosshair = o.GetComponentInChildren<Crosshair>(true);
  if (!audioSource) audioSource = o.GetComponent<bk::AudioSource>();
  // Must come before the clamp below, since std::clamp is undefined when its upper bound is less
  // than its lower one.
  if (!std::isfinite(maxHealth) || maxHealth <= 0.f) maxHealth = 100.f;
  health = std::clamp(std::isfinite(health) ? health : maxHealth, 0.f, maxHealth);
  eyeHeight_ = standEyeHeight;
  if (bk::CharacterController* cc = controller.Get()) {
    cc->height = standHeight;
    // Centring at half the height puts the capsule's bottom at the object's origin; UpdateCrouch
    // keeps the same relation when the height changes.
    cc->center = {0.f, standHeight * 0.5f, 0.f};
  } else {
    runtime().log().Error("player '" + o.name + "' has no CharacterController; it cannot move");
  }
}

float PlayerController::runtimeTime() const { return static_cast<float>(runtime().time.scaledTimeExact); }

Weapon* PlayerController::CurrentWeapon() const {
  const WeaponSwitcher* s = weaponSwitcher.Get();
  return s ? s->CurrentWeapon() : nullptr;
}

bool PlayerController::isGrounded() const {
  const bk::CharacterController* cc = controller.Get();
  return cc && cc->isGrounded();
}

// --- health ---

void PlayerController::Heal(float amount) {
  if (!std::isfinite(amount) || amount <= 0.f) return;
  // Under one hit point nothing heals, which also keeps the dead down, as Die leaves their health
  // at 0.
  if (health < 1.f) return;
  health = std::min(maxHealth, health + amount);
}

void PlayerController::Damage(float amount, DamageCause cause) {
  DamageInfo info;
  info.amount = amount;
  info.cause = cause;
  info.point = FeetPosition();
  info.attackerPosition = info.point;  // from nowhere in particular
  ApplyDamage(info);
}

bool PlayerController::isProtected() const { return runtime().time.scaledTimeExact < protectedUntil; }

void PlayerController::ApplyDamage(const DamageInfo& info) {
  if (dead_ || !std::isfinite(info.amount) || info.amount <= 0.f) return;
  // Protection stops neither drowning nor falls, only the other causes.
  if (isProtected() && info.cause != DamageCause::Drown && info.cause != DamageCause::Fall) return;
  health -= info.amount;
  // Listeners run before the death check and see the raw result: a hit of 9 on 5 health shows them
  // -4, and only then is it set to 0.
  onDamaged.Invoke(info);
  if (health <= 0.f) {
    health = 0.f;
    Die();
    return;
  }
  // Drowning does damage every frame, so without this 0.4 second gap the hurt sound would restart
  // each frame.
  if (runtimeTime() >= hurtQuietUntil_) {
    PlaySound(hurtSound, 0.7f);
    hurtQuietUntil_ = runtimeTime() + 0.4f;
  }
}

void PlayerController::Die() {
  if (dead_) return;
  // Set before anything else, so a hook or listener below that deals more damage or calls Die
  // again returns at once.
  dead_ = true;
  health = std::min(health, 0.f);
  // The kit's death steps, in this order.
  runtime().Service<SlowMotion>().Off();
  // The sound follows drowning_, not the cause of the last hit: a bullet that kills a player
  // already out of breath still plays the drowning one.
  runtime().Service<bk::Audio>().PlayOneShot(drowning_ ? drownDeathSound : deathSound, 1.f);
  if (PlayerInput* in = input.Get()) in->Clear();
  // Vertical speed is left alone, because Move keeps running for the dead and a player killed in
  // mid-air must still come down.
  velocity_.x = velocity_.z = 0.f;
  sprinting_ = false;
  // The view falls and the hands drop.
  if (LookCamera* l = look.Get()) {
    l->lookEnabled = false;
    l->Tilt(-25.f, 0.6f);
  }
  if (WeaponSwitcher* s = weaponSwitcher.Get()) s->HolsterForDeath();
  Hooks& hooks = runtime().Service<Hooks>();
  if (hooks.playerDied) hooks.playerDied(*this);
  onDeath.Invoke();
}

void PlayerController::Teleport(const glm::vec3& position) {
  // Otherwise the speed of a fall would carry over to the new place.
  velocity_ = glm::vec3(0.f);
  if (bk::CharacterController* cc = controller.Get())
    cc->Teleport(position);
  else
    transform().SetPosition(position);
}

// --- frame ---

void PlayerController::Update() {
  const float dt = runtime().time.deltaTime;
  // The dead get an empty frame. The order below matters: Move reads the crouch and sprint state
  // set just before it, and UpdateWater tests the position Move has reached.
  const InputFrame f = (!dead_ && input) ? input->frame : InputFrame{};
  if (!dead_) {
    UpdateCrouch(f.crouch);
    const bool wantSprint = f.sprint && f.move.y > 0.3f && !crouching_ && !inWater() && !f.fire && !f.aim &&
                            runtimeTime() >= sprintBlockedUntil_;
    sprinting_ = wantSprint;
  }
  Move(dt);
  if (!dead_) UpdateWater(dt);
  UpdateCamera(dt);
  if (!dead_) Footsteps(dt);
}

void PlayerController::UpdateCrouch(bool togglePressed) {
  const InputFrame& f = input ? input->frame : InputFrame{};
  if (togglePressed) {
    if (!crouching_) {
      crouching_ = true;
      sprinting_ = false;
    } else if (CanStand()) {
      // Without headroom the press does nothing and the player stays crouched; it has to be
      // pressed again once there is room.
      crouching_ = false;
    }
  } else if (crouching_ && f.sprint && f.move.y > 0.3f && CanStand()) {
    crouching_ = false;  // sprinting off gets up
  }
  if (bk::CharacterController* cc = controller.Get()) {
    const float h = crouching_ ? crouchHeight : standHeight;
    if (cc->height != h) {
      cc->height = h;
      cc->center = {0.f, h * 0.5f, 0.f};
    }
  }
}

// Casts five rays up, one in the middle and four at 0.7 of the radius, from just below the
// capsule's top to standing height. With heights 1.2 and 1.8 they start at 1.15 and reach 0.65,
// ending at 1.8. The player's own layer is masked out so that it can't block itself.
bool PlayerController::CanStand() const {
  const bk::CharacterController* cc = controller.Get();
  if (!cc) return true;
  auto& physics = runtime().Service<bk::PhysicsWorld>();
  const glm::vec3 feet = FeetPosition();
  const float reach = standHeight - cc->height + 0.05f;
  const float r = cc->radius * 0.7f;
  const glm::vec3 offsets[] = {{0, 0, 0}, {r, 0, 0}, {-r, 0, 0}, {0, 0, r}, {0, 0, -r}};
  for (const glm::vec3& o : offsets) {
    const glm::vec3 from = feet + o + glm::vec3(0.f, cc->height - 0.05f, 0.f);
    if (physics.Raycast(from, {0, 1, 0}, reach, cc->collisionMask & ~bk::LayerBit(layers::kPlayer))) return false;
  }
  return true;
}

void PlayerController::Move(float dt) {
  bk::CharacterController* cc = controller.Get();
  if (dt <= 0.f || !cc || !cc->isActiveAndEnabled()) return;  // a frozen game moves nothing
  const InputFrame f = (!dead_ && input) ? input->frame : InputFrame{};
  const bool grounded = cc->isGrounded();
  const bool water = inWater();

  glm::vec2 m = f.move;
  float mag = glm::length(m);
  if (!std::isfinite(mag)) m = glm::vec2(0.f), mag = 0.f;
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and is cut to 1, while a half-tilted
  // stick keeps its smaller value.
  if (mag > 1.f) m /= mag, mag = 1.f;
  // On foot, half tilt gives walkSpeed and full tilt runSpeed, linear on both sides: 0.25 is half
  // of walkSpeed, 0.75 midway between the two. Sprinting ignores the tilt.
  float speed;
  if (water)
    speed = swimSpeed * mag;
  else if (sprinting_)
    speed = sprintSpeed;
  else if (crouching_)
    speed = crouchSpeed * mag;
  else
    speed = mag <= 0.5f ? walkSpeed * mag / 0.5f : glm::mix(walkSpeed, runSpeed, (mag - 0.5f) / 0.5f);

  glm::vec3 fwd = transform().forward();
  fwd.y = 0.f;
  // Looking straight up or down would leave nothing to normalize, hence the fixed fallback.
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
  const glm::vec3 right(fwd.z, 0.f, -fwd.x);
  glm::vec3 wish = right * m.x + fwd * m.y;
  if (glm::length(wish) > 1e-4f) wish = glm::normalize(wish) * speed;

  const float accel = acceleration * (grounded || water ? 1.f : airControl);
  const glm::vec2 horiz = Toward(glm::vec2(velocity_.x, velocity_.z), glm::vec2(wish.x, wish.z), accel * dt);

  float vy = velocity_.y;
  // Applies only off the bottom; a player standing in water goes through the ground branches
  // below.
  if (water && !grounded) {
    float target = f.jumpHeld ? kSwimUpSpeed : -kSinkSpeed;
    // Bob at the surface instead of leaping out of it.
    if (f.jumpHeld && FeetPosition().y + eyeHeight_ > WaterSurface() + 0.15f) target = 0.f;
    vy = Toward(vy, target, kWaterDrag * dt);
  } else if (f.jump && grounded && !crouching_) {
    // Take-off speed that gravity uses up exactly at jumpHeight: gravity 10 and height 1.25 give 5
    // units/s.
    vy = std::sqrt(2.f * gravity * jumpHeight);
  } else if (grounded && vy <= 0.f) {
    // Set afresh each grounded frame, so gravity doesn't pile up while standing and walking off a
    // ledge starts from a slow fall.
    vy = -kGroundStick;
  } else {
    vy -= gravity * dt;
  }

  const uint32_t flags = cc->Move(glm::vec3(horiz.x, vy, horiz.y) * dt);
  // A bumped head ends the rise at once instead of hanging under the ceiling until gravity has
  // eaten the speed.
  if ((flags & bk::kCollidedAbove) && vy > 0.f) vy = 0.f;
  // What actually happened sideways (walls stop the player), what was asked vertically.
  const glm::vec3 moved = cc->velocity();
  velocity_ = glm::vec3(moved.x, vy, moved.z);
}

float PlayerController::WaterSurface() const {
  // With no active volume the surface stays at minus infinity, so every "below the surface" test
  // is false without a special case. Where volumes overlap, the highest surface counts.
  float top = -std::numeric_limits<float>::infinity();
  for (const auto& h : waters_)
    if (const WaterVolume* w = h.Get(); w && w->gameObject().activeInHierarchy()) top = std::max(top, w->SurfaceY());
  return top;
}

bool PlayerController::inWater() const { return FeetPosition().y < WaterSurface(); }

void PlayerController::UpdateWater(float dt) {
  waters_.erase(std::remove_if(waters_.begin(), waters_.end(), [](const auto& h) { return !h; }), waters_.end());
  // Measured at the eyes, whereas inWater measures at the feet: a wading player swims slowly but
  // doesn't lose breath.
  underwater_ = FeetPosition().y + eyeHeight_ < WaterSurface();
  if (bk::Image* tint = underwaterTint.Get(); tint && tint->enabled() != underwater_) tint->SetEnabled(underwater_);
  if (!underwater_) {
    // One frame with the eyes above water gives the whole breath back.
    underwaterFor_ = 0.f;
    drowning_ = false;
    return;
  }
  underwaterFor_ += dt;
  if (underwaterFor_ > breathSeconds) {
    // Set before the damage, since Die picks its sound by it. Scaling by dt spreads the loss
    // evenly: 10 per second at a 0.02 second frame takes 0.2.
    drowning_ = true;
    Damage(drownDamagePerSecond * dt, DamageCause::Drown);
  }
}

void PlayerController::UpdateCamera(float dt) {
  const float target = dead_ ? kDeadEyeHeight : crouching_ ? crouchEyeHeight : standEyeHeight;
  eyeHeight_ = Toward(eyeHeight_, target, (dead_ ? 2.f : kEyeSpeed) * dt);
  if (bk::Transform* cam = cameraTransform.Get()) cam->localPosition = {0.f, eyeHeight_, 0.f};
}

void PlayerController::Footsteps(float dt) {
  const float speed = glm::length(glm::vec2(velocity_.x, velocity_.z));
  // Distance already walked is kept through a stop or a jump, so the next step sounds after the
  // remainder.
  if (!isGrounded() || inWater() || speed < 0.5f) return;
  stride_ += speed * dt;
  // Sprinting lengthens the stride by a quarter: a strideLength of 2 sounds every 2.5 units.
  if (stride_ < strideLength * (sprinting_ ? 1.25f : 1.f)) return;
  stride_ = 0.f;
  PlaySound(sounds::FootstepClipName(footstep_++), crouching_ ? 0.2f : 0.45f);
}

void PlayerController::PlaySound(const std::string& clip, float volume) {
  if (bk::AudioSource* s = audioSource.Get(); s && s->isActiveAndEnabled())
    s->PlayOneShot(clip, volume);
  else
    runtime().Service<bk::Audio>().PlayOneShot(clip, volume);
}

// --- water volumes ---

void PlayerController::OnTriggerEnter(bk::Collider& other) {
  auto* w = other.gameObject().GetComponent<WaterVolume>();
  if (!w) return;
  // Each volume is listed once, however many enter events it sends, so a single exit removes it.
  for (const auto& h : waters_)
    if (h.Get() == w) return;
  waters_.emplace_back(w);
}

void PlayerController::OnTriggerExit(bk::Collider& other) {
  auto* w = other.gameObject().GetComponent<WaterVolume>();
  if (!w) return;
  waters_.erase(std::remove_if(waters_.begin(), waters_.end(), [w](const auto& h) { return h.Get() == w || !h; }),
                waters_.end());
}

}  // namespace kit
