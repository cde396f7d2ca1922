// The navigation service (rt.Service<NavMesh>()): a Detour navmesh baked with Recast from a
// level's static geometry when the level is built, and the queries NPCs path with. Until a
// bake succeeds, every query answers empty; a level without walkable ground logs an error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/nav/NavBuildInput.h"

namespace bk {

class Runtime;
class GameObject;
namespace detail {
struct NavMeshImpl;
}

enum class NavPathStatus {
  Complete,  // reaches the destination
  Partial,   // the destination is cut off; the path ends at the nearest reachable point
  Invalid    // no mesh, or a point too far from it
};

struct NavPath {
  std::vector<glm::vec3> corners;  // start, turning points, end (on the mesh)
  NavPathStatus status = NavPathStatus::Invalid;
  float Length() const;
};

struct NavHit {
  glm::vec3 position{0.f};  // where the walk leaves the mesh
  glm::vec3 normal{0.f};    // of the mesh edge crossed
  float distance = 0;       // from the start, units
};

class NavMesh {
 public:
  explicit NavMesh(Runtime& rt);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh with one baked from `input`. False (and an error in the log) when the
  // input is malformed or holds no walkable ground; queries then answer empty.
  bool Bake(const NavBuildInput& input);
  // Bakes from the static colliders under `root` (enabled, not triggers, no Rigidbody):
  // boxes exactly, spheres and capsules as their bounding boxes. Works inside a scene
  // builder. The mesh goes away with `root` (a level unloading).
  bool BakeFromColliders(GameObject& root, const NavBakeSettings& settings = {});
  void Clear();
  bool IsReady() const;
  const NavBakeSettings& settings() const { return settings_; }
  int PolygonCount() const;

  // The straight path from `from` to `to`: start, corners, end. Empty when there is no mesh
  // or a point is more than a couple of units from it; a cut-off destination gives the path
  // to the nearest point that can be reached.
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
  NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;
  // The nearest point on the mesh within maxDistance units.
  std::optional<glm::vec3> ClosestPoint(const glm::vec3& p, float maxDistance = 2.f) const;
  // Walks the mesh surface in a straight line: the point where the line leaves the walkable
  // area, or nothing when `to` is reached.
  std::optional<NavHit> Raycast(const glm::vec3& from, const glm::vec3& to) const;
  // A random reachable point within about `radius` units of `center` (the runtime's random
  // stream, so a seed replays it).
  std::optional<glm::vec3> RandomPointAround(const glm::vec3& center, float radius) const;

 private:
  bool Ready() const;
  Runtime& rt_;
  NavBakeSettings settings_;
  std::unique_ptr<detail::NavMeshImpl> impl_;
  Handle<GameObject> root_;  // set by BakeFromColliders: the mesh lives as long as it
  bool rooted_ = false;
};

}  // namespace bk
