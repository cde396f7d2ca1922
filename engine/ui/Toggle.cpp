// Toggle state, its group rule and its checkmark.
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace bk {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Set(bool on, bool notify) {
  const bool was = isOn;
  isOn = on;
  ToggleGroup* g = group.Get();
  if (g && g->enabled()) {
    // Turning on switches the others off; turning off the last one on is refused unless the
    // group allows none.
    if (isOn || (!g->allowSwitchOff && !g->AnyTogglesOn())) {
      isOn = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  UpdateGraphic();
  if (notify && was != isOn) onValueChanged.Invoke(isOn);
}

void Toggle::ApplyWithoutGroup(bool on, bool notify) {
  const bool was = isOn;
  isOn = on;
  UpdateGraphic();
  if (notify && was != isOn) onValueChanged.Invoke(isOn);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnEnable() { UpdateGraphic(); }
void Toggle::LateUpdate() { UpdateGraphic(); }

}  // namespace bk
