// The saved layout of an on-screen control: four float profile keys named after the control's
// object (size factor, opacity, anchored x and y), shared by the level HUD's controls and the
// layout customizer so both read and write them the same way.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace bk {
class Runtime;
}

namespace ControlLayout {

struct Layout {
  float factor = 1.f;          // size ÷ the scene's default size
  float alpha = 1.f;           // canvas-group alpha, 0..1
  glm::vec2 position{0.f};     // anchored position, canvas units
};

// The stored layout of `name`, each key defaulting to `current`. Stored values are read within
// sane ranges (ProfileKeys::LAYOUT_*); a factor that is not positive keeps the current one and
// is logged. Without a profile store the current layout stands.
Layout Read(bk::Runtime& rt, const std::string& name, const Layout& current);

// Writes all four keys of `name`.
void Write(bk::Runtime& rt, const std::string& name, const Layout& layout);

}  // namespace ControlLayout
