// The touch pointer cursor: a ring under every pressed pointer, so a player (or a recording)
// sees where the fingers are. Shown only while TouchControls::pointerCursorVisible holds. Put
// it on a full-screen rect above the controls; it never takes touches itself.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Image;
}

namespace touch {

class TouchPointerCursor : public bk::Behaviour {
 public:
  static constexpr int kMaxPointers = 10;  // pointer ids 0..9 get a marker
  float markerSize = 120.f;                // canvas units
  glm::vec4 color{1.f, 1.f, 1.f, 0.45f};

  // Markers shown after the last frame.
  int shownCount() const { return shown_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<bk::Handle<bk::Image>> markers_;
  int shown_ = 0;
};

}  // namespace touch
