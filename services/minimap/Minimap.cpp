// The minimap's list of markers and the viewer-centred map they are drawn on.
#include "services/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/scene/GameObject.h"
#include "services/minimap/MinimapMarker.h"
#include "services/minimap/MinimapWall.h"

namespace services {
namespace {
// Far beyond any level; keeps the cast to int defined for any finite figure.
constexpr float kFar = 1e6f;
// Floors instead of truncating so that cells stay equal in width across zero: with 16-unit cells,
// -0.5 falls in cell -1, where a plain cast would put it in cell 0 along with +0.5.
int CellOf(float v, float cell) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) / cell)); }
}  // namespace

Minimap::Minimap(bk::Runtime&) {}

void Minimap::Add(MinimapMarker& marker) {
  // Joining twice is harmless; a second entry would draw the same marker twice.
  for (auto& h : markers_)
    if (h.Get() == &marker) return;
  markers_.emplace_back(&marker);
}

void Minimap::Remove(MinimapMarker& marker) {
  // Also sweeps out entries whose handle has gone empty, and keeps the rest in joining order.
  markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                [&](const bk::Handle<MinimapMarker>& h) { return !h || h.Get() == &marker; }),
                 markers_.end());
}

void Minimap::Add(MinimapWall& wall) {
  for (auto& h : walls_)
    if (h.Get() == &wall) return;
  walls_.emplace_back(&wall);
  // The grid stores positions in walls_, so every change to that list must drop it; after an erase
  // the old numbers would name other walls or run past the end.
  gridBuilt_ = false;
}

void Minimap::Remove(MinimapWall& wall) {
  walls_.erase(std::remove_if(walls_.begin(), walls_.end(),
                              [&](const bk::Handle<MinimapWall>& h) { return !h || h.Get() == &wall; }),
               walls_.end());
  gridBuilt_ = false;
}

