// The first ad network's stand-in.
#include "services/ads/UnitNetwork.h"

#include <array>
#include <cstdio>

#include "engine/core/DevStatus.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Runtime.h"

namespace ads {
namespace {

// Simulates an ad network on its own thread: a load becomes a scheduled task that later settles
// its slot as loaded or failed and then runs the completion. The slot, shared by the ad object,
// the network's list and pending tasks, carries that state between threads in atomics, while
// mutex_ guards the lists, the notes and the random generator. A full-screen ad goes from Loaded
// to Showing and to Idle on close, or back to Loaded if the screen refuses it. Log lines and
// finished banner loads wait for Tick, which handles them once a frame.
constexpr std::array<const char*, 4> kTestUnits = {
    "ca-app-pub-3940256099942544/1033173712",  // interstitial
    "ca-app-pub-3940256099942544/5224354917",  // rewarded
    "ca-app-pub-3940256099942544/5354046379",  // rewarded interstitial
    "ca-app-pub-3940256099942544/6300978111",  // banner
};

constexpr const char* kNetworkName = "Unit ads";

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

}  // namespace

// --- formats ---

void BannerView::LoadAd(const AdRequest&) { network_->LoadBanner(slot_); }

// On screen at once: a loading panel may be up for a single frame.
void BannerView::Show() {
  // Stored before the sync, which reads shown() to decide what the screen gets.
  shown_.store(true);
  network_->SyncBanners();
}

// The slot keeps its state, so a later Show brings the same ad back without a new load.
void BannerView::Hide() {
  shown_.store(false);
  network_->SyncBanners();
}

void InterstitialAd::LoadAd(const AdRequest&) {
  // The ad object is the game's and may go before a load finishes: the completion holds the
  // event by value, as attached now.
  auto failed = OnAdFailedToLoad;
  // Success raises no event here; the game finds out through IsLoaded().
  network_->StartLoad(slot_, [failed](bool ok, const std::string& error) {
    if (!ok && failed) failed(error);
  });
}

void InterstitialAd::Show() {
  if (slot_->state.load() != FormatState::Loaded) return;
  // Set before Present, so that a close arriving at once still leaves the slot Idle.
  slot_->state.store(FormatState::Showing);
  // The close callback captures these copies instead of the ad object, which may be gone by the
  // time the ad closes.
  UnitNetwork* net = network_;
  std::shared_ptr<FormatSlot> slot = slot_;
  auto closed = OnAdClosed;
  FullScreenAd ad;
  ad.kind = "interstitial";
  ad.network = kNetworkName;
  ad.headline = Headline(slot->headline.load(), slot->test);
  ad.test = slot->test;
  ad.length = UnitNetwork::kInterstitialLength;
  ad.closeAfter = UnitNetwork::kInterstitialCloseAfter;
  // The slot turns Idle before the game's handler is queued, so OnAdClosed can start the next load
  // at once. The handler goes through thread_ to run on the network's thread.
  ad.onClose = [net, slot, closed](bool) {
    slot->state.store(FormatState::Idle);
    net->thread_.Schedule(0, [closed] {
      if (closed) closed();
    });
  };
  if (net->screen_.Present(std::move(ad)))
    net->Note("ads: showing interstitial");
  else
    slot->state.store(FormatState::Loaded);
}

void RewardedAd::LoadAd(const AdRequest&) {
  auto failed = OnAdFailedToLoad;
  network_->StartLoad(slot_, [failed](bool ok, const std::string& error) {
    if (!ok && failed) failed(error);
  });
}

void RewardedAd::Show() {
  if (slot_->state.load() != FormatState::Loaded) return;
  // Both events are copied at Show, so handlers attached after the load still count;
  // OnAdFailedToLoad is copied in LoadAd.
  auto earned = OnUserEarnedReward;
  auto closed = OnAdClosed;
  network_->PresentRewarded(
      slot_, "rewarded",
      [earned] {
        if (earned) earned(Reward{"Reward", 1});
      },
      [closed] {
        if (closed) closed();
      });
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> earned) {
  if (spent_) return;
  // Becomes true only if the screen took the ad, so a refused Show may be tried again. There is no
  // close event, and PresentRewarded skips a null `closed`.
  spent_ = network_->PresentRewarded(
      slot_, "rewarded-interstitial",
      [earned] {
        if (earned) earned(Reward{"Reward", 1});
      },
      nullptr);
}

// --- the network ---

UnitNetwork::UnitNetwork(bk::Runtime& runtime)
    : rt_(runtime), screen_(runtime.Service<AdScreen>()), random_(0x5EED0001u) {
  // The queue the game's bindings post to must outlive this network's thread.
  runtime.Service<bk::MainThreadQueue>();
  runtime.JoinPhase(bk::FramePhase::EndOfFrame,
                       [this] { Tick(rt_.time.unscaledTimeExact + bk::Time::kStep); });
  statusToken_ = runtime.Service<bk::DevStatus>().Add(std::string("Ads: ") + kNetworkName, [this] {
    std::vector<std::string> lines;
    for (const auto& slot : Formats()) lines.push_back(slot->StatusLine());
    if (lines.empty()) lines.push_back("not started");
    return lines;
  });
}

UnitNetwork::~UnitNetwork() {
  // The status callback captures `this`, so it has to be removed before the network goes.
  if (auto* status = rt_.FindService<bk::DevStatus>()) status->Remove(statusToken_);
}

bool UnitNetwork::IsTestUnit(const std::string& adUnitId) {
  for (const char* unit : kTestUnits)
    if (adUnitId == unit) return true;
  return false;
}

void UnitNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
  thread_.Schedule(kInitTime, [this, done] {
    // Read when the task runs, so the connection at the end of kInitTime decides, not the one at
    // the call.
    const bool online = conditions.online.load();
    initialized_.store(online);
    if (done) done(InitializationStatus{online, online ? "ready" : "no connection"});
  });
}

