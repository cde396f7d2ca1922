// The screen area over the shop's weapon preview that takes drags: the registered receiver
// of begin-drag, drag and end-drag on its own rectangle. The shop sets `currentWeapon` each
// time it shows a model; spinning props ask DragActive() to pause while a drag lasts. The
// gamepad's right stick turns the model too: held sideways it is a drag (the panels hide and
// the view narrows), at the same speed rule through "Mouse X", which carries the stick.
#pragma once

#include "game/frontend/WeaponPreviewRotation.h"

class WeaponRotatorZone : public WeaponPreviewRotation,
                          public bk::IBeginDragHandler,
                          public bk::IDragHandler,
                          public bk::IEndDragHandler {
 public:
  static inline bk::Handle<WeaponRotatorZone> instance;

  // A live zone is registered and a drag on it is in progress.
  static bool DragActive() {
    const WeaponRotatorZone* z = instance.Get();
    return z && z->isDraging;
  }

  void OnBeginDrag(bk::PointerEventData& data) override;
  void OnDrag(bk::PointerEventData& data) override;
  void OnEndDrag(bk::PointerEventData& data) override;

  // A drag by the right stick is under way.
  bool stickTurning() const { return stickTurning_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool OnTop() const;
  bool stickTurning_ = false;
};
