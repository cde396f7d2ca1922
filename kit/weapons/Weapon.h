// One gun in the player's hands. Its "Fire" operation (Fire) pulls the trigger once: it shoots
// when the gun is up, loaded and its fire-rate timer allows, casting rays (or launching a
// projectile) from the view along the aim with the current spread. Timers and reloads run in
// game time, so a frozen time scale stops them. Stats are per class (WeaponStats).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "kit/weapons/WeaponStats.h"

namespace bk {
class AudioSource;
class Camera;
class Light;
class GameObject;
class MeshRenderer;
struct RaycastHit;
}  // namespace bk

namespace kit {

class LookCamera;
class PlayerController;
class Crosshair;

class Weapon : public bk::Behaviour {
 public:
  std::string weaponName;
  std::string displayName;  // what the ammo read-out shows; empty shows weaponName
  WeaponStats stats;
  int ammoInMagazine = -1;  // rounds loaded; -1 until set up (then a full magazine)
  int reserveAmmo = -2;     // spare rounds, -1 endless; -2 until set up (then stats.reserveAmmo)
  float hipFov = 65.f;       // camera field of view when not aiming, degrees

  bk::Handle<bk::Transform> aim;          // rays start here along its forward (the camera)
  bk::Handle<bk::Transform> muzzle;       // flashes, tracers and projectiles start here
  bk::Handle<bk::MeshRenderer> muzzleFlash;
  bk::Handle<bk::Light> flashLight;       // lights the surroundings while the flash shows
  bk::Handle<PlayerController> owner;     // the shooter: attacker, sprint, movement spread
  bk::Handle<LookCamera> look;            // recoil, aim sensitivity
  bk::Handle<bk::Camera> camera;          // aim zoom
  bk::Handle<Crosshair> crosshair;        // hit marker
  bk::Handle<bk::AudioSource> audioSource;
  glm::vec3 viewPosition{0.17f, -0.19f, 0.5f};  // where it sits in the view when raised, local

  int shotsFired = 0;  // trigger pulls that shot

  // The "Fire" message: true when a shot went off now.
  bool Fire();
  // Starts a reload (if there is room in the magazine and spare rounds); true if it started.
  bool Reload();
  // Lets go of the trigger and stops a reload in progress (the round count stays).
  void CancelPull();
  void SetAiming(bool aiming);
  // A full magazine and the class's spare rounds (a weapon given again).
  void Refill();

  // The weapon switcher's lowering and raising: ready weapons fire.
  void SetReady(bool ready) { ready_ = ready; }
  void Lower(float seconds);
  void Raise(float seconds);

  bool isReady() const { return ready_; }
  bool isReloading() const { return reloading_; }
  bool isAiming() const { return aiming_; }
  float range() const { return stats.range; }
  uint32_t bulletMask() const { return stats.bulletMask; }
  // The cone half-angle of the next shot, degrees.
  float currentSpread() const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bk::Routine ReloadRoutine();
  void ShootRay(const glm::vec3& origin, const glm::vec3& dir);
  void Launch(const glm::vec3& origin, const glm::vec3& dir);
  void Strike(const bk::RaycastHit& hit, const glm::vec3& origin, const glm::vec3& dir);
  float Falloff(float distance) const;
  glm::vec3 MuzzlePosition() const;
  void Effects();

  bool ready_ = false;
  bool reloading_ = false;
  bool aiming_ = false;
  bk::RoutineHandle reloadRoutine_;
  double nextFire_ = -1e9;   // game time the next shot may go
  double dryQuietUntil_ = -1e9;
  double flashUntil_ = -1e9;
  float bloom_ = 0;          // degrees
  float raised_ = 0;         // 0 down .. 1 up (the view pose)
  float raiseRate_ = 4.f;    // per second, signed by direction
  float kick_ = 0;           // recoil push-back of the view model, 0..1
  float reloadDip_ = 0;      // 0..1
  float aimBlend_ = 0;       // 0 hip .. 1 sights, eased
  float bobPhase_ = 0;       // radians of the walk's sway cycle
  float bobAmount_ = 0;      // 0 still .. 1 walking, eased
  float reloadClock_ = 0;    // seconds into the reload, for its motions
};

}  // namespace kit
