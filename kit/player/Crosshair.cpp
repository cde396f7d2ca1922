// Crosshair: colour, spread size and the hit marker.
#include "kit/player/Crosshair.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace kit {

// Sizes the crosshair by the current weapon's spread and flashes a marker on a hit. ShowHit
// enables the marker and sets hitShown_, which Update counts down before hiding it again. An image
// assigned beforehand is kept; otherwise the one on this object is used.
void Crosshair::Awake() {
  if (!image) image = gameObject().GetComponent<bk::Image>();
}

void Crosshair::SetColor(const glm::vec4& c) {
  if (bk::Image* i = image.Get()) i->color = c;
}

glm::vec4 Crosshair::color() const {
  const bk::Image* i = image.Get();
  return i ? i->color : glm::vec4(1.f);
}

void Crosshair::ShowHit(bool kill) {
  // Each hit restarts the timer instead of adding to it.
  hitShown_ = kill ? 0.3f : 0.12f;
  if (bk::Image* m = hitMarker.Get()) {
    m->SetEnabled(true);
    if (auto* r = m->gameObject().GetComponent<bk::RectTransform>()) r->sizeDelta = glm::vec2(kill ? 44.f : 30.f);
  }
}

void Crosshair::Update() {
  // Stays 0 without a switcher or a weapon, which leaves the crosshair at baseSize.
  float spread = 0;
  if (const WeaponSwitcher* s = switcher.Get())
    if (const Weapon* w = s->CurrentWeapon()) spread = w->currentSpread();
  if (bk::Image* i = image.Get())
    if (auto* r = i->gameObject().GetComponent<bk::RectTransform>())
      r->sizeDelta = glm::vec2(baseSize + spread * sizePerDegree);
  if (hitShown_ > 0.f) {
    // Unscaled time lets the marker expire even while game time is slowed or stopped.
    hitShown_ -= runtime().time.unscaledDeltaTime;
    if (hitShown_ <= 0.f)
      if (bk::Image* m = hitMarker.Get()) m->SetEnabled(false);
  }
}

}  // namespace kit
