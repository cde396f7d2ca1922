// Work that other threads hand to the main thread: an ad network's callback posts here, and
// the runtime drains the queue once a frame early in Runtime::Step (FramePhase::MainThreadQueue),
// where touching the scene, the widgets and the profile store is safe.
//
// Post may be called from any thread. Take the queue (rt.Service<bk::MainThreadQueue>()) on the
// main thread and give the worker that reference; the worker must stop posting before the
// runtime is destroyed.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace bk {

class MainThreadQueue {
 public:
  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Thread-safe. Runs `work` on the main thread at the next drain; empty work is ignored.
  void Post(std::function<void()> work);
  // Main thread only. Runs what was posted before this call, in posting order, and returns how
  // many ran; work posted meanwhile (also by the work itself) waits for the next drain.
  size_t Drain();
  // Thread-safe.
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace bk
