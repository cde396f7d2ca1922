// A game killed mid-frame (SIGKILL, no destructors) must leave a store that opens cleanly and
// holds exactly the last frame it flushed, or the one it was committing; a second game started
// meanwhile must not write a thing, and a file that fails to open at first must cost nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "FaultyVfs.h"
#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"

namespace bk {
namespace {

using storetest::ErrorCount;
using storetest::MovedAside;
using storetest::TempDir;

// Lives in memory shared with the child: the last frame the child knows it committed.
struct Shared {
  std::atomic<int32_t> flushed{0};
};

std::string FrameText(int32_t frame) { return "frame " + std::to_string(frame); }

// The child plays "frames" forever, each one a few writes and a flush. It reports through its
// exit code only (no gtest in the child).
[[noreturn]] void PlayUntilKilled(const std::string& path, Shared* shared, int failedOpens) {
  Log log;
  log.SetEcho(false);
  storetest::FaultyVfs vfs;
  vfs.faults.opens = failedOpens;
  ProfileStore store(path, &log);
  if (!store.Persistent()) _exit(5);
  if (ErrorCount(log) != 0) _exit(2);
  int32_t frame = store.GetInt("kill/counter");
  if (frame != shared->flushed.load()) _exit(3);
  for (;;) {
    ++frame;
    store.SetInt("kill/echo", -frame);  // rewritten below: only the last write may land
    store.SetInt("kill/counter", frame);
    store.SetFloat("kill/half", static_cast<float>(frame) * 0.5f);
    store.SetString("kill/text", FrameText(frame));
    store.SetInt("kill/echo", frame);
    store.Flush();
    if (ErrorCount(log) != 0) _exit(4);
    shared->flushed.store(frame, std::memory_order_release);
  }
}

// Another game on the same profile: it must find the profile held and write nothing to it.
[[noreturn]] void SecondGame(const std::string& path) {
  Log log;
  log.SetEcho(false);
  ProfileStore store(path, &log, ProfileStore::Retry{0.05, 0.0});
  if (!store.HeldByAnotherGame() || store.Persistent()) _exit(6);
  store.SetInt("kill/counter", -7);
  store.SetString("kill/text", "second game");
  store.Flush();
  store.Flush();
  _exit(0);
}

TEST(ProfileStoreKill, KilledWriterLeavesLastFlushedFrame) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  Shared* shared = new (mem) Shared;

  int32_t previous = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    shared->flushed.store(previous);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayUntilKilled(path, shared, round % 3);

    // Let the child get some frames in, then kill it after a varied extra delay so the kill
    // lands at different points of a frame.
    const int32_t wanted = previous + 1 + (round * 13) % 40;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    bool exited = false;
    while (shared->flushed.load() < wanted && std::chrono::steady_clock::now() < deadline) {
      if (waitpid(child, &status, WNOHANG) == child) {
        exited = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!exited && round % 2 == 1) {
      const pid_t second = fork();
      ASSERT_GE(second, 0);
      if (second == 0) SecondGame(path);
      int secondStatus = 0;
      ASSERT_EQ(waitpid(second, &secondStatus, 0), second);
      EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0)
          << "second game: " << (WIFEXITED(secondStatus) ? WEXITSTATUS(secondStatus) : -1);
    }
    if (!exited) {
      std::this_thread::sleep_for(std::chrono::microseconds((round * 733) % 3000));
      kill(child, SIGKILL);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    const int32_t lastReported = shared->flushed.load(std::memory_order_acquire);
    ASSERT_GE(lastReported, wanted) << "child made no progress in time";

    Log log;
    log.SetEcho(false);
    ProfileStore store(path, &log);
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(MovedAside(dir).empty());
    const int32_t frame = store.GetInt("kill/counter", -1);
    // The child may have committed one frame it did not live to report.
    EXPECT_GE(frame, lastReported);
    EXPECT_LE(frame, lastReported + 1);
    EXPECT_EQ(store.GetInt("kill/echo", -1), frame);
    EXPECT_EQ(store.GetFloat("kill/half", -1.f), static_cast<float>(frame) * 0.5f);
    EXPECT_EQ(store.GetString("kill/text"), FrameText(frame));
    if (testing::Test::HasFailure()) break;
    previous = frame;
  }
  munmap(mem, sizeof(Shared));
}

}  // namespace
}  // namespace bk
