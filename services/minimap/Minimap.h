// The minimap's data (rt.Service<Minimap>()): the markers that are shown, as world positions
// and colours, and the same blips placed on a round map around a viewer, ready for a HUD to
// draw. Drawing itself is the window's business.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace bk {
class Runtime;
}

namespace services {

class MinimapMarker;

struct MinimapBlip {
  std::string name;            // the marked object's name
  glm::vec3 world{0.f};        // its world position, units
  glm::vec2 map{0.f};          // on the map: -1..1 each way, +y is the viewer's forward
  float yawDegrees = 0;        // facing on the map (0 = up), for markers that show it
  glm::vec4 color{1.f};
  float size = 1.f;
  bool showsFacing = false;
};

class Minimap {
 public:
  explicit Minimap(bk::Runtime& rt);

  float range = 40.f;  // units from the viewer to the map's rim

  void Add(MinimapMarker& marker);
  void Remove(MinimapMarker& marker);

  // Every shown marker, in the order they joined (map coordinates left at 0).
  std::vector<MinimapBlip> ActiveBlips() const;
  // The shown markers within `range` of `viewer`, on a map that turns with the viewer's yaw
  // (degrees about +Y, 0 facing +Z).
  std::vector<MinimapBlip> BlipsAround(const glm::vec3& viewer, float viewerYawDegrees) const;

 private:
  MinimapBlip BlipOf(const MinimapMarker& m) const;
  std::vector<bk::Handle<MinimapMarker>> markers_;
};

}  // namespace services