std::shared_ptr<FormatSlot> UnitNetwork::NewSlot(std::string format, const std::string& unitId) {
  auto slot = std::make_shared<FormatSlot>(std::move(format), unitId, IsTestUnit(unitId));
  // Taken only around the list change. The mutex is not recursive, so callers must not hold it,
  // which is why CreateBanner locks only after this returns.
  std::lock_guard<std::mutex> lock(mutex_);
  slots_.push_back(slot);
  return slot;
}

std::shared_ptr<BannerView> UnitNetwork::CreateBanner(const std::string& adUnitId, AdSize, AdPosition position) {
  auto banner = std::make_shared<BannerView>();
  banner->network_ = this;
  banner->slot_ = NewSlot("banner " + std::string(PositionName(position)), adUnitId);
  banner->screenBanner_ = screen_.AddBanner(position);
  std::lock_guard<std::mutex> lock(mutex_);
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> UnitNetwork::CreateInterstitial(const std::string& adUnitId) {
  auto ad = std::make_shared<InterstitialAd>();
  ad->network_ = this;
  ad->slot_ = NewSlot("interstitial", adUnitId);
  return ad;
}

std::shared_ptr<RewardedAd> UnitNetwork::CreateRewarded(const std::string& adUnitId) {
  auto ad = std::make_shared<RewardedAd>();
  ad->network_ = this;
  ad->slot_ = NewSlot("rewarded", adUnitId);
  return ad;
}

void UnitNetwork::LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest&,
                                           RewardedInterstitialLoaded done) {
  // One read-out per ad unit, whatever the number of loads.
  std::shared_ptr<FormatSlot> slot;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& s : slots_)
      if (s->format == "rewarded-interstitial" && s->unitId == adUnitId) slot = s;
  }
  if (!slot) slot = NewSlot("rewarded-interstitial", adUnitId);
  // Loads of one unit share a slot, so a newer load replaces an older one still waiting, whose
  // `done` then never runs.
  StartLoad(slot, [this, slot, done](bool ok, const std::string& error) {
    if (!done) return;
    if (!ok) {
      done(nullptr, error);
      return;
    }
    auto ad = std::make_shared<RewardedInterstitialAd>();
    ad->network_ = this;
    ad->slot_ = slot;
    done(std::move(ad), std::nullopt);
  });
}

void UnitNetwork::StartLoad(const std::shared_ptr<FormatSlot>& slot,
                            std::function<void(bool ok, const std::string& error)> done) {
  // Numbers this load so a stale task can recognise itself: with two loads in flight the serials
  // are 1 and 2, and the first task reads 2 and stops before touching the state.
  const uint64_t serial = slot->loadSerial.fetch_add(1) + 1;
  const int attempt = slot->loads.fetch_add(1) + 1;
  slot->state.store(FormatState::Loading);
  const bool online = conditions.online.load();
  const double wait = online ? RandomLoadTime() : kTimeout;
  Note("ads: " + slot->format + " load " + std::to_string(attempt) + " started (" + slot->unitId + ")");
  thread_.Schedule(
      wait,
      [this, slot, serial, wait, online, done] {
        if (slot->loadSerial.load() != serial) return;  // a newer load took over
        std::string error;
        // The connection is read again at the end. Online then offline gives "connection lost",
        // offline both times gives the timeout text, and a connection regained during the 5 s wait
        // lets the load go on to the fill check.
        if (!conditions.online.load())
          error = online ? "connection lost" : "no connection (timed out after " + Seconds(wait) + ")";
        else if (!slot->test && !RollFill())
          error = "no fill";
        if (error.empty()) {
          // Headline and state are settled before `done` runs, so a completion that looks at the
          // slot sees the new ad.
          slot->headline.fetch_add(1);
          slot->state.store(FormatState::Loaded);
        } else {
          slot->failures.fetch_add(1);
          slot->state.store(FormatState::Failed);
          Note("ads: " + slot->format + " failed to load: " + error);
        }
        if (done) done(error.empty(), error);
      },
      true);
}

