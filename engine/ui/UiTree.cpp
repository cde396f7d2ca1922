// The draw-order walk of a canvas.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

namespace bk {
namespace {

// Flattens a canvas's subtree into a list by recursion. CollectUiNodes seeds the state inherited
// from above the canvas, then Walk folds in each object's own groups, appends its node and
// descends. The state is passed by value, so a group affects its own subtree but not its siblings.
struct Inherited {
  float alpha;
  bool blocks;
  bool interactable;
};

void Walk(const GameObject& o, const UiFrame& frame, Inherited in, int depth, std::vector<UiNode>& out) {
  // One pass over the components: groups fold in, any live raycast-target Graphic counts.
  bool target = false;
  for (const auto& c : o.components()) {
    const uint32_t k = UiKindsOf(*c);
    if (k & uikind::kCanvasGroup) {
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->enabled()) continue;
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A NaN or infinite alpha leaves the
      // inherited value alone.
      if (std::isfinite(g->alpha)) in.alpha *= std::clamp(g->alpha, 0.f, 1.f);
      in.blocks = in.blocks && g->blocksRaycasts;
      in.interactable = in.interactable && g->interactable;
    } else if (k & uikind::kGraphic) {
      const auto* g = static_cast<const Graphic*>(c.get());
      target = target || (g->raycastTarget && g->isActiveAndEnabled());
    }
  }
  // Pushed after the loop so a group counts even when listed after the graphic, and before the
  // children so they draw on top.
  out.push_back({const_cast<GameObject*>(&o), frame.CanvasRect(), in.alpha, in.blocks, in.interactable, target, depth,
                 frame.DrawnRect()});
  for (const GameObject* child : o.children()) {
    // Skipping a child drops its whole subtree.
    if (!child->activeInHierarchy() || child->pendingDestroy()) continue;
    const auto* rt = static_cast<const RectTransform*>(FindUiComponent(*child, uikind::kRectTransform));
    Walk(*child, ChildFrame(frame, rt, *child), in, depth + 1, out);
  }
}

}  // namespace

// Appends without clearing out.
void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out) {
  const GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy() || root.pendingDestroy()) return;
  // Groups above the canvas object still count.
  Inherited start{1.f, true, true};
  // Starts at the parent because Walk folds in the canvas object's own groups; starting at the
  // root would apply them twice.
  if (const GameObject* p = root.parent()) {
    start.alpha = EffectiveAlpha(*p);
    start.blocks = EffectiveBlocksRaycasts(*p);
    start.interactable = EffectiveInteractable(*p);
  }
  Walk(root, CanvasFrame(canvas), start, 0, out);
}

}  // namespace bk
