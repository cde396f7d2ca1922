// Stand-in for the second ad network, addressed by a game id and named video placements. It
// keeps each placement of its game loaded by itself (a shown or failed one loads again) and
// tells its listeners, on the network's own thread, when a placement is ready, when one starts
// and how it finished. Nothing leaves the machine; a shown video is drawn by AdScreen.
//
// One per runtime (rt.Service<ads::PlacementNetwork>()); its thread is joined when the runtime
// ends.
#pragma once

#include <memory>
#include <mutex>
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

enum class ShowResult { Failed, Skipped, Finished };
const char* ResultName(ShowResult result);

// Called on the network's thread.
class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  virtual void OnPlacementReady(const std::string& placementId) = 0;
  virtual void OnPlacementError(const std::string& message) = 0;
  virtual void OnPlacementStart(const std::string& placementId) = 0;
  virtual void OnPlacementFinish(const std::string& placementId, ShowResult result) = 0;
};

// A placement as the game's dashboard sets it up.
struct PlacementSetup {
  std::string id;
  bool rewarded = false;  // no skipping: closing early counts as skipped
};

class PlacementNetwork {
 public:
  // Network time, seconds.
  static constexpr double kInitTime = 0.5;
  static constexpr double kLoadMin = 0.5;
  static constexpr double kLoadMax = 3.0;
  static constexpr double kTimeout = 6.0;  // without a connection, a load fails after this
  static constexpr double kRetry = 10.0;   // and the placement tries again after this
  // Videos, seconds of real time.
  static constexpr double kVideoLength = 6.0;
  static constexpr double kSkipAfter = 3.0;
  static constexpr double kRewardedLength = 10.0;

  explicit PlacementNetwork(bk::Runtime& runtime);
  ~PlacementNetwork();
  PlacementNetwork(const PlacementNetwork&) = delete;
  PlacementNetwork& operator=(const PlacementNetwork&) = delete;

  // --- the SDK's operations ---
  void AddListener(std::shared_ptr<PlacementListener> listener);
  // Starts loading the game's placements. An empty game id is an error and loads nothing.
  void Initialize(const std::string& gameId);
  bool IsReady(const std::string& placementId) const;
  void Show(const std::string& placementId);

  // --- the simulation ---
  NetworkConditions conditions;
  // The placements a game id has; set before Initialize ("video" and "rewardedVideo" by default).
  std::vector<PlacementSetup> placements{{"video", false}, {"rewardedVideo", true}};
  void FillAll();
  std::thread::id threadId() const { return thread_.threadId(); }
  const std::string& gameId() const { return gameId_; }
  std::vector<std::shared_ptr<const FormatSlot>> Formats() const;
  const FormatSlot* Find(const std::string& placementId) const;
  AdScreen& screen() { return screen_; }

  void Tick(double networkTime);

 private:
  struct Placement {
    PlacementSetup setup;
    std::shared_ptr<FormatSlot> slot;
  };
  void Load(const std::shared_ptr<Placement>& placement);
  std::shared_ptr<Placement> FindPlacement(const std::string& id) const;
  void Tell(const std::function<void(PlacementListener&)>& event);  // network thread
  void Note(std::string line);

  bk::Runtime& rt_;
  AdScreen& screen_;
  mutable std::mutex mutex_;  // the fields below
  std::mt19937 random_;
  std::vector<std::shared_ptr<PlacementListener>> listeners_;
  std::vector<std::shared_ptr<Placement>> placements_;
  std::vector<std::string> notes_;
  std::string gameId_;
  std::atomic<bool> hasNotes_{false};
  int statusToken_ = 0;
  AdNetworkThread thread_;  // last: joined first
};

}  // namespace ads
