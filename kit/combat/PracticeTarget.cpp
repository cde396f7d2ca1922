// Practice targets: damage, tipping over and standing up again.
#include "kit/combat/PracticeTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace kit {
namespace {
// ApplyDamage changes only state and counters; Update then times the stay on the ground each frame
// and moves the board's tilt towards the angle that state asks for.
constexpr float kDownAngle = 80.f;   // degrees
constexpr float kTipSpeed = 360.f;   // degrees per second of game time
}  // namespace

void PracticeTarget::ApplyDamage(const DamageInfo& info) {
  if (down_ || !std::isfinite(info.amount) || info.amount <= 0.f) return;
  ++hits;
  totalDamage += info.amount;
  lastHit = info;
  hitPoints -= info.amount;
  if (hitPoints > 0.f) return;
  down_ = true;
  downFor_ = 0;
  ++knockdowns;
  runtime().log().Info("target '" + gameObject().name + "' down after " + std::to_string(hits) + " hits");
}

void PracticeTarget::Update() {
  const float dt = runtime().time.deltaTime;
  if (down_) {
    downFor_ += dt;
    if (downFor_ >= resetSeconds) {
      down_ = false;
      hitPoints = maxHitPoints;
    }
  }
  const float want = down_ ? kDownAngle : 0.f;
  // Falling takes 80 / 360, about 0.22 s; rising runs at half that speed, about 0.44 s. min and
  // max end the step at the wanted angle, so a long frame cannot overshoot.
  tilt_ = tilt_ < want ? std::min(want, tilt_ + kTipSpeed * dt) : std::max(want, tilt_ - kTipSpeed * 0.5f * dt);
  if (bk::Transform* b = board.Get()) b->SetLocalEulerAngles({tilt_, 0.f, 0.f});
}

}  // namespace kit
