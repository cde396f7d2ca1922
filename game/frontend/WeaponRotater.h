// The same drag turning as WeaponRotatorZone, for a scene that wires another object's drag
// events to it: not a drag receiver itself, and the shop never sets its `currentWeapon`.
#pragma once

#include "game/frontend/WeaponPreviewRotation.h"

class WeaponRotater : public WeaponPreviewRotation {
 public:
  static inline bk::Handle<WeaponRotater> instance;

  // Event data is read only for the pointer's movement.
  void OnBeginDrag(bk::PointerEventData& data);
  void OnDrag(bk::PointerEventData& data);
  void OnEndDrag(bk::PointerEventData& data);

 protected:
  void Awake() override;
};
