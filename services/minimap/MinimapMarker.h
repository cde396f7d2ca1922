// A minimap marker on an object: shown on the HUD minimap while `isActive` is set and the
// component is enabled on an active object. The game turns an NPC's marker off at its death.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace services {

// Whose side a marker is on: friends show green and foes red, whatever their own colour; a foe
// the objective names (a door's guard, who holds the way on) shows amber, apart from the rest.
enum class MinimapSide { Neutral, Friend, Foe, Guard };

class MinimapMarker : public bk::Component {
 public:
  bool isActive = true;
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  // RGBA 0..1, for neutral markers
  MinimapSide side = MinimapSide::Neutral;
  float size = 1.f;                     // relative dot size (1 = a standard blip)
  bool showsFacing = false;             // drawn as an arrow along the object's yaw (the player)

  bool Visible() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace services
