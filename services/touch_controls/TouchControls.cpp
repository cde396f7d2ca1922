// The touch controls' shared state: registration and the per-frame feed into the input.
#include "services/touch_controls/TouchControls.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace touch {

TouchControls::TouchControls(bk::Runtime& runtime) {
  // After input smoothing and before the updates, so the player reads this frame's touches.
  runtime.JoinPhase(bk::FramePhase::TouchFeed, [this] { Feed(); });
}

void TouchControls::Register(bk::Behaviour* control) {
  if (!control) return;
  for (const auto& h : controls_)
    if (h.Get() == control) return;
  controls_.emplace_back(control);
}

void TouchControls::Unregister(bk::Behaviour* control) {
  controls_.erase(std::remove_if(controls_.begin(), controls_.end(),
                                 [control](const bk::Handle<bk::Behaviour>& h) { return !h || h.Get() == control; }),
                  controls_.end());
}

void TouchControls::Feed() {
  // A snapshot: a feed may enable or disable other controls.
  const auto live = controls_;
  for (const auto& h : live) {
    bk::Behaviour* b = h.Get();
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* feeder = dynamic_cast<TouchFeeder*>(b)) feeder->FeedInput();
  }
}

}  // namespace touch
