// The ad service: one object kept alive across scene loads that drives both ad networks at
// once, keeps banners, the interstitial, the rewarded ad and a rewarded interstitial loaded
// ahead of time, shows them when asked, and pays an earned reward through GiveReward().
// Menus, the shop, the loading panels and the HUD reach it through `instance`.
//
// The networks call back on threads of their own; every handler below runs on the main
// thread, posted there through the runtime's MainThreadQueue.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "services/ads/AdFormat.h"
#include "services/ads/PlacementNetwork.h"
#include "services/ads/UnitNetwork.h"

class AdManager : public bk::Behaviour {
 public:
  // --- scene data and state, in declared order ---
  bool isTesting = false;  // the first network's published test units instead of production ones
  std::shared_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::RewardedAd> rewardedAd;
  std::shared_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAd;  // null until one has loaded
  std::shared_ptr<ads::BannerView> loadingBanner1;     // top left
  std::shared_ptr<ads::BannerView> loadingBanner2;     // top right
  std::shared_ptr<ads::BannerView> normalPanelBanner;  // bottom right
  ads::AdRequest request;  // the one built most recently; every load builds a fresh one
  // The scene sets the production ad-unit ids; creation swaps in the test units when testing.
  std::string interstitialID;
  std::string rewardedAdID;
  std::string rewardedIntertitialID;
  std::string bannerID;  // all three banners
  std::string gameID;    // the second network's
  std::string videoInterstitialID = "video";
  std::string videoRewardedID = "rewardedVideo";
  static inline bk::Handle<AdManager> instance;

  // The first network's published test units.
  static constexpr const char* TEST_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* TEST_REWARDED_ID = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* TEST_REWARDED_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/5354046379";
  static constexpr const char* TEST_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";

  // --- operations for the screens (virtual, so a test can stand in for the service) ---
  virtual void ShowLoadingBanner();
  virtual void HideLoadingBanner();
  virtual void ShowPanelBanner();
  virtual void HidePanelBanner();
  // One interstitial, if any network has one ready: the first network's before the second's.
  virtual void ShowIntertitial();
  // Whether ShowRewardedAD() has something to show.
  virtual bool IsRewardReady();
  // The second network's rewarded placement, else a stored rewarded interstitial, else the
  // first network's rewarded ad; nothing when none is ready.
  virtual void ShowRewardedAD();
  // Pays what CommonInfo::rewardCategory asks for, then resets it to Nothing.
  void GiveReward();

  void CreateBanner();
  void CreateIntertitial();
  void CreateRewardedAD();

  // --- the networks' handlers ---
  void Interstitial_OnAdFailedToLoad();
  void Interstitial_OnAdClosed();
  void RewardedAd_OnAdFailedToLoad1();
  void RewardedAd_OnAdClosed();
  void RewardedAd_OnUserEarnedReward();
  void AdLoadCallback(std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<std::string> error);
  void UserEarnedRewardCallback(const ads::Reward& reward);
  void OnPlacementReady(const std::string& placementId);
  void OnPlacementError(const std::string& message);
  void OnPlacementStart(const std::string& placementId);
  void OnPlacementFinish(const std::string& placementId, ads::ShowResult result);

 protected:
  void Awake() override;

 private:
  // Wraps a handler so that, called on any thread, it runs on the main thread — and not at
  // all once this object is gone.
  template <class... Args>
  std::function<void(Args...)> OnMain(void (AdManager::*handler)(Args...));
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitial();

  ads::UnitNetwork* units_ = nullptr;
  ads::PlacementNetwork* placements_ = nullptr;
};
