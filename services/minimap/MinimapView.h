// The HUD minimap: a round panel that shows the walls and markers around the viewer (the
// player, an arrow in the middle pointing up the map), on a map that turns with the viewer's
// facing. Walls and blips are pooled child images repositioned every frame after the game has
// moved, so nothing is created while playing.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace services {

class MinimapView : public bk::Behaviour {
 public:
  bk::Handle<bk::Transform> viewer;  // whose surroundings are shown (the player's root)
  float blipSize = 22.f;             // canvas units for a marker of size 1
  int maxBlips = 48;
  int maxWalls = 96;
  float arrowSize = 46.f;            // canvas units
  glm::vec4 wallColor{0.78f, 0.80f, 0.84f, 0.85f};
  glm::vec4 arrowColor{1.f, 0.86f, 0.3f, 1.f};

  // Blips currently shown (for tests and tools).
  int shownCount() const { return shown_; }
  int wallsShown() const { return wallsShown_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<bk::Handle<bk::Image>> pool_;
  std::vector<bk::Handle<bk::Image>> wallPool_;
  // The pools' rectangles, looked up once: a type search per image per frame was most of
  // the map's cost.
  std::vector<bk::Handle<bk::RectTransform>> rects_;
  std::vector<bk::Handle<bk::RectTransform>> wallRects_;
  bk::Handle<bk::Image> arrow_;
  int shown_ = 0;
  int wallsShown_ = 0;
};

}  // namespace services
