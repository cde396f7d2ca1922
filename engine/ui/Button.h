// A push button: onClick fires when one pointer presses and releases on it while it is
// interactable (checked at the release, as the click happens then).
#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace bk {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace bk
