// Stand-in for the first ad network, addressed by ad-unit ids: banners, interstitials,
// rewarded ads and rewarded interstitials, with the operations a phone build calls on the real
// SDK. Loads take simulated network time; every event and completion is delivered on the
// network's own thread (AdNetworkThread), never on the caller's. Nothing leaves the machine:
// fill, failures and creatives are made up here, and a shown ad is drawn by AdScreen.
//
// One per runtime (rt.Service<ads::UnitNetwork>()); its thread is joined when the runtime ends.
// Ad objects must not outlive it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/AdFormat.h"
#include "services/ads/AdNetworkThread.h"
#include "services/ads/AdScreen.h"

namespace bk {
class Runtime;
}

namespace ads {

class UnitNetwork;

enum class AdSize { MediumRectangle };  // 300 x 250

struct InitializationStatus {
  bool ready = false;
  std::string description;
};

class BannerView {
 public:
  void LoadAd(const AdRequest& request);
  // Wanted on screen; it appears once an ad has loaded into it. Main thread, as the screen.
  void Show();
  void Hide();
  bool shown() const { return shown_.load(); }
  const FormatSlot& slot() const { return *slot_; }

 private:
  friend class UnitNetwork;
  UnitNetwork* network_ = nullptr;
  std::shared_ptr<FormatSlot> slot_;
  int screenBanner_ = -1;
  std::atomic<bool> shown_{false};
};

class InterstitialAd {
 public:
  // Events, called on the network's thread. Attach before loading.
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return slot_->state.load() == FormatState::Loaded; }
  void Show();
  const FormatSlot& slot() const { return *slot_; }

 private:
  friend class UnitNetwork;
  UnitNetwork* network_ = nullptr;
  std::shared_ptr<FormatSlot> slot_;
};

class RewardedAd {
 public:
  // Events, called on the network's thread. Attach before loading.
  std::function<void()> OnAdClosed;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void(const Reward& reward)> OnUserEarnedReward;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return slot_->state.load() == FormatState::Loaded; }
  void Show();
  const FormatSlot& slot() const { return *slot_; }

 private:
  friend class UnitNetwork;
  UnitNetwork* network_ = nullptr;
  std::shared_ptr<FormatSlot> slot_;
};

// A loaded rewarded interstitial, handed over by LoadRewardedInterstitial's completion. It can
// be shown once.
class RewardedInterstitialAd {
 public:
  // `earned` runs on the network's thread when the player has watched it to its end.
  void Show(std::function<void(const Reward& reward)> earned);
  bool spent() const { return spent_; }

 private:
  friend class UnitNetwork;
  UnitNetwork* network_ = nullptr;
  std::shared_ptr<FormatSlot> slot_;
  bool spent_ = false;
};

class UnitNetwork {
 public:
  using RewardedInterstitialLoaded =
      std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<std::string> error)>;

  // Network time, seconds. A load waits kLoadMin..kLoadMax; without a connection it fails
  // only after kTimeout, so an immediate reload never spins.
  static constexpr double kInitTime = 0.25;
  static constexpr double kLoadMin = 0.3;
  static constexpr double kLoadMax = 2.5;
  static constexpr double kTimeout = 5.0;
  static constexpr double kBannerRetry = 30.0;  // a failed banner refreshes itself this often
  // Full-screen ads, seconds of real time.
  static constexpr double kInterstitialLength = 5.0;
  static constexpr double kInterstitialCloseAfter = 3.0;
  static constexpr double kRewardedLength = 10.0;

  // Which comes first when a rewarded ad has been watched to its end: the reward (as soon as
  // it has played out) or the close (the reward follows it).
  enum class RewardOrder { EarnedThenClosed, ClosedThenEarned };

  explicit UnitNetwork(bk::Runtime& runtime);
  ~UnitNetwork();
  UnitNetwork(const UnitNetwork&) = delete;
  UnitNetwork& operator=(const UnitNetwork&) = delete;

  // --- the SDK's operations ---
  void Initialize(std::function<void(const InitializationStatus&)> done);
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId);
  void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                RewardedInterstitialLoaded done);

  // The published test ad units, answered with test ads.
  static bool IsTestUnit(const std::string& adUnitId);

  // --- the simulation ---
  NetworkConditions conditions;
  std::atomic<RewardOrder> rewardOrder{RewardOrder::EarnedThenClosed};
  // Every request fills from now on and the loads in flight finish at once.
  void FillAll();
  std::thread::id threadId() const { return thread_.threadId(); }
  bool initialized() const { return initialized_.load(); }
  // Every format created so far, rewarded interstitials as one entry per ad unit.
  std::vector<std::shared_ptr<const FormatSlot>> Formats() const;
  // The first format of that name ("interstitial", "banner", ...), or null.
  const FormatSlot* Find(const std::string& format) const;
  AdScreen& screen() { return screen_; }

  // Main thread, once a frame: moves network time on and runs what is due.
  void Tick(double networkTime);

 private:
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;
  friend class RewardedInterstitialAd;

  std::shared_ptr<FormatSlot> NewSlot(std::string format, const std::string& unitId);
  // Starts a load of `slot`; `done(ok, error)` runs on the network's thread.
  void StartLoad(const std::shared_ptr<FormatSlot>& slot, std::function<void(bool ok, const std::string& error)> done);
  // Shows a rewarded format; `earned` and `closed` run on the network's thread in rewardOrder.
  void LoadBanner(const std::shared_ptr<FormatSlot>& slot);
  // False when another full-screen ad is up (nothing is shown).
  bool PresentRewarded(const std::shared_ptr<FormatSlot>& slot, const std::string& kind,
                       std::function<void()> earned, std::function<void()> closed);
  double RandomLoadTime();
  bool RollFill();
  void Note(std::string line);  // to the platform log, from any thread
  void SyncBanners();

  bk::Runtime& rt_;
  AdScreen& screen_;
  mutable std::mutex mutex_;  // the fields below
  std::mt19937 random_;
  std::vector<std::shared_ptr<FormatSlot>> slots_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::vector<std::string> notes_;
  std::atomic<bool> initialized_{false};
  std::atomic<bool> bannersChanged_{false};
  std::atomic<bool> hasNotes_{false};
  int statusToken_ = 0;
  AdNetworkThread thread_;  // last: joined first, while everything it touches still exists
};

}  // namespace ads
