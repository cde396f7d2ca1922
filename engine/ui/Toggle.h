// An on/off switch. A click flips it; SetIsOn does what a player's tap does (the group keeps
// its rule, onValueChanged fires when the value changes). The checkmark graphic is enabled
// only while the toggle is on.
#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace bk {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Read freely; change it through SetIsOn / SetIsOnWithoutNotify so the group and the
  // checkmark follow (a direct write reaches the checkmark at the next late update only).
  bool isOn = false;
  Signal<bool> onValueChanged;
  Handle<Graphic> graphic;    // the checkmark
  Handle<ToggleGroup> group;  // optional: at most one member on (exactly one unless allowSwitchOff)

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ApplyWithoutGroup(bool on, bool notify);  // the group turning a member off
  void UpdateGraphic();
};

}  // namespace bk
