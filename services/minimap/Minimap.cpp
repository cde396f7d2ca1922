// The minimap's list of markers and the viewer-centred map they are drawn on.
#include "services/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/scene/GameObject.h"
#include "services/minimap/MinimapMarker.h"
#include "services/minimap/MinimapWall.h"

namespace services {

Minimap::Minimap(bk::Runtime&) {}

void Minimap::Add(MinimapMarker& marker) {
  for (auto& h : markers_)
    if (h.Get() == &marker) return;
  markers_.emplace_back(&marker);
}

void Minimap::Remove(MinimapMarker& marker) {
  markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                [&](const bk::Handle<MinimapMarker>& h) { return !h || h.Get() == &marker; }),
                 markers_.end());
}

void Minimap::Add(MinimapWall& wall) {
  for (auto& h : walls_)
    if (h.Get() == &wall) return;
  walls_.emplace_back(&wall);
}

void Minimap::Remove(MinimapWall& wall) {
  walls_.erase(std::remove_if(walls_.begin(), walls_.end(),
                              [&](const bk::Handle<MinimapWall>& h) { return !h || h.Get() == &wall; }),
               walls_.end());
}

MinimapBlip Minimap::BlipOf(const MinimapMarker& m) const {
  MinimapBlip b;
  b.name = m.gameObject().name;
  b.world = m.transform().position();
  const glm::vec3 f = m.transform().forward();
  b.yawDegrees = glm::degrees(bk::ExactAtan2(f.x, f.z));
  b.color = m.side == MinimapSide::Friend ? kMinimapFriend : m.side == MinimapSide::Foe ? kMinimapFoe : m.color;
  b.object = &m.gameObject();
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
    const float ahead = d.x * s + d.y * c;
    b.map = glm::vec2(right, ahead) / range;
    b.yawDegrees -= viewerYawDegrees;
    out.push_back(std::move(b));
  }
  return out;
}

std::vector<MinimapWallLine> Minimap::WallsAround(const glm::vec3& viewer, float viewerYawDegrees) const {
  std::vector<MinimapWallLine> out;
  if (!(range > 0.f)) return out;
  const float yaw = glm::radians(viewerYawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  auto toMap = [&](glm::vec2 w) {
    const glm::vec2 d(w.x - viewer.x, w.y - viewer.z);
    return glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c) / range;
  };
  for (auto& h : walls_) {
    const MinimapWall* w = h.Get();
    if (!w || !w->isActiveAndEnabled()) continue;
    glm::vec2 wa, wb;
    float thickness = 0;
    w->Footprint(wa, wb, thickness);
    const glm::vec2 p = toMap(wa), q = toMap(wb);
    // Cut the segment p + t (q - p) to the unit circle: |p + t d|^2 = 1.
    const glm::vec2 d = q - p;
    const float A = glm::dot(d, d), B = 2 * glm::dot(p, d), C = glm::dot(p, p) - 1.f;
    float t0 = 0, t1 = 1;
    if (A < 1e-10f) {
      if (C > 0) continue;
    } else {
      const float disc = B * B - 4 * A * C;
      if (disc <= 0) continue;
      const float r = std::sqrt(disc);
      t0 = std::max(0.f, (-B - r) / (2 * A));
      t1 = std::min(1.f, (-B + r) / (2 * A));
      if (t1 <= t0) continue;
    }
    out.push_back({p + d * t0, p + d * t1, thickness / range});
  }
  return out;
}

}  // namespace services
