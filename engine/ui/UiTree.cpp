// The draw-order walk of a canvas.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace bk {
namespace {

struct Inherited {
  float alpha;
  bool blocks;
  bool interactable;
};

Inherited Fold(Inherited in, const GameObject& o) {
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (std::isfinite(g->alpha)) in.alpha *= std::clamp(g->alpha, 0.f, 1.f);
    in.blocks = in.blocks && g->blocksRaycasts;
    in.interactable = in.interactable && g->interactable;
  }
  return in;
}

void Walk(const GameObject& o, const UiFrame& frame, Inherited inherited, int depth, std::vector<UiNode>& out) {
  const Inherited here = Fold(inherited, o);
  out.push_back({const_cast<GameObject*>(&o), frame.CanvasRect(), here.alpha, here.blocks, here.interactable, depth});
  for (const GameObject* child : o.children()) {
    if (!child->activeInHierarchy() || child->pendingDestroy()) continue;
    Walk(*child, ChildFrame(frame, *child), here, depth + 1, out);
  }
}

}  // namespace

void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out) {
  const GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy() || root.pendingDestroy()) return;
  // Groups above the canvas object still count.
  Inherited start{1.f, true, true};
  if (const GameObject* p = root.parent()) {
    start.alpha = EffectiveAlpha(*p);
    start.blocks = EffectiveBlocksRaycasts(*p);
    start.interactable = EffectiveInteractable(*p);
  }
  Walk(root, CanvasFrame(canvas), start, 0, out);
}

}  // namespace bk
