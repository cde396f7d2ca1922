// The ad service: one object kept alive across scene loads that keeps banners, interstitials
// and rewarded videos loaded and shows them on request. Only the banner operations the
// loading panels use exist so far; they do nothing yet.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class AdManager : public bk::Behaviour {
 public:
  // Registered when created if no live instance is; never cleared (a destroyed one reads as none).
  static inline bk::Handle<AdManager> instance;

  virtual void HidePanelBanner() {}
  virtual void ShowLoadingBanner() {}
  virtual void HideLoadingBanner() {}

 protected:
  void Awake() override;
};
