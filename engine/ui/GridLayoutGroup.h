// Lays a panel's active children out in a grid, in sibling order, row by row from the top:
// list screens clone entries under such a parent and let it place them. Layout is computed
// when rects are read, so a clone is in place the moment it exists.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace bk {

class GameObject;

class GridLayoutGroup : public Component {
 public:
  glm::vec2 cellSize{200.f, 200.f};  // canvas units
  glm::vec2 spacing{20.f, 20.f};
  int columns = 4;                   // cells per row (at least 1)
  float paddingTop = 0;

  // The centre (relative to the parent's pivot, in its units) and size of `child`'s cell, or
  // false when the child is not laid out (inactive).
  bool CellOf(const GameObject& child, const Rect& parentLocal, glm::vec2* centre, glm::vec2* size) const;
};

}  // namespace bk
