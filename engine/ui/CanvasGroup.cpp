// Group values folded up the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace bk {

float EffectiveAlpha(const GameObject& object) {
  float a = 1.f;
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && std::isfinite(g->alpha)) a *= std::clamp(g->alpha, 0.f, 1.f);
  return a;
}

bool EffectiveInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

bool EffectiveBlocksRaycasts(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace bk
