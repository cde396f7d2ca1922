// One walk over a canvas's subtree in draw order, placing every rect and folding the canvas
// groups down. The hit test reads it back to front; the renderer reads it front to back.
#pragma once

#include <vector>

#include "engine/ui/Rect.h"

namespace bk {

class Canvas;
class GameObject;

struct UiNode {
  GameObject* object = nullptr;
  Rect canvasRect;             // canvas units, y up
  float alpha = 1.f;           // product of the canvas groups at and above the object
  bool blocksRaycasts = true;  // every group at and above lets pointers hit
  bool interactable = true;    // every group at and above is interactable
  bool raycastTarget = false;  // has an active, enabled Graphic with raycastTarget on
  int depth = 0;               // 0 for the canvas object itself
  Rect drawnRect;              // what its own graphic covers: canvasRect, reaching past the safe area for a background
};

// Active objects under the canvas (the canvas first), parents before children and earlier
// siblings before later ones — later entries draw on top. Objects being destroyed are left out.
void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out);

}  // namespace bk
