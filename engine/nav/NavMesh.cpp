// Navmesh baking (Recast, one tile) and path queries (Detour).
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/nav/NavGeometry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace detail {

// Turns level triangles into one Detour tile and answers path, nearest-point, ray and random-point
// queries on it. A bake drops the old mesh, checks the input, runs Recast's steps in a fixed order
// and hands the polygons to Detour; impl_ is set only once everything has worked, so a failed bake
// leaves no mesh. Queries first test Ready(), then snap their start point to the nearest polygon,
// using a search box sized from the settings_ kept by the last bake. They share one query object,
// so they need a finished bake and must not run on two threads at once.
struct NavMeshImpl {
  struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  // Declared before query so that it is destroyed after it: the query keeps a pointer to this
  // mesh.
  std::unique_ptr<dtNavMesh, FreeMesh> mesh;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
  dtQueryFilter filter;
  int polygons = 0;
};

}  // namespace detail

namespace {

// Sizes the stack buffers of the queries, for polygons and for corners alike. A route through more
// polygons is cut at this count and comes back as Partial.
constexpr int kMaxPathPolys = 512;
// Search nodes one path query may use. When they run out, findPath returns its best route so far,
// marked as a partial result.
constexpr int kMaxQueryNodes = 4096;
// Set on walkable polygons and required by the query filter, so a polygon with flags 0 is never
// entered.
constexpr unsigned short kWalkableFlag = 1;

// Recast reports its failures through the context; they go to our log.
class BakeContext : public rcContext {
 public:
  // The name is kept by reference, so the string must outlive the context; in Bake it belongs to
  // the input.
  BakeContext(Log& log, const std::string& name) : rcContext(true), log_(log), name_(name) {}

 protected:
  // Forwards only errors; Recast's warnings and progress lines are dropped.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) log_.Error("navmesh '" + name_ + "': " + std::string(msg, static_cast<size_t>(len)));
  }

 private:
  Log& log_;
  const std::string& name_;
};

// Lets unique_ptr release Recast objects through their own free functions, so each early return in
// Bake cleans up what was allocated so far.
template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Validated agent and grid sizes; nonsense falls back to the defaults.
NavBakeSettings Checked(const NavBakeSettings& s, Log& log, const std::string& name) {
  NavBakeSettings d;
  NavBakeSettings out = s;
  // The isfinite test is needed as well, because NaN < min is false. With the defaults, a cell
  // size of 0.005 is under 0.01 and becomes 0.2, while an agent radius of 0 is accepted.
  auto fix = [&](float& v, float def, float min, const char* what) {
    if (!std::isfinite(v) || v < min) {
      log.Warning("navmesh '" + name + "': " + what + " " + std::to_string(v) + " is invalid; using " + std::to_string(def));
      v = def;
    }
  };
  fix(out.agentRadius, d.agentRadius, 0.f, "agent radius");
  fix(out.agentHeight, d.agentHeight, 0.1f, "agent height");
  fix(out.maxClimb, d.maxClimb, 0.f, "max climb");
  fix(out.maxSlope, d.maxSlope, 0.f, "max slope");
  fix(out.cellSize, d.cellSize, 0.01f, "cell size");
  fix(out.cellHeight, d.cellHeight, 0.01f, "cell height");
  fix(out.minRegionSize, d.minRegionSize, 0.f, "min region size");
  fix(out.maxEdgeLength, d.maxEdgeLength, 0.f, "max edge length");
  // Too steep a slope is capped, not replaced by the default: 120 becomes 89.
  out.maxSlope = std::min(out.maxSlope, 89.f);
  return out;
}

}  // namespace

// Sums the legs between neighbouring corners, so zero or one corner gives 0. Corners (0,0,0),
// (3,0,4), (3,0,10) give 5 + 6 = 11.
float NavPath::Length() const {
  float len = 0;
  for (size_t i = 1; i < corners.size(); ++i) len += glm::length(corners[i] - corners[i - 1]);
  return len;
}

NavMesh::NavMesh(Runtime& rt) : rt_(rt) {}
// Defaulted here, where NavMeshImpl is a complete type, so that destroying impl_ can run its
// destructor.
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
  impl_.reset();
  root_.Reset();
  rooted_ = false;
}

// A mesh baked from colliders counts only while root_ still tests true; one baked straight from
// triangles has no root, and impl_ alone decides.
bool NavMesh::Ready() const { return impl_ && (!rooted_ || root_); }

bool NavMesh::IsReady() const { return Ready(); }

int NavMesh::PolygonCount() const { return Ready() ? impl_->polygons : 0; }

bool NavMesh::BakeFromColliders(GameObject& root, const NavBakeSettings& settings) {
  NavBuildInput input;
  input.name = root.name;
  input.settings = settings;
  NavGeometry::CollectStatic(root, input);
  const bool ok = Bake(input);
  if (ok) {
    // Set after Bake, because Bake starts with Clear(), which would wipe both fields.
    root_ = &root;
    rooted_ = true;
  }
  return ok;
}