void UnitNetwork::LoadBanner(const std::shared_ptr<FormatSlot>& slot) {
  StartLoad(slot, [this, slot](bool ok, const std::string&) {
    // This runs on the network's thread while the screen belongs to the main thread, so it only
    // raises a flag for Tick.
    bannersChanged_.store(true);
    // Refreshing a banner is the network's business: a failed one tries again later.
    if (!ok)
      thread_.Schedule(kBannerRetry, [this, slot] {
        // If the game has started another load meanwhile, the slot is no longer Failed unless that
        // one failed too, and this retry gives way.
        if (slot->state.load() == FormatState::Failed) LoadBanner(slot);
      });
  });
}

bool UnitNetwork::PresentRewarded(const std::shared_ptr<FormatSlot>& slot, const std::string& kind,
                                  std::function<void()> earned, std::function<void()> closed) {
  slot->state.store(FormatState::Showing);
  // Read once for the whole show. If the setting changed while the ad was up, separate reads could
  // pay the reward twice or not at all.
  const RewardOrder order = rewardOrder.load();
  FullScreenAd ad;
  ad.kind = kind;
  ad.network = kNetworkName;
  ad.headline = Headline(slot->headline.load(), slot->test);
  ad.test = slot->test;
  ad.rewarded = true;
  ad.length = kRewardedLength;
  ad.closeAfter = 0;
  if (order == RewardOrder::EarnedThenClosed)
    ad.onComplete = [this, earned] { thread_.Schedule(0, earned); };
  ad.onClose = [this, slot, order, earned, closed](bool completed) {
    slot->state.store(FormatState::Idle);
    // In ClosedThenEarned order the close is queued first and the reward second with the same zero
    // delay, so the order relies on the thread keeping equal tasks in sequence. An ad closed early
    // pays nothing.
    if (closed) thread_.Schedule(0, closed);
    if (order == RewardOrder::ClosedThenEarned && completed) thread_.Schedule(0, earned);
  };
  if (screen_.Present(std::move(ad))) {
    Note("ads: showing " + kind);
    return true;
  }
  slot->state.store(FormatState::Loaded);
  return false;
}

double UnitNetwork::RandomLoadTime() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::uniform_real_distribution<double>(kLoadMin, kLoadMax)(random_);
}

bool UnitNetwork::RollFill() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The draw lies in [0, 1), so a fill rate of 1 always fills and 0 never does. The lock is for
  // random_, which the load times share.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < conditions.fillRate.load();
}

void UnitNetwork::FillAll() {
  // Conditions change before the rush, so the hurried loads already find a connection and a full
  // fill rate.
  conditions.online.store(true);
  conditions.fillRate.store(1.0);
  thread_.RushLoads();
}

std::vector<std::shared_ptr<const FormatSlot>> UnitNetwork::Formats() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {slots_.begin(), slots_.end()};
}

const FormatSlot* UnitNetwork::Find(const std::string& format) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& s : slots_)
    if (s->format == format) return s.get();
  return nullptr;
}

void UnitNetwork::Note(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  notes_.push_back(std::move(line));
  hasNotes_.store(true);
}

void UnitNetwork::Tick(double networkTime) {
  thread_.Advance(networkTime);
  if (hasNotes_.load()) {
    std::vector<std::string> notes;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Swapping keeps the lock short and leaves logging outside it. The flag is cleared under the
      // same lock, so a line added afterwards raises it again.
      notes.swap(notes_);
      hasNotes_.store(false);
    }
    for (std::string& n : notes) rt_.log().Info(std::move(n));
  }
  // Cleared before syncing, so a load that finishes during the sync is picked up next frame.
  if (bannersChanged_.exchange(false)) SyncBanners();
}

void UnitNetwork::SyncBanners() {
  std::vector<std::shared_ptr<BannerView>> banners;
  {
    // Strong references keep the banners alive through the second loop, which calls the screen
    // without the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& w : banners_)
      if (auto b = w.lock()) banners.push_back(std::move(b));
  }
  for (auto& b : banners) {
    // Only Loaded counts, so a sync during a reload or after a failure takes the banner off the
    // screen.
    const bool filled = b->slot_->state.load() == FormatState::Loaded;
    screen_.SetBanner(b->screenBanner_, b->shown() && filled, Headline(b->slot_->headline.load(), b->slot_->test),
                      b->slot_->test);
  }
}

}  // namespace ads
