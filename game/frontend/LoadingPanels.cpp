// Loading-panel banner swap, through the ad service's registered instance when there is one.
#include "game/frontend/LoadingPanels.h"

#include "game/ads/AdManager.h"

void LoadingPanels::OnEnable() {
  bannersUp_ = true;
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HidePanelBanner();
    ads->ShowLoadingBanner();
  }
}

void LoadingPanels::OnDisable() {
  bk::Behaviour::OnDisable();
  bannersUp_ = false;
  if (AdManager* ads = AdManager::instance.Get()) ads->HideLoadingBanner();
}

void LoadingPanels::OnDestroy() {
  // A scene teardown disables the panel first; only a panel that never got its OnDisable
  // still has banners to take down here.
  if (!bannersUp_) return;
  bannersUp_ = false;
  if (AdManager* ads = AdManager::instance.Get()) ads->HideLoadingBanner();
}
