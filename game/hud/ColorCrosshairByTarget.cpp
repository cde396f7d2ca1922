// The target-aware crosshair and auto-shoot.
#include "game/hud/ColorCrosshairByTarget.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/player/Crosshair.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace {

// The first T on the object or below it, otherwise on its parents.
template <class T>
T* FindOnHit(const bk::GameObject& o) {
  if (T* t = o.GetComponentInChildren<T>()) return t;
  return o.GetComponentInParent<T>();
}

}  // namespace

void ColorCrosshairByTarget::Awake() {
  player = gameObject().GetComponent<kit::PlayerController>();
  if (kit::PlayerController* p = player.Get()) mainCamTransform = p->cameraTransform;
  // Fallback for a player whose `cameraTransform` is empty. Only direct children are searched, and
  // with several tagged ones the last wins, as the loop does not stop at the first.
  if (!mainCamTransform)
    for (bk::GameObject* c : gameObject().children())
      if (c->tag == "MainCamera") mainCamTransform = &c->transform();
}

glm::vec4 ColorCrosshairByTarget::ColorFor(int faction) const {
  // Must come before the size test: -1 is below the table's size too, and cast to size_t it would
  // index far outside the array.
  if (faction < 0) faction = 0;
  return faction < static_cast<int>(factionColor.size()) ? factionColor[static_cast<size_t>(faction)]
                                                         : higherFactionColor;
}

void ColorCrosshairByTarget::LateUpdate() { Look(); }

void ColorCrosshairByTarget::Look() {
  kit::PlayerController* p = player.Get();
  const bk::Transform* cam = mainCamTransform.Get();
  lastFired = false;
  if (!p || !cam) return;

  const bk::Transform& body = p->transform();
  const glm::vec3 pivot = body.position() + body.up() * 0.8f;
  const glm::vec3 camPos = cam->position();
  const glm::vec3 forward = cam->forward();
  const float d = glm::distance(camPos, pivot);

  float range = unarmedCrosshairRange;
  uint32_t mask = unarmedCrosshairMask;
  if (const kit::Weapon* w = p->CurrentWeapon()) {
    range = w->range();
    mask = w->bulletMask();
  }

  // Start in front of the camera by the camera's distance to the body's pivot, so an
  // over-the-shoulder view does not pick up what stands between camera and player.
  kit::NpcAi* ai = nullptr;
  kit::NpcDamage* damage = nullptr;
  // The range counts from the shifted start: with the camera 3 units from the pivot and a range of
  // 50, the ray ends 53 units from the camera.
  if (auto hit = runtime().Service<bk::PhysicsWorld>().Raycast(camPos + forward * d, forward, range, mask)) {
    // A collider without an NPC is remembered as well, with empty handles, so resting on a wall
    // repeats no look-up either. A miss leaves the memory alone but `ai` and `damage` null.
    if (lastHit_.Get() != hit->collider) {
      const bk::GameObject& o = hit->collider->gameObject();
      lastHit_ = hit->collider;
      lastAi_ = FindOnHit<kit::NpcAi>(o);
      lastDamage_ = FindOnHit<kit::NpcDamage>(o);
    }
    ai = lastAi_.Get();
    damage = lastDamage_.Get();
  }

  lastFaction = ai ? ai->faction : 0;
  if (kit::Crosshair* c = p->crosshair.Get()) c->SetColor(ColorFor(lastFaction));

  // The colour is already set by now, so it does not depend on auto-shoot or on the NPC being
  // alive. Factions 0 and 1 are never fired at.
  if (!ai || !damage || !damage->isAlive || ai->faction < 2 || !CommonInfo::autoShoot) return;
  const kit::WeaponSwitcher* switcher = p->weaponSwitcher.Get();
  if (kit::Weapon* w = switcher ? switcher->CurrentWeapon() : nullptr) lastFired = w->Fire();
}
