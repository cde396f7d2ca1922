// Rewarded-video availability on the rewards panel.
#include "game/frontend/RewardAvailability.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdManager.h"

// Runs on enable and again every frame, so the buttons follow a video arriving or being used up
// without any notification; with no ad manager alive, nothing counts as ready.
void RewardAvailability::Apply() {
  AdManager* ads = AdManager::instance.Get();
  const bool ready = ads && ads->IsRewardReady();
  for (auto& b : buttons)
    if (bk::Button* button = b.Get()) {
      button->interactable = ready;
      if (auto* group = button->gameObject().GetComponent<bk::CanvasGroup>()) group->alpha = ready ? 1.f : kDimmed;
    }
  if (bk::Text* t = statusText.Get()) t->text = ready ? readyText : notReadyText;
}
