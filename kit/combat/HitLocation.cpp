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
  DamageInfo passed = info;
  if (info.playerHit) passed.amount = info.amount * multiplier;
  target->ApplyDamage(passed);

  if (!info.playerHit || headShotSound.empty()) return;
  Hooks& hooks = runtime().Service<Hooks>();
  if (hooks.headShotCheck) {
    hooks.headShotCheck(*this, info);
    return;
  }
  // Without a game rule: every non-explosive player hit on a head counts once.
  if (!headShotCounted && !info.explosion) {
    PlayHeadShotEffects();
    headShotCounted = true;
  }
}

void HitLocation::PlayHeadShotEffects() {
  bk::Runtime& rt = runtime();
  if (auto clip = rt.Service<bk::AudioClips>().Find(headShotSound))
    rt.Service<bk::Audio>().PlayClipAtPoint(clip, transform().position(), headShotVolume);
  if (slowMotionChance > 0.f && rt.random().Value() < slowMotionChance) rt.Service<SlowMotion>().Start();
}

}  // namespace kit
