// NPC gunfire: the ray, the damage, the effects and the noise.
#include "kit/npc/NpcWeapon.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/combat/Damage.h"
#include "kit/combat/Effects.h"
#include "kit/npc/NpcRegistry.h"

namespace kit {
namespace {
constexpr int kEffectFrames = 2;  // frames a muzzle flash stays up (at 60 frames/s)
}

glm::vec3 NpcWeapon::MuzzlePosition() const { return muzzle ? muzzle->position() : transform().position(); }

std::optional<bk::RaycastHit> NpcWeapon::Fire(const glm::vec3& direction, bk::GameObject& shooter, int faction) {
  bk::Runtime& rt = runtime();
  const float len = glm::length(direction);
  if (!std::isfinite(len) || len < 1e-6f) return std::nullopt;
  const glm::vec3 dir = direction / len;
  const glm::vec3 from = MuzzlePosition();
  ++shotsFired;

  auto hit = rt.Service<bk::PhysicsWorld>().Raycast(from, dir, range, bulletMask);
  // The muzzle can sit inside the shooter's own arm box; such a hit is no hit.
  if (hit && hit->collider && hit->collider->gameObject().IsDescendantOf(&shooter)) hit.reset();
  auto& registry = rt.Service<NpcRegistry>();
  if (hit && hit->collider) {
    bk::GameObject& struck = hit->collider->gameObject();
    auto* target = struck.GetComponentInParent<Damageable>();
    // No friendly fire: a shot into one's own side is stopped without harm.
    if (target && registry.FactionOf(&struck) != faction) {
      DamageInfo info;
      info.amount = damage;
      info.cause = DamageCause::Bullet;
      info.point = hit->point;
      info.direction = dir;
      info.attackerPosition = shooter.transform().position();
      info.attacker = &shooter;
      target->ApplyDamage(info);
    }
  }

  const glm::vec3 end = hit ? hit->point : from + dir * range;
  SpawnTracer(rt, from, end, glm::vec4(1.f, 0.85f, 0.45f, 0.9f));
  if (hit) SpawnImpact(rt, hit->point, hit->normal, glm::vec4(0.75f, 0.7f, 0.6f, 0.9f));
  if (hit && TakesDecal(hit->collider)) SpawnDecal(rt, hit->point, hit->normal);
  if (flash) flash->SetActive(true);
  effectFrames_ = kEffectFrames;

  if (!shotClip.empty() && rt.Service<bk::AudioClips>().Has(shotClip))
    rt.Service<bk::Audio>().PlayClipAtPoint(rt.Service<bk::AudioClips>().Find(shotClip), from, 0.8f);
  registry.ReportShot(from, loudness, &shooter);
  return hit;
}

void NpcWeapon::Update() {
  if (effectFrames_ <= 0) return;
  if (--effectFrames_ == 0) {
    if (flash) flash->SetActive(false);
  }
}

}  // namespace kit
