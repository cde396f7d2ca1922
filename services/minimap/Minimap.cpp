// The minimap's list of markers and the viewer-centred map they are drawn on.
#include "services/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "services/minimap/MinimapMarker.h"

namespace services {

// Keeps handles to the registered markers and builds fresh blips from them on each query, so
// positions and colours are current. ActiveBlips and BlipsAround both filter by Visible() and copy
// through BlipOf; BlipsAround then adds the range test and the turn into the viewer's frame.
Minimap::Minimap(bk::Runtime&) {}

void Minimap::Add(MinimapMarker& marker) {
  for (auto& h : markers_)
    if (h.Get() == &marker) return;
  markers_.emplace_back(&marker);
}

void Minimap::Remove(MinimapMarker& marker) {
  // Handles whose marker no longer exists are swept out in the same pass.
  markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                [&](const bk::Handle<MinimapMarker>& h) { return !h || h.Get() == &marker; }),
                 markers_.end());
}

MinimapBlip Minimap::BlipOf(const MinimapMarker& m) const {
  MinimapBlip b;
  b.name = m.gameObject().name;
  b.world = m.transform().position();
  const glm::vec3 f = m.transform().forward();
  b.yawDegrees = glm::degrees(std::atan2(f.x, f.z));
  b.color = m.color;
  b.size = m.size;
  b.showsFacing = m.showsFacing;
  return b;
}

std::vector<MinimapBlip> Minimap::ActiveBlips() const {
  std::vector<MinimapBlip> out;
  for (auto& h : markers_)
    if (const MinimapMarker* m = h.Get(); m && m->Visible()) out.push_back(BlipOf(*m));
  return out;
}

std::vector<MinimapBlip> Minimap::BlipsAround(const glm::vec3& viewer, float viewerYawDegrees) const {
  std::vector<MinimapBlip> out;
  // Keeps the division by range below from seeing zero, and rejects a negative or NaN range too.
  if (!(range > 0.f)) return out;
  const float yaw = glm::radians(viewerYawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  for (auto& h : markers_) {
    const MinimapMarker* m = h.Get();
    if (!m || !m->Visible()) continue;
    MinimapBlip b = BlipOf(*m);
    const glm::vec2 d(b.world.x - viewer.x, b.world.z - viewer.z);
    if (glm::dot(d, d) > range * range) continue;
    // Into the viewer's frame: its forward (+Z turned by yaw) is the map's up, its right the map's right.
    const float right = d.x * c - d.y * s;
    // With the viewer at yaw 90 and a marker 10 units along +X, c = 0 and s = 1 give right 0 and
    // ahead 10; at range 40 the blip lands at (0, 0.25).
    const float ahead = d.x * s + d.y * c;
    b.map = glm::vec2(right, ahead) / range;
    b.yawDegrees -= viewerYawDegrees;
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace services
