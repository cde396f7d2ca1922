// Draws a primitive or a content mesh at its object's transform, in one colour (the tint of a
// content mesh's part colours). Drawn while the component is enabled and its object active in
// hierarchy; a colour with alpha below 1 is drawn blended after the opaque objects.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace bk {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType primitive, glm::vec4 color = glm::vec4(1.f)) : primitive(primitive), color(color) {}
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, glm::vec4 color = glm::vec4(1.f))
      : mesh(std::move(mesh)), color(color) {}

  PrimitiveType primitive = PrimitiveType::Box;  // used while `mesh` is empty
  std::shared_ptr<const Mesh> mesh;
  glm::vec4 color{1.f};  // RGBA 0..1
  bool unlit = false;    // full colour regardless of light and ambient (flashes, markers, sky)
  bool fog = true;       // false: the scene fog leaves it alone (first-person weapon, sky)
  // A pattern multiplied with the colour, laid on each face by the object's own size so a
  // long wall repeats it instead of stretching it: one repeat per `textureTile` units.
  std::shared_ptr<const Texture> texture;
  float textureTile = 2.f;
  bool castShadows = true;  // into the sun's shadow map (unlit and blended objects never do)
  // Never moves while enabled (level walls and floors): the renderer may keep what it derived
  // from it, such as its shadow, until the set of such objects changes.
  bool isStatic = false;
  // Drawn after the world in a depth range of its own, so it is never hidden by a wall it is
  // pushed into (the held weapon); casts no shadow.
  bool viewModel = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int32_t worldIndex_ = -1;  // slot in RenderWorld's list while enabled
};

}  // namespace bk
