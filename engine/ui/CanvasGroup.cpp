// Group values folded up the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiKinds.h"

namespace bk {
namespace {

// Calls fn for each enabled group at and above the object, nearest first, until it says stop.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (UiKindsOf(*c) & uikind::kCanvasGroup) {
        const auto* g = static_cast<const CanvasGroup*>(c.get());
        if (g->enabled() && !fn(*g)) return;
      }
}

}  // namespace

float EffectiveAlpha(const GameObject& object) {
  float a = 1.f;
  ForEachGroup(object, [&a](const CanvasGroup& g) {
    if (std::isfinite(g.alpha)) a *= std::clamp(g.alpha, 0.f, 1.f);
    return true;
  });
  return a;
}

bool EffectiveInteractable(const GameObject& object) {
  bool yes = true;
  ForEachGroup(object, [&yes](const CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool EffectiveBlocksRaycasts(const GameObject& object) {
  bool yes = true;
  ForEachGroup(object, [&yes](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

}  // namespace bk
