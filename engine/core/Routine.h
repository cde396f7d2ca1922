// Timed routines as C++20 coroutines. A Behaviour starts them; the scheduler resumes them in
// the frame loop. Waits:
//   co_await WaitForSeconds(s)          seconds of scaled game time (frozen at time scale 0)
//   co_await WaitForSecondsRealtime(s)  seconds of unscaled time
//   co_await NextFrame()                the next frame
//   co_await WaitUntil(pred)            the first frame on which pred() holds (checked each frame)
//   co_await OtherRoutine()             runs a nested routine to its end
// A routine never resumes inside the call that suspended it: every wait, even of 0 seconds,
// resumes on a later frame. Write routines as member functions taking parameters by value.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bk {

class Scheduler;
struct RoutineEntry;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> parent;  // set when awaited by another routine

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a routine from inside another runs it as a nested step.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> outer);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

enum class WaitKind : uint8_t { None, ScaledTime, RealTime, NextFrame, Until };

struct RoutineEntry {
  Scheduler* scheduler = nullptr;
  uint32_t id = 0;
  const void* owner = nullptr;          // the Behaviour that started it
  std::coroutine_handle<> top;          // the outermost coroutine frame (owned)
  std::coroutine_handle<> resumePoint;  // the innermost suspended frame
  WaitKind wait = WaitKind::None;
  double until = 0;                     // for time waits
  std::function<bool()> predicate;      // for WaitUntil
  int64_t suspendFrame = -1;
  bool finished = false;
  bool stopped = false;
  bool running = false;
};

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Identifies a started routine; a default one names none.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Owns every live routine and resumes them in the order they were started.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine to its first suspension; returns an empty handle if it finished at once.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  bool HasRoutines(const void* owner) const { return ownerCounts_.count(owner) != 0; }

  // Resumes every routine whose wait is over. `scaledTime`/`realTime` in seconds.
  void Tick(int64_t frame, double scaledTime, double realTime);

  size_t LiveCount() const { return live_; }

  // Clock the awaiters read when a routine suspends.
  int64_t frame = 0;
  double scaledTime = 0;
  double realTime = 0;

 private:
  void Destroy(RoutineEntry& e);
  void Compact();
  void Resume(RoutineEntry& e);

  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  std::unordered_map<uint32_t, RoutineEntry*> byId_;
  std::unordered_map<const void*, int> ownerCounts_;
  uint32_t nextId_ = 1;
  size_t live_ = 0;
  size_t dead_ = 0;  // destroyed entries not yet swept
  bool ticking_ = false;
};

}  // namespace bk
