// The minimap's data (rt.Service<Minimap>()): the markers that are shown, as world positions
// and colours, and the same blips placed on a round map around a viewer, ready for a HUD to
// draw. Drawing itself is the window's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace bk {
class Runtime;
}

namespace services {

class MinimapMarker;
class MinimapWall;

inline constexpr glm::vec4 kMinimapFriend{0.30f, 0.88f, 0.36f, 1.f};
inline constexpr glm::vec4 kMinimapFoe{0.95f, 0.22f, 0.18f, 1.f};
inline constexpr glm::vec4 kMinimapGuard{1.f, 0.66f, 0.1f, 1.f};

struct MinimapBlip {
  std::string name;            // the marked object's name
  glm::vec3 world{0.f};        // its world position, units
  glm::vec2 map{0.f};          // on the map: -1..1 each way, +y is the viewer's forward
  float yawDegrees = 0;        // facing on the map (0 = up), for markers that show it
  glm::vec4 color{1.f};
  float size = 1.f;
  bool showsFacing = false;
  bk::Handle<bk::GameObject> object;  // the marked object
};

// A wall's footprint on the map around a viewer: the part of its long axis inside the rim,
// in the same -1..1 map coordinates as blips, and its thickness in map units.
struct MinimapWallLine {
  glm::vec2 a{0.f}, b{0.f};
  float thickness = 0;
};

class Minimap {
 public:
  explicit Minimap(bk::Runtime& rt);

  float range = 40.f;  // units from the viewer to the map's rim

  void Add(MinimapMarker& marker);
  void Remove(MinimapMarker& marker);
  void Add(MinimapWall& wall);
  void Remove(MinimapWall& wall);

  // Every shown marker, in the order they joined (map coordinates left at 0).
  std::vector<MinimapBlip> ActiveBlips() const;
  // The shown markers within `range` of `viewer`, on a map that turns with the viewer's yaw
  // (degrees about +Y, 0 facing +Z).
  std::vector<MinimapBlip> BlipsAround(const glm::vec3& viewer, float viewerYawDegrees) const;
  // The walls within `range` of `viewer` on that same map, each cut at the rim.
  std::vector<MinimapWallLine> WallsAround(const glm::vec3& viewer, float viewerYawDegrees) const;

 private:
  MinimapBlip BlipOf(const MinimapMarker& m) const;
  // Walls by the grid cells (kCell units square) their footprints cross, so a viewer looks at
  // the walls near it, not at every wall of the level. Walls do not move while enabled;
  // joining or leaving remakes the grid at the next look.
  static constexpr float kCell = 16.f;
  void BuildGrid() const;
  std::vector<bk::Handle<MinimapMarker>> markers_;
  std::vector<bk::Handle<MinimapWall>> walls_;
  mutable std::vector<std::vector<uint32_t>> grid_;  // walls_ indices per cell, rows of gridW_
  mutable int gridX0_ = 0, gridZ0_ = 0, gridW_ = 0, gridH_ = 0;  // first cell and extent
  mutable std::vector<uint32_t> wide_;  // footprints too odd or too long for the grid
  mutable bool gridBuilt_ = false;
  mutable std::vector<uint32_t> candidates_;
  mutable std::vector<uint8_t> seen_;
};

}  // namespace services
