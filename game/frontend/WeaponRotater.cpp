// The wired preview rotator: registration and its drag operations.
#include "game/frontend/WeaponRotater.h"

void WeaponRotater::Awake() {
  if (!instance) instance = this;
  WeaponPreviewRotation::Awake();
}
void WeaponRotater::OnBeginDrag(bk::PointerEventData&) { BeginDragStep(); }
void WeaponRotater::OnDrag(bk::PointerEventData& data) { DragStep(data); }
void WeaponRotater::OnEndDrag(bk::PointerEventData&) { EndDragStep(); }
