// The second ad network's stand-in.
#include "services/ads/PlacementNetwork.h"

#include "engine/core/DevStatus.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Runtime.h"

namespace ads {
namespace {
// Runs a loop per placement: a load ends in Loaded or Failed, a failed one is retried after a
// wait, and a shown one loads again when its ad closes. The game calls in on the main thread,
// while outcomes are events on thread_, which run only while Tick advances network time. Both
// threads reach the slots through atomics, and the lists and the random source under mutex_.
// Listeners and the screen are called with that mutex free.
constexpr const char* kNetworkName = "Placement ads";
}  // namespace

const char* ResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "?";
}

// The fixed seed makes load times and fills repeat from run to run, as long as loads happen in the
// same order.
PlacementNetwork::PlacementNetwork(bk::Runtime& runtime)
    : rt_(runtime), screen_(runtime.Service<AdScreen>()), random_(0x5EED0002u) {
  runtime.Service<bk::MainThreadQueue>();  // outlives this network's thread, which posts to it
  runtime.JoinPhase(bk::FramePhase::EndOfFrame,
                       [this] { Tick(rt_.time.unscaledTimeExact + bk::Time::kStep); });
  statusToken_ = runtime.Service<bk::DevStatus>().Add(std::string("Ads: ") + kNetworkName, [this] {
    std::vector<std::string> lines;
    lines.push_back(gameId_.empty() ? "not initialised" : "game " + gameId_);
    for (const auto& slot : Formats()) lines.push_back(slot->StatusLine());
    return lines;
  });
}

// The status callback holds `this`, so it has to go before the members it reads.
PlacementNetwork::~PlacementNetwork() {
  if (auto* status = rt_.FindService<bk::DevStatus>()) status->Remove(statusToken_);
}

void PlacementNetwork::AddListener(std::shared_ptr<PlacementListener> listener) {
  if (!listener) return;
  std::lock_guard<std::mutex> lock(mutex_);
  listeners_.push_back(std::move(listener));
}

void PlacementNetwork::Initialize(const std::string& gameId) {
  if (gameId.empty()) {
    // Reported on the next Tick, not inside this call. gameId_ stays empty, so a later call with a
    // real id still works.
    thread_.Schedule(0, [this] { Tell([](PlacementListener& l) { l.OnPlacementError("initialisation failed: no game id"); }); });
    return;
  }
  std::vector<std::shared_ptr<Placement>> fresh;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!gameId_.empty()) return;  // once per run, as the SDK
    gameId_ = gameId;
    for (const PlacementSetup& p : placements) {
      auto placement = std::make_shared<Placement>();
      placement->setup = p;
      placement->slot = std::make_shared<FormatSlot>(p.id, p.id, false);
      placements_.push_back(placement);
      fresh.push_back(placement);
    }
  }
  // The placements are already listed, as Idle, during this wait. `fresh` shares them, so the
  // event needs no lock.
  thread_.Schedule(kInitTime, [this, fresh] {
    for (const auto& p : fresh) Load(p);
  });
}

// Runs on either thread, and must be called without mutex_, which it takes itself. The connection
// is looked at twice: here it sets the wait, and at completion it decides the outcome, so one lost
// midway still fails the load.
void PlacementNetwork::Load(const std::shared_ptr<Placement>& placement) {
  FormatSlot& slot = *placement->slot;
  const uint64_t serial = slot.loadSerial.fetch_add(1) + 1;
  slot.loads.fetch_add(1);
  slot.state.store(FormatState::Loading);
  double wait = kTimeout;
  if (conditions.online.load()) {
    std::lock_guard<std::mutex> lock(mutex_);
    wait = std::uniform_real_distribution<double>(kLoadMin, kLoadMax)(random_);
  }
  thread_.Schedule(
      wait,
      [this, placement, serial] {
        FormatSlot& s = *placement->slot;
        // A newer Load has raised the serial: if load 1 completes after load 2 began, 1 != 2 and
        // it leaves the slot alone.
        if (s.loadSerial.load() != serial) return;
        std::string error;
        if (!conditions.online.load()) {
          error = "no connection";
        } else {
          std::lock_guard<std::mutex> lock(mutex_);
          // The draw is below 1, so a rate of 1.0 always fills and 0 never does; at 0.9 a draw of
          // 0.93 is "no fill".
          if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= conditions.fillRate.load())
            error = "no fill";
        }
        if (error.empty()) {
          s.headline.fetch_add(1);
          s.state.store(FormatState::Loaded);
          const std::string id = placement->setup.id;
          Tell([&id](PlacementListener& l) { l.OnPlacementReady(id); });
          return;
        }
        s.failures.fetch_add(1);
        s.state.store(FormatState::Failed);
        Note("ads: placement " + placement->setup.id + " failed to load: " + error);
        const std::string message = placement->setup.id + ": " + error;
        Tell([&message](PlacementListener& l) { l.OnPlacementError(message); });
        // Offline from the start, a load begun at 0 s fails at 6 s and is tried again at 16 s. The
        // wait is not marked as a load, so RushLoads leaves it as it is.
        thread_.Schedule(kRetry, [this, placement] {
          if (placement->slot->state.load() == FormatState::Failed) Load(placement);
        });
      },
      true);
}

