// Named time-scale requests and the one rule that resolves them.
#include "engine/scene/TimeScaleOwner.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"

namespace bk {

TimeScaleOwner::TimeScaleOwner(Runtime& rt) : rt_(rt) {
  rt_.JoinPhase(FramePhase::TimeScale, [this] { Apply(); });
}

void TimeScaleOwner::Request(std::string_view name, float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    rt_.log().Warning("time scale " + std::to_string(scale) + " asked by '" + std::string(name) + "' ignored");
    return;
  }
  auto it = requests_.find(name);
  if (it == requests_.end())
    requests_.emplace(std::string(name), scale);
  else
    it->second = scale;
  Apply();
}

void TimeScaleOwner::Release(std::string_view name) {
  auto it = requests_.find(name);
  if (it == requests_.end()) return;
  requests_.erase(it);
  Apply();
}

std::optional<float> TimeScaleOwner::RequestOf(std::string_view name) const {
  auto it = requests_.find(name);
  if (it == requests_.end()) return std::nullopt;
  return it->second;
}

float TimeScaleOwner::Resolved() const {
  if (requests_.empty()) return 1.f;
  float scale = requests_.begin()->second;
  for (const auto& [name, s] : requests_) scale = std::min(scale, s);
  return scale;
}

// time.timeScale takes the value at once; deltaTime and the scaled clock follow from the next
// frame's Clock phase, so within one frame they always agree.
void TimeScaleOwner::Apply() { rt_.time.timeScale = Resolved(); }

}  // namespace bk
