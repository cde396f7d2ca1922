// The ad service: creation, loading and reloading, showing by priority, and the handlers the
// two networks call.
#include "game/ads/AdManager.h"

#include <tuple>
#include <type_traits>

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Runtime.h"

namespace {

// The second network's listener: each event goes on to the service's handler on the main
// thread.
class PlacementForwarder : public ads::PlacementListener {
 public:
  // OnMain() wrappers fill these before the listener is registered. The overrides call them
  // unchecked, and calling an empty std::function throws, so each of the four must be set.
  std::function<void(const std::string&)> ready, error, start;
  std::function<void(const std::string&, ads::ShowResult)> finish;
  void OnPlacementReady(const std::string& id) override { ready(id); }
  void OnPlacementError(const std::string& message) override { error(message); }
  void OnPlacementStart(const std::string& id) override { start(id); }
  void OnPlacementFinish(const std::string& id, ads::ShowResult result) override { finish(id, result); }
};

}  // namespace

// The body sits in this source file, which works because its uses are here too; a use in another
// source file would not link. Args follow the handler's own parameter list, so each wrapper has
// the signature of the handler it carries.
template <class... Args>
std::function<void(Args...)> AdManager::OnMain(void (AdManager::*handler)(Args...)) {
  // Looked up now and captured, so the wrapper can post from a network's thread without touching
  // this object.
  bk::MainThreadQueue* queue = &runtime().Service<bk::MainThreadQueue>();
  bk::Handle<AdManager> self(this);
  // Two stages: the outer lambda runs on the calling thread and just posts; the inner one runs
  // later from the queue and checks the handle there, right before the call. Arguments are copied
  // into a tuple because references such as a placement id may be dead by then. The inner lambda
  // is mutable so those copies can be moved into the handler.
  return [queue, self, handler](Args... args) {
    queue->Post([self, handler, copied = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
      if (AdManager* m = self.Get())
        std::apply([m, handler](auto&... a) { (m->*handler)(std::move(a)...); }, copied);
    });
  };
}

// --- creation ---

void AdManager::Awake() {
  // An idle service keeps null networks and ads, which is why the show, hide and readiness
  // operations test for null first.
  if (instance) return;  // another service runs the networks; this one stays idle
  instance = this;
  runtime().DontDestroyOnLoad(&gameObject());

  units_ = &runtime().Service<ads::UnitNetwork>();
  placements_ = &runtime().Service<ads::PlacementNetwork>();

  // The first network's start-up status plays no part.
  units_->Initialize([](const ads::InitializationStatus&) {});

  // The handlers are filled in before AddListener(), and the listener is added before
  // Initialize(), so an event raised during start-up already has somewhere to go.
  auto listener = std::make_shared<PlacementForwarder>();
  listener->ready = OnMain(&AdManager::OnPlacementReady);
  listener->error = OnMain(&AdManager::OnPlacementError);
  listener->start = OnMain(&AdManager::OnPlacementStart);
  listener->finish = OnMain(&AdManager::OnPlacementFinish);
  placements_->AddListener(listener);
  placements_->Initialize(gameID);

  // Must come before the Create calls below, which read these ids. The second network's game and
  // placement ids are not swapped.
  if (isTesting) {
    interstitialID = TEST_INTERSTITIAL_ID;
    rewardedAdID = TEST_REWARDED_ID;
    rewardedIntertitialID = TEST_REWARDED_INTERSTITIAL_ID;
    bannerID = TEST_BANNER_ID;
  }

  CreateBanner();
  CreateIntertitial();
  CreateRewardedAD();
}

// All three banners share one unit id and one request. They start loading at once and are hidden
// straight away, so nothing appears until a screen asks for it.
void AdManager::CreateBanner() {
  loadingBanner1 = units_->CreateBanner(bannerID, ads::AdSize::MediumRectangle, ads::AdPosition::TopLeft);
  loadingBanner2 = units_->CreateBanner(bannerID, ads::AdSize::MediumRectangle, ads::AdPosition::TopRight);
  normalPanelBanner = units_->CreateBanner(bannerID, ads::AdSize::MediumRectangle, ads::AdPosition::BottomRight);
  request = ads::AdRequest::Builder().Build();
  loadingBanner1->LoadAd(request);
  loadingBanner2->LoadAd(request);
  normalPanelBanner->LoadAd(request);
  HideLoadingBanner();
  HidePanelBanner();
}

void AdManager::CreateIntertitial() {
  interstitial = units_->CreateInterstitial(interstitialID);
  // The network passes an error text that the handler does not take, so a small lambda drops it.
  // The OnMain() wrapper is built once and kept in the capture.
  interstitial->OnAdFailedToLoad = [h = OnMain(&AdManager::Interstitial_OnAdFailedToLoad)](const std::string&) { h(); };
  interstitial->OnAdClosed = OnMain(&AdManager::Interstitial_OnAdClosed);
  LoadInterstitial();
}

