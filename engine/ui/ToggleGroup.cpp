// Toggle group membership and its one-on rule.
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiKinds.h"

namespace bk {

// Finds a group's toggles by walking the loaded scenes on each call, and keeps the one-on rule by
// switching members off. No member list is stored, so a toggle belongs as soon as its group handle
// points here, at the cost of a full scan per query. The pointers returned are raw, for immediate
// use only.
std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (Scene* scene : runtime().LoadedScenes())
    for (const auto& o : scene->Objects()) {
      if (o->pendingDestroy()) continue;
      for (const auto& c : o->components())
        if (UiKindsOf(*c) & uikind::kToggle)
          if (auto* t = static_cast<Toggle*>(c.get()); t->group.Get() == this) out.push_back(t);
    }
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  for (Toggle* t : Members()) t->ApplyWithoutGroup(false, sendCallback);
}

// Skips `on` itself and members already off: when B turns on while A is on, only A changes.
void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  for (Toggle* t : Members())
    if (t != &on && t->isOn) t->ApplyWithoutGroup(false, notify);
}

void ToggleGroup::Start() {
  if (allowSwitchOff) return;
  const std::vector<Toggle*> members = Members();
  if (members.empty()) return;
  const std::vector<Toggle*> on = ActiveToggles();
  // Both lists share one order, so with B and C on out of A, B, C, B is kept.
  Toggle* keep = on.empty() ? members.front() : on.front();
  keep->SetIsOn(true);
}

}  // namespace bk