// Fills in everything but the map position, which stays at 0 until BlipsAround sets it.
MinimapBlip Minimap::BlipOf(const MinimapMarker& m) const {
  MinimapBlip b;
  b.name = m.gameObject().name;
  b.world = m.transform().position();
  const glm::vec3 f = m.transform().forward();
  // With x first and z second, 0 degrees faces +Z and 90 faces +X, the same convention as the
  // viewer's yaw.
  b.yawDegrees = glm::degrees(bk::ExactAtan2(f.x, f.z));
  b.color = m.side == MinimapSide::Friend ? kMinimapFriend
            : m.side == MinimapSide::Foe   ? kMinimapFoe
            : m.side == MinimapSide::Guard ? kMinimapGuard
                                           : m.color;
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
  // Written as a negation so that a NaN range is turned away too, along with zero and negative
  // ones; the range is a divisor below.
  if (!(range > 0.f)) return out;
  const float yaw = glm::radians(viewerYawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  for (auto& h : markers_) {
    const MinimapMarker* m = h.Get();
    if (!m || !m->Visible()) continue;
    MinimapBlip b = BlipOf(*m);
    const glm::vec2 d(b.world.x - viewer.x, b.world.z - viewer.z);
    // Distance is taken on the ground plane only, so height never hides a marker, and one exactly
    // on the rim is kept.
    if (glm::dot(d, d) > range * range) continue;
    // Into the viewer's frame: its forward (+Z turned by yaw) is the map's up, its right the map's right.
    const float right = d.x * c - d.y * s;
    // For a viewer turned 90 degrees (c = 0, s = 1), a marker 10 units along +X gives right 0 and
    // ahead 10, which at range 40 lands at (0, 0.25), straight up the map.
    const float ahead = d.x * s + d.y * c;
    b.map = glm::vec2(right, ahead) / range;
    // The difference is not wrapped: -170 less 170 gives -340, the same direction as 20.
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
  // Built on the first look after a wall joins or leaves, so a level that enables hundreds of
  // walls pays for one build.
  if (!gridBuilt_) BuildGrid();
  // The walls in the cells the map's square covers, once each and in the order they joined.
  candidates_.clear();
  // One flag per wall, because a wall is listed in every cell its bounding box covers and would
  // otherwise be drawn several times. The flags and candidate list are members to reuse their
  // memory, so although this method is const, two calls must not overlap.
  seen_.assign(walls_.size(), 0);
  auto take = [&](uint32_t i) {
    if (!seen_[i]) {
      seen_[i] = 1;
      candidates_.push_back(i);
    }
  };
  for (uint32_t i : wide_) take(i);
  const bool finite = std::isfinite(viewer.x) && std::isfinite(viewer.z);
  // The covered cells are cut to the grid's extent, so the index below stays in range. A viewer at
  // x = 100 with range 40 spans 60 to 140, which is cells 3 to 8. With an empty grid the last cell
  // comes before the first and the loops do not run.
  const int x0 = std::max(CellOf(viewer.x - range, kCell), gridX0_);
  const int x1 = std::min(CellOf(viewer.x + range, kCell), gridX0_ + gridW_ - 1);
  const int z0 = std::max(CellOf(viewer.z - range, kCell), gridZ0_);
  const int z1 = std::min(CellOf(viewer.z + range, kCell), gridZ0_ + gridH_ - 1);
  if (!finite) {
    for (uint32_t i = 0; i < walls_.size(); ++i) take(i);
  } else {
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        for (uint32_t i : grid_[static_cast<size_t>(z - gridZ0_) * gridW_ + (x - gridX0_)]) take(i);
  }
  // Back to joining order, whatever cells the walls came from. A caller that draws only the first
  // so many walls then gets a choice that does not depend on the cell walk.
  std::sort(candidates_.begin(), candidates_.end());
  for (uint32_t i : candidates_) {
    const MinimapWall* w = walls_[i].Get();
    // The grid may still list a wall that is gone or not active, so each one is checked again
    // here.
    if (!w || !w->isActiveAndEnabled()) continue;
    glm::vec2 wa, wb;
    float thickness = 0;
    w->Footprint(wa, wb, thickness);
    const glm::vec2 p = toMap(wa), q = toMap(wb);
    // Cut the segment p + t (q - p) to the unit circle: |p + t d|^2 = 1.
    const glm::vec2 d = q - p;
    const float A = glm::dot(d, d), B = 2 * glm::dot(p, d), C = glm::dot(p, p) - 1.f;
    float t0 = 0, t1 = 1;
    // A wall shrunk to a point would divide by almost zero below; it is kept whole if it lies
    // inside the rim and dropped otherwise.
    if (A < 1e-10f) {
      if (C > 0) continue;
    } else {
      const float disc = B * B - 4 * A * C;
      if (disc <= 0) continue;
      const float r = std::sqrt(disc);
      // A wall from (-2, 0) to (2, 0) has A = 16, B = -16, C = 3, so r = 8, t0 = 0.25 and t1 =
      // 0.75, which cuts it to (-1, 0) and (1, 0). The limits 0 and 1 keep an end that is already
      // inside where it is.
      t0 = std::max(0.f, (-B - r) / (2 * A));
      t1 = std::min(1.f, (-B + r) / (2 * A));
      // The endless line crosses the circle but the wall itself stops short of it: from (2, 0) to
      // (3, 0) t1 comes out as -1.
      if (t1 <= t0) continue;
    }
    out.push_back({p + d * t0, p + d * t1, thickness / range});
  }
  return out;
}

void Minimap::BuildGrid() const {
  grid_.clear();
  wide_.clear();
  // A zero extent makes WallsAround find no cells when every wall ends up in wide_.
  gridW_ = gridH_ = 0;
  struct Cells {
    uint32_t wall;
    int x0, z0, x1, z1;
  };
  std::vector<Cells> cells;
  int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
  for (uint32_t i = 0; i < walls_.size(); ++i) {
    const MinimapWall* w = walls_[i].Get();
    if (!w) continue;
    glm::vec2 a, b;
    float thickness = 0;
    w->Footprint(a, b, thickness);
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const Cells c{i, CellOf(lo.x, kCell), CellOf(lo.y, kCell), CellOf(hi.x, kCell), CellOf(hi.y, kCell)};
    // An odd footprint (not finite, or across much of the world) is looked at from everywhere.
    const bool finite = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
    // Counts the cells of the bounding box, not of the line, so slanted walls cost more: a
    // diagonal spanning 600 by 600 units covers 38 by 38 = 1444 cells and goes to wide_, while a
    // straight one of that length covers about 38. The 64-bit product matters because figures at
    // the kFar limits span 125001 cells each way.
    if (!finite || static_cast<int64_t>(c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > 1024) {
      wide_.push_back(i);
      continue;
    }
    if (cells.empty()) {
      minX = c.x0, minZ = c.z0, maxX = c.x1, maxZ = c.z1;
    } else {
      minX = std::min(minX, c.x0), minZ = std::min(minZ, c.z0), maxX = std::max(maxX, c.x1), maxZ = std::max(maxZ, c.z1);
    }
    cells.push_back(c);
  }
  // Levels are a few hundred units across; walls strewn much wider than that all count as wide.
  if (!cells.empty() && static_cast<int64_t>(maxX - minX + 1) * (maxZ - minZ + 1) > 65536) {
    for (const Cells& c : cells) wide_.push_back(c.wall);
    std::sort(wide_.begin(), wide_.end());
    cells.clear();
  }
  if (!cells.empty()) {
    gridX0_ = minX, gridZ0_ = minZ, gridW_ = maxX - minX + 1, gridH_ = maxZ - minZ + 1;
    grid_.resize(static_cast<size_t>(gridW_) * gridH_);
    for (const Cells& c : cells)
      for (int z = c.z0; z <= c.z1; ++z)
        for (int x = c.x0; x <= c.x1; ++x) grid_[static_cast<size_t>(z - gridZ0_) * gridW_ + (x - gridX0_)].push_back(c.wall);
  }
  gridBuilt_ = true;
}

}  // namespace services
