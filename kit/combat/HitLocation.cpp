// Hit locations: passing damage to the owner, and the head-shot check that follows.
#include "kit/combat/HitLocation.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/Hooks.h"
#include "kit/combat/SlowMotion.h"

namespace kit {

Damageable* HitLocation::Owner() {
  if (bk::Component* c = owner.Get())
    if (auto* d = dynamic_cast<Damageable*>(c)) return d;
  // Search upward for the first damage taker that is not another hit box.
  for (bk::GameObject* o = gameObject().parent(); o; o = o->parent())
    for (auto& c : o->components()) {
      if (dynamic_cast<HitLocation*>(c.get())) continue;
      if (auto* d = dynamic_cast<Damageable*>(c.get())) {
        owner = c.get();
        return d;
      }
    }
  return nullptr;
}

void HitLocation::ApplyDamage(const DamageInfo& info) {
  Damageable* target = Owner();
  if (!target) {
    runtime().log().Error("hit location '" + gameObject().name +
                          "' has no owner: give it one, or put it under an object that takes damage");
    return;
  }
  const bool byPlayer = info.ByPlayer();
  DamageInfo passed = info;
  if (byPlayer && info.cause == DamageCause::Bullet) passed.amount = info.amount * multiplier;
  // Only the hit that brings the owner down can be a head shot: a corpse's head pays nothing.
  const bool wasDown = target->Defeated();
  target->ApplyDamage(passed);
  const bool killed = !wasDown && target->Defeated();

  headShotPlayed_ = false;
  if (byPlayer && !headShotSound.empty()) {
    Hooks& hooks = runtime().Service<Hooks>();
    if (hooks.headShotCheck) {
      hooks.headShotCheck(*this, info, killed);
    } else if (killed && !headShotCounted && !info.IsBlast()) {
      // Without a game rule: a non-explosive killing hit by the player on a head counts once.
      PlayHeadShotEffects();
      headShotCounted = true;
    }
  }
  if (byPlayer && info.cause == DamageCause::Bullet && !wasDown && !headShotPlayed_) PlayHitSound();
}

void HitLocation::PlayHitSound() {
  bk::Runtime& rt = runtime();
  if (hitSound.empty() || !rt.Service<bk::AudioClips>().Has(hitSound)) return;
  bk::Audio& audio = rt.Service<bk::Audio>();
  // Pellets of one shot land in the same frame: one tick says it.
  for (auto it = audio.Played().rbegin(); it != audio.Played().rend() && it->frame == rt.time.frameCount; ++it)
    if (it->clip == hitSound) return;
  audio.PlayOneShot(rt.Service<bk::AudioClips>().Find(hitSound), hitVolume);
}

void HitLocation::PlayHeadShotEffects() {
  bk::Runtime& rt = runtime();
  headShotPlayed_ = true;
  // At the location, heard at its full level as far out as a head shot can count (15 units): with
  // the usual fall-off from 1 unit it sank under the gunfire at any fighting distance.
  constexpr float kHeadShotReach = 15.f;
  if (auto clip = rt.Service<bk::AudioClips>().Find(headShotSound))
    rt.Service<bk::Audio>().PlayClipAtPoint(clip, transform().position(), headShotVolume, kHeadShotReach);
  if (slowMotionChance > 0.f && rt.random().Value() < slowMotionChance) rt.Service<SlowMotion>().Start();
}

}  // namespace kit