bool NavMesh::Bake(const NavBuildInput& input) {
  Clear();
  Log& log = rt_.log();
  const std::string& name = input.name;
  const auto started = std::chrono::steady_clock::now();

  // --- input ---
  if (input.indices.empty() || input.vertices.empty()) {
    log.Error("navmesh '" + name + "': no walkable ground (no geometry)");
    return false;
  }
  if (input.indices.size() % 3 != 0) {
    log.Error("navmesh '" + name + "': index count " + std::to_string(input.indices.size()) + " is not a multiple of 3");
    return false;
  }
  // Checked before the bounds are computed, since one bad coordinate would spoil the grid size.
  for (const glm::vec3& v : input.vertices)
    if (!Finite(v)) {
      log.Error("navmesh '" + name + "': a vertex is not finite");
      return false;
    }
  for (uint32_t i : input.indices)
    if (i >= input.vertices.size()) {
      log.Error("navmesh '" + name + "': index " + std::to_string(i) + " is past the " +
                std::to_string(input.vertices.size()) + " vertices");
      return false;
    }
  // Kept as a member because later queries derive their search boxes from these checked sizes.
  settings_ = Checked(input.settings, log, name);
  const NavBakeSettings& s = settings_;
  const float* verts = &input.vertices[0].x;
  const int nverts = static_cast<int>(input.vertices.size());
  const int ntris = static_cast<int>(input.indices.size() / 3);
  // Recast wants signed indices. The loop above has shown that each one is below the vertex count.
  const int* tris = reinterpret_cast<const int*>(input.indices.data());

  // --- Recast: voxelise, filter, regions, contours, polygons ---
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // From here sizes are in cells. Height and radius round up and climb rounds down, so rounding
  // never lets the agent through a tighter gap or up a higher step than asked. A radius of 0.5
  // with 0.2 cells is 2.5, so 3 cells; the default climb of 0.3 with 0.1 cells is 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  const int regionCells = static_cast<int>(s.minRegionSize / cfg.cs);
  // An area in cells, hence the square: the default 1.6 / 0.2 gives 8 cells a side and 64 in all.
  cfg.minRegionArea = regionCells * regionCells;
  cfg.mergeRegionArea = 400;
  // Detour refuses polygons with more vertices than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch * 1.f;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken in 64 bits, as 50000 x 50000 would overflow an int. At the default cell
  // size the limit is 4000 x 4000 cells, or 800 x 800 units.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<int64_t>(cfg.width) * cfg.height > 16'000'000) {
    log.Error("navmesh '" + name + "': a " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
              " cell grid is out of range; check the level's extent or the cell size");
    return false;
  }

  BakeContext ctx(log, name);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  // Starts as all unwalkable; the next call marks only triangles that are flat enough. Steep ones
  // are still rasterised, so they act as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) return false;
  // Runs first because it can make low steps walkable again; the two filters after it only take
  // walkability away and must see its result.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  // Pulls the walkable area back from walls by the agent's radius, so queries can treat the agent
  // as a point. It has to come before the regions, which are built from what remains.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // Watershed regions: the best polygons for open levels, and fast enough at this size.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  ContourSet cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  // Samples heights from chf, which therefore has to live until here, unlike the solid
  // heightfield.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  if (pmesh->npolys == 0) {
    log.Error("navmesh '" + name + "': no walkable ground (nothing flat enough, wide enough and with headroom)");
    return false;
  }
  // Vertex indices are 16 bits wide in both libraries, with 0xffff reserved as the empty mark.
  if (pmesh->nverts >= 0xffff) {
    log.Error("navmesh '" + name + "': " + std::to_string(pmesh->nverts) +
              " vertices is more than one tile holds; use a larger cell size");
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // --- Detour ---
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    log.Error("navmesh '" + name + "': Detour could not build the mesh data");
    return false;
  }
  auto impl = std::make_unique<detail::NavMeshImpl>();
  impl->mesh.reset(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns data once init succeeds, so the later failure path must
  // not free it.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // init did not take ownership
    log.Error("navmesh '" + name + "': Detour could not load the mesh");
    return false;
  }
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxQueryNodes))) {
    log.Error("navmesh '" + name + "': Detour could not start a query");
    return false;
  }
  impl->filter.setIncludeFlags(kWalkableFlag);
  impl->filter.setExcludeFlags(0);
  impl->polygons = pmesh->npolys;
  impl_ = std::move(impl);

  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char line[160];
  std::snprintf(line, sizeof line, "navmesh '%s': %d polygons from %d triangles in %.1f ms", name.c_str(),
                impl_->polygons, ntris, ms);
  log.Info(line);
  return true;
}

// --- queries ---

namespace {

// How far from the mesh a query point may be: generous in height (a target's feet may be a
// little above the ground, a point may be given at eye height) and about an agent's reach across.
glm::vec3 SearchExtents(const NavBakeSettings& s) {
  // Half extents, measured from the point each way: the defaults give 1.8 units across and 2.8 up
  // and down.
  return {s.agentRadius * 2.f + 1.f, s.agentHeight + 1.f, s.agentRadius * 2.f + 1.f};
}

}  // namespace

NavPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
  NavPath out;
  if (!Ready() || !Finite(from) || !Finite(to)) return out;
  dtNavMeshQuery& q = *impl_->query;
  const glm::vec3 ext = SearchExtents(settings_);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // Snaps both ends to the mesh. A ref left at 0 means no polygon in the box, and the point beside
  // it must not be used.
  q.findNearestPoly(&from.x, &ext.x, &impl_->filter, &startRef, start);
  q.findNearestPoly(&to.x, &ext.x, &impl_->filter, &endRef, end);
  if (!startRef || !endRef) return out;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  // Finds the chain of polygons to cross. If the target can't be reached or the buffer fills, the
  // chain ends in a polygon other than endRef.
  const dtStatus st = q.findPath(startRef, endRef, start, end, &impl_->filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return out;
  // A cut-off destination: aim at the nearest point of the last polygon reached.
  if (polys[npolys - 1] != endRef) q.closestPointOnPoly(polys[npolys - 1], end, end, nullptr);

  float corners[kMaxPathPolys * 3];
  int ncorners = 0;
  // Pulls the route tight inside that chain. The first corner is the snapped start, which is why
  // NavAgent::Plan begins with index 1 when there are several.
  q.findStraightPath(start, end, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxPathPolys);
  for (int i = 0; i < ncorners; ++i) out.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  if (out.corners.empty()) return out;
  out.status = polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT) ? NavPathStatus::Complete
                                                                                     : NavPathStatus::Partial;
  return out;
}

// Drops the status, so a partial route looks like a complete one; use CalculatePath to tell them
// apart.
std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  return CalculatePath(from, to).corners;
}

std::optional<glm::vec3> NavMesh::ClosestPoint(const glm::vec3& p, float maxDistance) const {
  if (!Ready() || !Finite(p) || !std::isfinite(maxDistance) || maxDistance <= 0) return std::nullopt;
  const glm::vec3 ext(maxDistance);
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  impl_->query->findNearestPoly(&p.x, &ext.x, &impl_->filter, &ref, &nearest.x);
  // The search area is a box, so distance is checked again: with maxDistance 1, a point 0.8 off in
  // both x and z is about 1.13 away and is refused.
  if (!ref || glm::length(nearest - p) > maxDistance) return std::nullopt;
  return nearest;
}

// Walks along the mesh surface from the snapped start until an edge stops it. nullopt means the
// way is clear, but also comes back when the mesh isn't ready or a point isn't finite.
std::optional<NavHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  if (!Ready() || !Finite(from) || !Finite(to)) return std::nullopt;
  dtNavMeshQuery& q = *impl_->query;
  const glm::vec3 ext = SearchExtents(settings_);
  dtPolyRef startRef = 0;
  glm::vec3 start;
  q.findNearestPoly(&from.x, &ext.x, &impl_->filter, &startRef, &start.x);
  if (!startRef) return NavHit{from, glm::vec3(0.f), 0.f};  // starts off the mesh: blocked at once
  float t = 0;
  glm::vec3 normal(0.f);
  dtPolyRef visited[kMaxPathPolys];
  int nvisited = 0;
  q.raycast(startRef, &start.x, &to.x, &impl_->filter, &t, &normal.x, visited, &nvisited, kMaxPathPolys);
  if (t > 1.f) return std::nullopt;  // FLT_MAX: reached `to`
  // t is the fraction of the way from the snapped start: 0.25 of a 10 unit line is a hit at 2.5.
  // The height is interpolated along that line, not read from the mesh.
  const glm::vec3 hit = start + (to - start) * t;
  return NavHit{hit, normal, glm::length(hit - start)};
}

namespace {
// Detour's random point query takes a bare function; the runtime's stream is lent to it
// for the duration of the call.
thread_local Random* tRandom = nullptr;
// Detour expects values below 1, hence the cap. Without a lent stream it gives a constant 0.5.
float DrawUnit() { return tRandom ? std::min(tRandom->Value(), 0.99999f) : 0.5f; }
}  // namespace

// The radius limits which polygons are considered, not the point itself, which can lie somewhat
// outside the circle. Each call that reaches the draw advances the runtime's random stream,
// although the method is const.
std::optional<glm::vec3> NavMesh::RandomPointAround(const glm::vec3& center, float radius) const {
  if (!Ready() || !Finite(center) || !std::isfinite(radius) || radius <= 0) return std::nullopt;
  dtNavMeshQuery& q = *impl_->query;
  const glm::vec3 ext = SearchExtents(settings_);
  dtPolyRef startRef = 0;
  glm::vec3 start;
  q.findNearestPoly(&center.x, &ext.x, &impl_->filter, &startRef, &start.x);
  if (!startRef) return std::nullopt;
  tRandom = &rt_.random();
  dtPolyRef ref = 0;
  glm::vec3 point;
  const dtStatus st = q.findRandomPointAroundCircle(startRef, &start.x, radius, &impl_->filter, DrawUnit, &ref, &point.x);
  // Cleared before the result is tested, so that no return leaves the pointer set after the call.
  tRandom = nullptr;
  if (dtStatusFailed(st) || !ref) return std::nullopt;
  return point;
}

}  // namespace bk
