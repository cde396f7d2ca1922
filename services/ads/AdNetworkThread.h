// The thread an ad network stand-in delivers its callbacks on, and that network's clock.
//
// Network time follows the game's unscaled clock (a paused game still loads ads): the owner
// calls Advance(now) once a frame, and every event due by then runs on this thread before
// Advance returns. The callbacks so come from a thread of their own, as a real network's do,
// while a scripted run at fixed frames replays exactly.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace ads {

class AdNetworkThread {
 public:
  AdNetworkThread();
  // Stops and joins the thread; events not yet due are dropped.
  ~AdNetworkThread();
  AdNetworkThread(const AdNetworkThread&) = delete;
  AdNetworkThread& operator=(const AdNetworkThread&) = delete;

  // Any thread: runs `fn` on this thread `delaySeconds` of network time from now. Loads are
  // marked so RushLoads can bring them forward. `fn` must never wait for the main thread,
  // which waits in Advance while it runs: hand work over with a MainThreadQueue instead.
  void Schedule(double delaySeconds, std::function<void()> fn, bool isLoad = false);
  // Main thread: network time becomes `now` (seconds); returns once every event due by then,
  // and every event those scheduled for no later, has run.
  void Advance(double now);
  // Every pending load finishes at the current network time (on the next Advance).
  void RushLoads();
  double Now() const;
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  struct Event {
    std::function<void()> fn;
    bool isLoad = false;
  };
  using Key = std::pair<double, uint64_t>;  // due time, then scheduling order
  bool HasDueLocked() const { return !events_.empty() && events_.begin()->first.first <= now_; }
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the thread: something is due, or stop
  std::condition_variable idle_;  // Advance: nothing due is left
  std::multimap<Key, Event> events_;
  uint64_t order_ = 0;
  double now_ = 0;
  bool advancing_ = false;  // events run only inside an Advance
  bool delivering_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace ads
