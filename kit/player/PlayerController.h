// The first-person player on a capsule CharacterController: walking, running, sprinting,
// crouching, jumping, gravity, swimming and drowning; health, healing, damage and death.
// Speeds in units per second, heights in units, times in seconds of game time.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "kit/KitSounds.h"
#include "kit/combat/Damage.h"

namespace bk {
class CharacterController;
class AudioSource;
class Image;
}  // namespace bk

namespace kit {

class PlayerInput;
class LookCamera;
class WeaponSwitcher;
class Weapon;
class Crosshair;
class WaterVolume;

class PlayerController : public bk::Behaviour, public Damageable {
 public:
  // --- health ---
  float maxHealth = 100.f;
  float health = 100.f;
  // Spawn protection: hits are ignored until this game time (seconds), as just after a team
  // match puts the player in.
  double protectedUntil = -1;
  bool isProtected() const;

  // --- movement ---
  float walkSpeed = 4.f;     // stick pushed up to halfway
  float runSpeed = 6.f;      // stick or keys fully pushed
  float sprintSpeed = 8.f;   // sprint held while moving forward
  float crouchSpeed = 2.2f;
  float swimSpeed = 2.5f;
  float acceleration = 45.f;   // units/s² towards the wished speed on the ground
  float airControl = 0.25f;    // share of that acceleration in the air
  float jumpHeight = 1.2f;     // units the feet rise at the top of a standing jump
  float gravity = 20.f;        // units/s², stronger than the world's for a snappy jump
  float standHeight = 1.8f;    // capsule, units
  float crouchHeight = 1.1f;
  float standEyeHeight = 1.6f;   // camera above the feet, units
  float crouchEyeHeight = 0.95f;
  float strideLength = 2.3f;     // units between footstep sounds

  // --- water ---
  float breathSeconds = 8.f;          // under water before drowning starts
  float drownDamagePerSecond = 12.f;  // hit points per second while drowning

  // --- sounds (clip names) ---
  std::string deathSound = sounds::kDeath;
  std::string drownDeathSound = sounds::kDeathDrown;
  std::string hurtSound = sounds::kHurt;

  // --- parts (the prefab sets them; empty ones are looked up on this object and below) ---
  bk::Handle<bk::CharacterController> controller;
  bk::Handle<PlayerInput> input;
  bk::Handle<LookCamera> look;
  bk::Handle<bk::Transform> cameraTransform;
  bk::Handle<WeaponSwitcher> weaponSwitcher;
  bk::Handle<Crosshair> crosshair;
  bk::Handle<bk::AudioSource> audioSource;
  bk::Handle<bk::Image> underwaterTint;  // optional screen tint shown while the eyes are under water

  bk::Signal<const DamageInfo&> onDamaged;  // after the hit points went down
  bk::Signal<> onDeath;                     // after the death steps and the hook

  // Raises health by `amount` up to maxHealth. Ignored while health is below 1 (the dead are
  // not healed) and for amounts that are not positive.
  void Heal(float amount);
  // Hits (bullets, blasts, drowning). At 0 or below the player dies, once.
  void ApplyDamage(const DamageInfo& info) override;
  bool Defeated() const override { return dead_; }
  // A hit from no one (the water, a test), at the feet.
  void Damage(float amount, DamageCause cause = DamageCause::Bullet);
  // The kit's death steps — slow motion off, the death sound (the drowning one while
  // drowning), movement input zeroed and sprint cancelled — then the death hook.
  void Die();
  // Puts the feet at `position` (world) at once; triggers react at the next physics step.
  void Teleport(const glm::vec3& position);
  // Firing stops a sprint (weapons call this).
  void CancelSprint() { sprinting_ = false; sprintBlockedUntil_ = runtimeTime() + 0.35f; }

  Weapon* CurrentWeapon() const;
  bool isDead() const { return dead_; }
  bool isCrouching() const { return crouching_; }
  bool isSprinting() const { return sprinting_; }
  bool isGrounded() const;
  bool inWater() const;
  bool isUnderwater() const { return underwater_; }
  bool isDrowning() const { return drowning_; }
  float secondsUnderwater() const { return underwaterFor_; }
  glm::vec3 velocity() const { return velocity_; }
  glm::vec3 FeetPosition() const { return transform().position(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(bk::Collider& other) override;
  void OnTriggerExit(bk::Collider& other) override;

 private:
  void Move(float dt);
  void UpdateCrouch(bool togglePressed);
  void UpdateWater(float dt);
  void UpdateCamera(float dt);
  void Footsteps(float dt);
  bool CanStand() const;
  float WaterSurface() const;  // highest surface of the volumes the player is in, or -inf
  float runtimeTime() const;
  void PlaySound(const std::string& clip, float volume);

  bool dead_ = false;
  bool crouching_ = false;
  bool sprinting_ = false;
  float sprintBlockedUntil_ = -1.f;
  glm::vec3 velocity_{0.f};  // horizontal from input, vertical from gravity and jumps
  float eyeHeight_ = 1.6f;
  float stride_ = 0;
  int footstep_ = 0;
  float hurtQuietUntil_ = -1.f;
  std::vector<bk::Handle<WaterVolume>> waters_;
  bool underwater_ = false;
  bool drowning_ = false;
  float underwaterFor_ = 0;
};

}  // namespace kit
