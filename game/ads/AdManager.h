// The ad service: one object kept alive across scene loads that keeps banners, interstitials
// and rewarded videos loaded and shows them on request. So far only the operations the
// loading panels and the HUD call exist, and they do nothing yet (nothing is ever ready).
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
  virtual void ShowPanelBanner() {}
  // Whether ShowRewardedAD() has something to show.
  virtual bool IsRewardReady() { return false; }
  virtual void ShowRewardedAD() {}
  // One interstitial, if any network has one ready.
  virtual void ShowIntertitial() {}

 protected:
  void Awake() override;
};
