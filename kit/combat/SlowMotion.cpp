// Slow motion: the time scale it sets and when it gives it back.
#include "kit/combat/SlowMotion.h"

#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"

namespace kit {

SlowMotion::SlowMotion(bk::Runtime& rt) : rt_(rt) {
  // Checked before the frame's clocks are set, so the effect lasts whole frames of real time
  // and the frame it ends in already runs at the restored scale.
  rt_.JoinPhase(bk::FramePhase::TimeScale, [this] { Tick(); });
}

void SlowMotion::Start(float scale, float realSeconds) {
  if (!std::isfinite(scale) || scale <= 0.f || scale > 1.f || !std::isfinite(realSeconds) || realSeconds <= 0.f) {
    rt_.log().Warning("slow motion with scale " + std::to_string(scale) + " for " + std::to_string(realSeconds) +
                      " s ignored");
    return;
  }
  // Never speed a frozen game up: a pause outranks the effect.
  if (rt_.time.timeScale == 0.f) return;
  active_ = true;
  scale_ = scale;
  endsAt_ = rt_.time.unscaledTimeExact + realSeconds;
  rt_.Service<bk::TimeScaleOwner>().Request(kRequest, scale);
}

void SlowMotion::Off() {
  if (!active_) return;
  active_ = false;
  rt_.Service<bk::TimeScaleOwner>().Release(kRequest);
}

void SlowMotion::Tick() {
  if (active_ && rt_.time.unscaledTimeExact + 1e-9 >= endsAt_) Off();
}

}  // namespace kit
