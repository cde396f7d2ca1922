// Component enable state and its callbacks.
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {

// Reaches the transform and runtime through the owning GameObject, and turns changes of effective
// state into single OnEnable or OnDisable calls.
Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshEnabled();
}

void Component::RefreshEnabled() {
  const bool want = enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy();
  if (want == callbackEnabled_) return;
  callbackEnabled_ = want;
  if (want) {
    OnEnable();
  } else {
    // Routines end with the disable whatever the subclass's OnDisable does (or forgets).
    if (startedRoutines_) owner_->runtime().OnComponentDisabled(this);
    OnDisable();
  }
}

}  // namespace bk