bool PlacementNetwork::IsReady(const std::string& placementId) const {
  auto p = FindPlacement(placementId);
  return p && p->slot->state.load() == FormatState::Loaded;
}

void PlacementNetwork::Show(const std::string& placementId) {
  auto placement = FindPlacement(placementId);
  if (!placement || placement->slot->state.load() != FormatState::Loaded) {
    // As the SDK: asked for what it has not got, the show ends at once, failed.
    thread_.Schedule(0, [this, placementId] {
      Tell([&placementId](PlacementListener& l) { l.OnPlacementFinish(placementId, ShowResult::Failed); });
    });
    return;
  }
  FormatSlot& slot = *placement->slot;
  FullScreenAd ad;
  ad.kind = placement->setup.id;
  ad.network = kNetworkName;
  ad.headline = Headline(slot.headline.load(), false);
  ad.rewarded = placement->setup.rewarded;
  ad.length = ad.rewarded ? kRewardedLength : kVideoLength;
  ad.closeAfter = ad.rewarded ? 0 : kSkipAfter;
  // Runs on the main thread from AdScreen::Close, hence the hop to the network's thread. A 6 s
  // video closed at 4 s is Skipped, at 7 s Finished; a rewarded one can be closed at once, but is
  // Finished only after 10 s.
  ad.onClose = [this, placement](bool completed) {
    const ShowResult result = completed ? ShowResult::Finished : ShowResult::Skipped;
    const std::string id = placement->setup.id;
    thread_.Schedule(0, [this, id, result] {
      Tell([&id, result](PlacementListener& l) { l.OnPlacementFinish(id, result); });
    });
    // The network keeps its placements filled by itself.
    Load(placement);
  };
  // With another ad up, the slot stays Loaded and can be shown later.
  if (!screen_.Present(std::move(ad))) return;
  slot.state.store(FormatState::Showing);
  Note("ads: showing " + placementId);
  // Queued before the ad can be closed, and events due together run in scheduling order, so
  // listeners hear the start before the finish.
  thread_.Schedule(0, [this, placementId] {
    Tell([&placementId](PlacementListener& l) { l.OnPlacementStart(placementId); });
  });
}

// Works on a copy of the list: a listener may call AddListener, IsReady or Show, which lock mutex_
// again and would deadlock if it were held here. One added meanwhile hears from the next event on.
void PlacementNetwork::Tell(const std::function<void(PlacementListener&)>& event) {
  std::vector<std::shared_ptr<PlacementListener>> listeners;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners = listeners_;
  }
  for (auto& l : listeners) event(*l);
}

// The conditions come first because completions read them when they run, on the next Tick. They
// stay set for later loads too.
void PlacementNetwork::FillAll() {
  conditions.online.store(true);
  conditions.fillRate.store(1.0);
  thread_.RushLoads();
}

std::shared_ptr<PlacementNetwork::Placement> PlacementNetwork::FindPlacement(const std::string& id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& p : placements_)
    if (p->setup.id == id) return p;
  return nullptr;
}

std::vector<std::shared_ptr<const FormatSlot>> PlacementNetwork::Formats() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::shared_ptr<const FormatSlot>> out;
  for (const auto& p : placements_) out.push_back(p->slot);
  return out;
}

// The bare pointer lasts as long as the network, since placements are only ever added.
const FormatSlot* PlacementNetwork::Find(const std::string& placementId) const {
  auto p = FindPlacement(placementId);
  return p ? p->slot.get() : nullptr;
}

void PlacementNetwork::Note(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  notes_.push_back(std::move(line));
  hasNotes_.store(true);
}

// Advance comes first, so notes from this frame's events are logged in the same frame. mutex_ must
// not be held across it: the events lock it while this thread waits for them.
void PlacementNetwork::Tick(double networkTime) {
  thread_.Advance(networkTime);
  if (!hasNotes_.load()) return;
  std::vector<std::string> notes;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notes.swap(notes_);
    // Cleared under the lock that Note sets it under, so a line added right after the swap raises
    // it again.
    hasNotes_.store(false);
  }
  for (std::string& n : notes) rt_.log().Info(std::move(n));
}

}  // namespace ads
