// The ad networks' delivery thread: events run on it, in time order, only once network time
// has reached them, and the thread ends with its owner whatever is still pending.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "services/ads/AdNetworkThread.h"

namespace {

struct Seen {
  std::mutex mutex;
  std::vector<std::pair<int, std::thread::id>> events;
  void Add(int what) {
    std::lock_guard<std::mutex> lock(mutex);
    events.emplace_back(what, std::this_thread::get_id());
  }
  std::vector<int> Order() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<int> out;
    for (auto& e : events) out.push_back(e.first);
    return out;
  }
};

TEST(AdNetworkThread, RunsEventsOnItsOwnThreadInTimeOrderOnceTheirTimeHasCome) {
  ads::AdNetworkThread net;
  Seen seen;
  net.Schedule(2.0, [&] { seen.Add(3); });
  net.Schedule(0.5, [&] { seen.Add(1); });
  net.Schedule(0.5, [&] { seen.Add(2); });  // same time: in the order scheduled
  net.Advance(0.4);
  EXPECT_TRUE(seen.Order().empty()) << "nothing before its time";
  net.Advance(1.0);
  EXPECT_EQ(seen.Order(), (std::vector<int>{1, 2})) << "all that is due has run when Advance returns";
  net.Advance(5.0);
  EXPECT_EQ(seen.Order(), (std::vector<int>{1, 2, 3}));
  for (auto& e : seen.events) {
    EXPECT_EQ(e.second, net.threadId());
    EXPECT_NE(e.second, std::this_thread::get_id());
  }
}

TEST(AdNetworkThread, AnEventThatSchedulesAnotherForNowRunsWithinTheSameAdvance) {
  ads::AdNetworkThread net;
  Seen seen;
  net.Schedule(1.0, [&] {
    seen.Add(1);
    net.Schedule(0, [&] { seen.Add(2); });
    net.Schedule(0.5, [&] { seen.Add(3); });  // later: not in this advance
  });
  net.Advance(1.0);
  EXPECT_EQ(seen.Order(), (std::vector<int>{1, 2}));
  net.Advance(1.5);
  EXPECT_EQ(seen.Order(), (std::vector<int>{1, 2, 3}));
}

TEST(AdNetworkThread, RushLoadsBringsOnlyLoadsForward) {
  ads::AdNetworkThread net;
  Seen seen;
  net.Schedule(30, [&] { seen.Add(1); }, true);
  net.Schedule(30, [&] { seen.Add(2); });
  net.RushLoads();
  net.Advance(0);
  EXPECT_EQ(seen.Order(), (std::vector<int>{1}));
}

TEST(AdNetworkThread, EndsWithPendingEventsAndTimeNeverGoesBack) {
  std::atomic<int> ran{0};
  {
    ads::AdNetworkThread net;
    net.Advance(10);
    net.Advance(3);  // an older clock reading changes nothing
    EXPECT_EQ(net.Now(), 10);
    net.Schedule(1, [&] { ++ran; });
    net.Schedule(100, [&] { ++ran; });
    net.Advance(11);
  }  // joins here without waiting for the second
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
