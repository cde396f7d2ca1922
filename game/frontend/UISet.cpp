// Applying a control's saved layout.
#include "game/frontend/UISet.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/ControlLayout.h"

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

  ControlLayout::Layout now;
  now.factor = defaultSize.x != 0.f ? r->sizeDelta.x / defaultSize.x : 1.f;
  now.alpha = group->alpha;
  now.position = r->anchoredPosition;
  const ControlLayout::Layout saved = ControlLayout::Read(runtime(), self.name, now);
  SetSizeAndTransparacny(saved.factor, saved.alpha);
  r->anchoredPosition = saved.position;
}

void UISet::SetSizeAndTransparacny(float size, float transparancy) {
  if (bk::RectTransform* r = rect.Get()) r->sizeDelta = defaultSize * size;
  // Opacity outside 0..1 means nothing to the renderer; keep it in range.
  if (bk::CanvasGroup* group = canvasGroup.Get()) group->alpha = std::fmin(std::fmax(transparancy, 0.f), 1.f);
}
