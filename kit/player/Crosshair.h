// The crosshair in the middle of the screen: an image whose colour game code may set (by the
// target under it, say), opening up with the current weapon's spread, with a hit marker that
// flashes when a shot lands on something that takes damage.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Image;
class RectTransform;
}  // namespace bk

namespace kit {

class WeaponSwitcher;

class Crosshair : public bk::Behaviour {
 public:
  bk::Handle<bk::Image> image;         // empty: the Image on this object
  bk::Handle<bk::Image> hitMarker;     // optional
  bk::Handle<WeaponSwitcher> switcher;  // for the spread; optional
  float baseSize = 36.f;      // canvas units at no spread
  float sizePerDegree = 9.f;  // canvas units per degree of spread

  void SetColor(const glm::vec4& color);
  glm::vec4 color() const;
  // Flashes the hit marker (a kill shows it larger).
  void ShowHit(bool kill = false);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float hitShown_ = 0;  // seconds of real time the marker stays
};

}  // namespace kit
