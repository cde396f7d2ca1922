// Turning the shop's weapon model with a sideways drag, and the menu camera's ease into a
// narrower view while the drag lasts. `WeaponRotatorZone` (receives the drag on its own
// screen rectangle) and `WeaponRotater` (its drag operations wired to another object's
// events) share this logic. Only one of them steers the main camera at a time: the first
// enabled one claims it, so two rotators in a scene never fight over the field of view.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEvents.h"

class WeaponPreviewRotation : public bk::Behaviour {
 public:
  // --- scene data and state, in declared order ---
  float rotattionSpeed = 100.f;  // degrees per unit of horizontal pointer axis per second
  bk::Handle<bk::GameObject> currentWeapon;  // the model a drag turns
  bool isDraging = false;

  static constexpr float kDragFov = 40.f;  // degrees, vertical
  static constexpr float kRestFov = 60.f;
  static constexpr float kEaseRate = 10.f;  // share of the gap closed per second (capped at all of it)

  // The horizontal pointer axis of this drag step: the platform's "Mouse X" when the pointer
  // is locked, else the finger's or cursor's own movement on the same scale (0.1 per pixel),
  // which is what "Mouse X" means for a touch drag on a phone.
  float HorizontalAxis(const bk::PointerEventData& data);
  // Turns the model about the world vertical by −(h × rotattionSpeed × frame time) degrees.
  void Turn(float h);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void BeginDragStep();
  void DragStep(const bk::PointerEventData& data);
  void EndDragStep();

 private:
  static inline bk::Handle<bk::Behaviour> cameraSteerer_;
};
