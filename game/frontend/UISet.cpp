// Applying a control's saved layout.
#include "game/frontend/UISet.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ProfileKeys.h"

namespace {

// A stored value the layout cannot use (hand-edited, or written by a broken build) keeps the
// scene's own value instead of hiding or flipping the control.
float Usable(bk::Runtime& rt, const std::string& key, float stored, float current, bool positive) {
  if (std::isfinite(stored) && (!positive || stored > 0.f)) return stored;
  rt.log().Error("layout key " + key + " holds " + std::to_string(stored) + "; keeping " + std::to_string(current));
  return current;
}

}  // namespace

void UISet::Awake() {
  bk::GameObject& self = gameObject();
  canvasGroup = self.GetComponent<bk::CanvasGroup>();
  rect = self.GetComponent<bk::RectTransform>();
  bk::RectTransform* r = rect.Get();
  bk::CanvasGroup* group = canvasGroup.Get();
  if (!r || !group) {
    runtime().log().Error("UISet on " + self.name + " needs a RectTransform and a CanvasGroup on its own object");
    return;
  }
  // Controls sit on point anchors, so the size delta is the size; factors are relative to it.
  defaultPos = r->anchoredPosition;
  defaultSize = r->sizeDelta;

  bk::ProfileStore* store = runtime().store();
  bk::Runtime& rt = runtime();
  const std::string& name = self.name;

  const float currentFactor = defaultSize.x != 0.f ? r->sizeDelta.x / defaultSize.x : 1.f;
  const std::string sizeKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_SIZE);
  const std::string transKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_TRANS);
  const float factor = Usable(rt, sizeKey, store->GetFloat(sizeKey, currentFactor), currentFactor, true);
  const float alpha = Usable(rt, transKey, store->GetFloat(transKey, group->alpha), group->alpha, false);
  SetSizeAndTransparacny(factor, alpha);

  const std::string xKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_X);
  const std::string yKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_Y);
  const glm::vec2 at = r->anchoredPosition;
  r->anchoredPosition = {Usable(rt, xKey, store->GetFloat(xKey, at.x), at.x, false),
                         Usable(rt, yKey, store->GetFloat(yKey, at.y), at.y, false)};
}

void UISet::SetSizeAndTransparacny(float size, float transparancy) {
  if (bk::RectTransform* r = rect.Get()) r->sizeDelta = defaultSize * size;
  // Opacity outside 0..1 means nothing to the renderer; keep it in range.
  if (bk::CanvasGroup* group = canvasGroup.Get()) group->alpha = std::fmin(std::fmax(transparancy, 0.f), 1.f);
}
