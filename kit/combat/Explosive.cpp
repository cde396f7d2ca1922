// Explosives: counting hit points down and going off once.
#include "kit/combat/Explosive.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace kit {

// Both ApplyDamage forms drain hit points. The hit that brings them to zero is kept in cause_,
// from which Explode credits the attacker. Explode sets exploded_ before calling Detonate, so its
// own blast coming back as damage is ignored.
void Explosive::ApplyDamage(float amount) {
  DamageInfo info;
  info.amount = amount;
  info.point = transform().position();
  ApplyDamage(info);
}

void Explosive::ApplyDamage(const DamageInfo& info) {
  if (exploded_ || pending_ || !std::isfinite(info.amount)) return;
  hitPoints -= info.amount;
  if (hitPoints > 0.f) return;
  cause_ = info;
  // A blast hit waits out chainDelay with pending_ set, which already turns further damage away;
  // other hits explode at once.
  if (info.IsBlast() && chainDelay > 0.f && isActiveAndEnabled()) {
    pending_ = true;
    Invoke(chainDelay, [this] { Explode(); });
    return;
  }
  Explode();
}

void Explosive::Explode() {
  if (exploded_) return;
  exploded_ = true;
  pending_ = false;
  DamageInfo cause;
  cause.cause = DamageCause::Explosion;
  cause.attacker = cause_.attacker;
  cause.attackerPosition = cause_.attackerPosition;
  const glm::vec3 center = transform().TransformPoint(blastOffset);
  Detonate(runtime(), center, blast, cause);
  onExploded.Invoke();
  if (destroyOnExplode) runtime().Destroy(&gameObject());
}

}  // namespace kit
