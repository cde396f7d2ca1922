// The main-thread queue: calls posted from any thread run on the thread that drains, in the
// order each poster posted them, once; the frame drains it before the behaviours' updates.
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace {

TEST(MainThreadQueue, CallsFromWorkersRunOnTheDrainingThreadInEachPostersOrder) {
  bk::Runtime rt;
  auto& queue = rt.Service<bk::MainThreadQueue>();
  const auto main = std::this_thread::get_id();
  std::map<int, std::vector<int>> seen;  // written only by the draining thread
  int offMain = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&queue, &seen, &offMain, main, w] {
      for (int i = 0; i < 500; ++i)
        queue.Post([&seen, &offMain, main, w, i] {
          if (std::this_thread::get_id() != main) ++offMain;
          seen[w].push_back(i);
        });
    });
  // Drain while they post, as frames would.
  for (int frame = 0; frame < 50; ++frame) queue.Drain();
  for (auto& t : workers) t.join();
  queue.Drain();
  EXPECT_EQ(offMain, 0);
  for (int w = 0; w < 4; ++w) {
    ASSERT_EQ(seen[w].size(), 500u) << "worker " << w;
    for (int i = 0; i < 500; ++i) EXPECT_EQ(seen[w][static_cast<size_t>(i)], i);
  }
}

TEST(MainThreadQueue, ACallPostedWhileDrainingWaitsForTheNextDrain) {
  bk::Runtime rt;
  auto& queue = rt.Service<bk::MainThreadQueue>();
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  queue.Drain();
  EXPECT_EQ(runs, 1);
  queue.Drain();
  EXPECT_EQ(runs, 2);
}

class Reader : public bk::Behaviour {
 public:
  int* value = nullptr;
  int seenInUpdate = -1;

 protected:
  void Update() override { seenInUpdate = *value; }
};

TEST(MainThreadQueue, TheFrameDrainsItBeforeTheUpdates) {
  bk::Runtime rt;
  auto& queue = rt.Service<bk::MainThreadQueue>();
  int value = 0;
  auto* reader = rt.CreateObject("reader")->AddComponent<Reader>();
  reader->value = &value;
  rt.Step();
  std::thread([&queue, &value] { queue.Post([&value] { value = 7; }); }).join();
  rt.Step();
  EXPECT_EQ(reader->seenInUpdate, 7) << "posted between frames, seen in the next frame's updates";
}

}  // namespace