// Sets up both rewarded formats of the first network. Handlers are attached before the first load,
// so its outcome cannot be missed.
void AdManager::CreateRewardedAD() {
  rewardedAd = units_->CreateRewarded(rewardedAdID);
  rewardedAd->OnAdClosed = OnMain(&AdManager::RewardedAd_OnAdClosed);
  rewardedAd->OnAdFailedToLoad = [h = OnMain(&AdManager::RewardedAd_OnAdFailedToLoad1)](const std::string&) { h(); };
  rewardedAd->OnUserEarnedReward = [h = OnMain(&AdManager::RewardedAd_OnUserEarnedReward)](const ads::Reward&) { h(); };
  LoadRewardedAd();
  LoadRewardedInterstitial();
}

// --- loading: a fresh empty request for every load ---

void AdManager::LoadInterstitial() {
  request = ads::AdRequest::Builder().Build();
  interstitial->LoadAd(request);
}

void AdManager::LoadRewardedAd() {
  request = ads::AdRequest::Builder().Build();
  rewardedAd->LoadAd(request);
}

// No ad object exists before this load, unlike the other two formats: the network hands one over
// through AdLoadCallback(), which stores it for ShowRewardedAD().
void AdManager::LoadRewardedInterstitial() {
  request = ads::AdRequest::Builder().Build();
  units_->LoadRewardedInterstitial(rewardedIntertitialID, request, OnMain(&AdManager::AdLoadCallback));
}

// --- handlers (main thread) ---

void AdManager::Interstitial_OnAdFailedToLoad() { LoadInterstitial(); }

void AdManager::Interstitial_OnAdClosed() { LoadInterstitial(); }

void AdManager::RewardedAd_OnAdFailedToLoad1() { LoadRewardedAd(); }

// Closing reloads whether or not a reward was earned; payment comes through the separate
// earned-reward event.
void AdManager::RewardedAd_OnAdClosed() { LoadRewardedAd(); }

void AdManager::RewardedAd_OnUserEarnedReward() { GiveReward(); }

void AdManager::AdLoadCallback(std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<std::string> error) {
  // A failed load keeps what was stored and is not tried again.
  if (!error) rewardedInterstitialAd = std::move(ad);
}

// ShowRewardedAD() emptied the store when it showed this ad, so the next one is requested here.
void AdManager::UserEarnedRewardCallback(const ads::Reward&) {
  GiveReward();
  LoadRewardedInterstitial();
}

// This handler and the next two do nothing, but the forwarder calls its functions unchecked, so
// they still have to be supplied.
void AdManager::OnPlacementReady(const std::string&) {}

void AdManager::OnPlacementError(const std::string&) {}

void AdManager::OnPlacementStart(const std::string&) {}

// Both tests matter: with the default ids, a finished "video" pays nothing, and "rewardedVideo"
// pays only if it ended as Finished.
void AdManager::OnPlacementFinish(const std::string& placementId, ads::ShowResult result) {
  if (result == ads::ShowResult::Finished && placementId == videoRewardedID) GiveReward();
}

// --- operations ---

void AdManager::ShowLoadingBanner() {
  if (loadingBanner1) loadingBanner1->Show();
  if (loadingBanner2) loadingBanner2->Show();
}

void AdManager::HideLoadingBanner() {
  if (loadingBanner1) loadingBanner1->Hide();
  if (loadingBanner2) loadingBanner2->Hide();
}

void AdManager::ShowPanelBanner() {
  if (normalPanelBanner) normalPanelBanner->Show();
}

void AdManager::HidePanelBanner() {
  if (normalPanelBanner) normalPanelBanner->Hide();
}

void AdManager::ShowIntertitial() {
  if (interstitial && interstitial->IsLoaded())
    interstitial->Show();
  else if (placements_ && placements_->IsReady(videoInterstitialID))
    placements_->Show(videoInterstitialID);
}

// Tests the same three sources as ShowRewardedAD(); a source added to one must be added to the
// other, or callers will offer a reward that cannot be shown.
bool AdManager::IsRewardReady() {
  return (placements_ && placements_->IsReady(videoRewardedID)) || rewardedInterstitialAd ||
         (rewardedAd && rewardedAd->IsLoaded());
}

// The caller sets CommonInfo::rewardCategory first, since GiveReward() pays by that value when the
// ad reports back.
void AdManager::ShowRewardedAD() {
  if (placements_ && placements_->IsReady(videoRewardedID)) {
    placements_->Show(videoRewardedID);
  } else if (rewardedInterstitialAd) {
    // A rewarded interstitial shows once: it leaves the store as it goes on screen, so the
    // service never offers one it cannot show again.
    std::shared_ptr<ads::RewardedInterstitialAd> ad = std::move(rewardedInterstitialAd);
    rewardedInterstitialAd = nullptr;
    ad->Show(OnMain(&AdManager::UserEarnedRewardCallback));
  } else if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  }
}
