// Work that other threads hand to the main thread: a worker posts a call, the frame runs it.
// Outside packages with threads of their own (the ad networks) deliver through this, because
// game code, widgets and the profile store are main-thread only.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace bk {

class Runtime;

class MainThreadQueue {
 public:
  // Drained once per frame, at the start of the frame's updates.
  explicit MainThreadQueue(Runtime& runtime);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread. Calls run in the order they were posted.
  void Post(std::function<void()> fn);
  // Main thread: runs every call posted before this one began; calls posted while it runs
  // wait for the next drain, so a call that posts again cannot keep the frame busy.
  void Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
  std::atomic<bool> hasWork_{false};  // lets an idle frame skip the lock
};

}  // namespace bk
