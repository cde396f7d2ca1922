// Button clicks.
#include "engine/ui/Button.h"

namespace bk {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace bk
