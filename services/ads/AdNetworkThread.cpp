// The ad network's delivery thread.
#include "services/ads/AdNetworkThread.h"

#include <vector>

namespace ads {

AdNetworkThread::AdNetworkThread() : thread_([this] { Run(); }) {}

AdNetworkThread::~AdNetworkThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  thread_.join();
}

void AdNetworkThread::Schedule(double delaySeconds, std::function<void()> fn, bool isLoad) {
  if (!fn) return;
  if (!(delaySeconds > 0)) delaySeconds = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  // Even an event due at once waits for the next Advance, so when the game hears of it does
  // not depend on how threads are scheduled; one scheduled by a running event is picked up by
  // the thread's own loop.
  events_.emplace(Key{now_ + delaySeconds, order_++}, Event{std::move(fn), isLoad});
}

void AdNetworkThread::Advance(double now) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (now > now_) now_ = now;
  if (!HasDueLocked()) return;
  advancing_ = true;
  wake_.notify_one();
  idle_.wait(lock, [this] { return stop_ || (!delivering_ && !HasDueLocked()); });
  advancing_ = false;
}

void AdNetworkThread::RushLoads() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Event> loads;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->second.isLoad) {
      loads.push_back(std::move(it->second));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  for (Event& e : loads) events_.emplace(Key{now_, order_++}, std::move(e));
}

double AdNetworkThread::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

void AdNetworkThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || (advancing_ && HasDueLocked()); });
    if (stop_) return;
    auto first = events_.begin();
    Event event = std::move(first->second);
    events_.erase(first);
    delivering_ = true;
    lock.unlock();
    event.fn();
    event.fn = nullptr;  // whatever it captured goes here, off the lock
    lock.lock();
    delivering_ = false;
    if (!HasDueLocked()) idle_.notify_all();
  }
}

}  // namespace ads
