// Applying a control's saved layout.
#include "game/frontend/UISet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ProfileKeys.h"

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
  const std::string& name = self.name;

  const float currentFactor = defaultSize.x != 0.f ? r->sizeDelta.x / defaultSize.x : 1.f;
  const std::string sizeKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_SIZE);
  const std::string transKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_TRANS);
  // A hand-edited or broken value keeps the scene's own (or the nearest sane one), logged once.
  float factor = store->GetFloat(sizeKey, currentFactor, -ProfileKeys::LAYOUT_SIZE_MAX, ProfileKeys::LAYOUT_SIZE_MAX);
  if (factor <= 0.f) {
    // No size at all would hide the control for good: keep the scene's.
    runtime().log().Warning("layout key " + sizeKey + " holds " + std::to_string(factor) + "; keeping the scene's size");
    factor = currentFactor;
  }
  factor = std::max(factor, ProfileKeys::LAYOUT_SIZE_MIN);
  const float alpha =
      store->GetFloat(transKey, group->alpha, ProfileKeys::LAYOUT_TRANS_MIN, ProfileKeys::LAYOUT_TRANS_MAX);
  SetSizeAndTransparacny(factor, alpha);

  const std::string xKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_X);
  const std::string yKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_Y);
  const glm::vec2 at = r->anchoredPosition;
  constexpr float lim = ProfileKeys::LAYOUT_POS_LIMIT;
  r->anchoredPosition = {store->GetFloat(xKey, at.x, -lim, lim), store->GetFloat(yKey, at.y, -lim, lim)};
}

void UISet::SetSizeAndTransparacny(float size, float transparancy) {
  if (bk::RectTransform* r = rect.Get()) r->sizeDelta = defaultSize * size;
  // Opacity outside 0..1 means nothing to the renderer; keep it in range.
  if (bk::CanvasGroup* group = canvasGroup.Get()) group->alpha = std::fmin(std::fmax(transparancy, 0.f), 1.f);
}
