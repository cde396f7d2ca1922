// The off-hand grenade: the hand that holds it, its own count, and the throw that releases a
// live Grenade along the view. The weapon switcher runs the throw (raise, pull the pin,
// release); this component only knows how to be shown and how to let go.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "kit/combat/Explosion.h"

namespace bk {
class GameObject;
}

namespace kit {

class PlayerController;

class GrenadeThrower : public bk::Behaviour {
 public:
  int ammo = 99;            // the kit's own grenade count (a game may count its own besides)
  float raiseTime = 0.15f;  // seconds to bring the hand up
  float pullTime = 0.35f;   // seconds from the pin to the release
  float throwSpeed = 16.f;  // units/s along the view
  float throwLift = 3.5f;   // units/s added upward, for an arc
  float fuseTime = 2.5f;    // seconds from release to blast
  BlastSpec blast{6.f, 150.f, 0.15f, 10.f};
  bk::Handle<bk::Transform> aim;       // the view the throw follows (the camera)
  bk::Handle<PlayerController> owner;  // the thrower: its speed carries over, it is the attacker
  glm::vec3 viewPosition{-0.25f, -0.25f, 0.45f};  // the hand, local to the weapon holder

  // Releases a live grenade and spends one; null (and nothing spent) with none left.
  bk::GameObject* Throw();
  // Brings the hand up over `seconds` (shown from then on).
  void Raise(float seconds);

 protected:
  void LateUpdate() override;

 private:
  float raised_ = 0;  // 0 down .. 1 up
  float raiseRate_ = 10.f;
};

}  // namespace kit
