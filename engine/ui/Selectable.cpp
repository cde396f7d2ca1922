// Interactable state and press tracking shared by the widgets.
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace bk {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && EffectiveInteractable(gameObject());
}

glm::vec4 Selectable::TintColor() const {
  if (!IsInteractable()) return colors.disabledColor;
  return IsPressed() ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) { ++pressCount_; }

void Selectable::OnPointerUp(PointerEventData&) {
  if (pressCount_ > 0) --pressCount_;
}

void Selectable::OnDisable() {
  // Releases while disabled never arrive; start clean when enabled again.
  pressCount_ = 0;
  Behaviour::OnDisable();
}

}  // namespace bk
