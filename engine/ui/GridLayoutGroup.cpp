// Grid placement.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace bk {

// Places one child by counting the parent's active children in sibling order, turning its position
// into a row and column, and writing the cell's centre and size. Nothing is kept between calls,
// and an inactive child returns false with both outputs untouched.
bool GridLayoutGroup::CellOf(const GameObject& child, const Rect& parentLocal, glm::vec2* centre,
                             glm::vec2* size) const {
  if (!child.activeSelf()) return false;
  const GameObject& parent = gameObject();
  int index = 0, count = 0;
  for (const GameObject* c : parent.children()) {
    if (!c->activeSelf()) continue;
    if (c == &child) index = count;
    ++count;
  }
  const int cols = std::max(1, columns);
  const int row = index / cols;
  const int col = index % cols;
  // Rows are centred horizontally; a short last row stays left-aligned with the rows above.
  const int inRow = std::min(cols, count);
  const float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
  // With five children, four columns, 200-wide cells and 20 spacing, rowWidth is 860, so a parent
  // spanning -500..500 gets left = -430.
  const float left = (parentLocal.min.x + parentLocal.max.x) * 0.5f - rowWidth * 0.5f;
  const float top = parentLocal.max.y - paddingTop;
  *centre = {left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
             top - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
  *size = cellSize;
  return true;
}

}  // namespace bk
