// Ambient light and fog lookup.
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {
// Settings components register with RenderWorld while enabled, and Current copies the
// earliest-created one, or the defaults, for the renderer. FogFactor then turns a distance into
// the share of surface colour kept.
std::atomic<uint64_t> gNextSettingsSerial{1};
}

RenderSettings::RenderSettings() : serial_(gNextSettingsSerial++) {}

void RenderSettings::OnEnable() { runtime().Service<RenderWorld>().Add(this); }

void RenderSettings::OnDisable() {
  if (RenderWorld* world = runtime().FindService<RenderWorld>()) world->Remove(this);
}

float RenderEnvironment::FogFactor(float distance) const {
  // Written as a negation so that NaN also counts as no fog.
  if (!fog || !(distance > 0)) return 1.f;
  float f = 1.f;
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // With the default 20 and 200, distance 110 gives 90 / 180 = 0.5. An empty or reversed span
      // becomes a hard edge at the end distance.
      f = span > 0 ? (fogEndDistance - distance) / span : (distance < fogEndDistance ? 1.f : 0.f);
      break;
    }
    case FogMode::Exponential: f = std::exp(-fogDensity * distance); break;
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      f = std::exp(-d * d);
      break;
    }
  }
  return std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 1.f;
}

RenderEnvironment RenderSettings::Current(Runtime& runtime) {
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world || world->Settings().empty()) return RenderEnvironment{};
  // Copies just the RenderEnvironment base, so the result does not depend on the component's
  // lifetime.
  return *world->Settings().front();
}

}  // namespace bk
