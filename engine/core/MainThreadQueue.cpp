// The main-thread queue: a mutex-protected vector swapped out whole by each drain.
#include "engine/core/MainThreadQueue.h"

#include "engine/scene/Runtime.h"

namespace bk {

MainThreadQueue::MainThreadQueue(Runtime& runtime) {
  runtime.AddFrameHook(FramePhase::BeforeUpdate, [this] { Drain(); });
}

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(fn));
  hasWork_.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
  if (!hasWork_.load(std::memory_order_acquire)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.swap(pending_);
    hasWork_.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : running_) fn();
  running_.clear();
}

}  // namespace bk
