// Radio-button behaviour for the toggles whose `group` names this component: turning one on
// turns the others off. Members are found in the loaded scenes each time, so a toggle on an
// inactive panel still follows the rule.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace bk {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  // false: exactly one member stays on (a tap on the one that is on leaves it on).
  bool allowSwitchOff = false;

  std::vector<Toggle*> Members() const;  // creation order
  std::vector<Toggle*> ActiveToggles() const;  // the members that are on
  bool AnyTogglesOn() const;
  // Turns every member off, even when allowSwitchOff is false (a reset by code).
  void SetAllTogglesOff(bool sendCallback = true);

 protected:
  // Repairs the starting state: without allowSwitchOff, exactly one member on (the first on,
  // or the first member when none is).
  void Start() override;

 private:
  friend class Toggle;
  void NotifyToggleOn(Toggle& on, bool notify);
};

}  // namespace bk
