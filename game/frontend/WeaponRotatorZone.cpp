// The preview zone: registration and its drag events.
#include "game/frontend/WeaponRotatorZone.h"

void WeaponRotatorZone::Awake() {
  if (!instance) instance = this;
  WeaponPreviewRotation::Awake();
}
void WeaponRotatorZone::OnBeginDrag(bk::PointerEventData&) { BeginDragStep(); }
void WeaponRotatorZone::OnDrag(bk::PointerEventData& data) { DragStep(data); }
void WeaponRotatorZone::OnEndDrag(bk::PointerEventData&) { EndDragStep(); }

