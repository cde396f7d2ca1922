// The HUD minimap: a round panel that shows the markers around the viewer (the player), on a
// map that turns with the viewer's facing. Blips are pooled child images repositioned every
// frame after the game has moved, so nothing is created while playing.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace services {

class MinimapView : public bk::Behaviour {
 public:
  bk::Handle<bk::Transform> viewer;  // whose surroundings are shown (the player's root)
  float blipSize = 22.f;             // canvas units for a marker of size 1
  int maxBlips = 48;

  // Blips currently shown (for tests and tools).
  int shownCount() const { return shown_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<bk::Handle<bk::Image>> pool_;
  int shown_ = 0;
};

}  // namespace services
