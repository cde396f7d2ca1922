// Anything the renderer draws for a UI object (images, text). A Graphic is also what pointers
// hit: the hit test counts objects with an active, enabled Graphic whose raycastTarget is on.
// Widgets show and hide parts (a checkmark, a placeholder) by enabling and disabling their
// Graphic, so the renderer draws only graphics that are isActiveAndEnabled().
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace bk {

class Graphic : public Component {
 public:
  glm::vec4 color{1.f};  // RGBA 0..1, multiplied with the sprite or glyphs
  bool raycastTarget = true;
};

}  // namespace bk
