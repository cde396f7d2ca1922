// Coroutine plumbing and the routine scheduler.
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace bk {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    // A nested routine ended: its caller continues in the same resume.
    if (p.entry) p.entry->resumePoint = p.parent;
    return p.parent;
  }
  // The outermost routine only raises a flag here; Scheduler::Resume destroys the frame after
  // resume() has returned.
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; an exception escaping a routine is a programming error.
  std::fputs("fatal: exception escaped a routine\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// The nested routine shares the outer one's entry, so a wait at any depth is recorded in one place
// and the scheduler resumes the innermost frame directly.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
  promise_type& inner = h_.promise();
  inner.entry = outer.promise().entry;
  inner.parent = outer;
  if (inner.entry) inner.entry->resumePoint = h_;
  return h_;  // start the nested routine right away
}

namespace {
void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until) {
  RoutineEntry* e = h.promise().entry;
  e->resumePoint = h;
  e->wait = kind;
  // This is an absolute time on the clock named by the wait kind: a 2 second wait begun at 10
  // stores 12. NextFrame and WaitUntil pass 0, which Tick does not read.
  e->until = until;
  e->suspendFrame = e->scheduler->frame;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Suspend(h, WaitKind::ScaledTime, h.promise().entry->scheduler->scaledTime + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Suspend(h, WaitKind::RealTime, h.promise().entry->scheduler->realTime + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Suspend(h, WaitKind::NextFrame, 0);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  Suspend(h, WaitKind::Until, 0);
  // The predicate moves into the entry because Tick evaluates it there, without resuming the
  // coroutine.
  h.promise().entry->predicate = std::move(predicate);
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->top) {
      // Destroying the outermost frame also destroys the Routine objects living in it, and their
      // destructors free the nested frames.
      e->top.destroy();
      e->top = nullptr;
    }
}

RoutineHandle Scheduler::Start(const void* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry& e = *entry;
  e.scheduler = this;
  e.id = nextId_++;
  // Id 0 means no routine, so the counter skips it on wrapping.
  if (nextId_ == 0) nextId_ = 1;
  e.owner = owner;
  e.top = h;
  e.resumePoint = h;
  // This must precede Resume: the awaiters reach the scheduler and its clock through the entry.
  // Entries are heap allocated, so the pointer survives growth of the vector.
  h.promise().entry = &e;
  entries_.push_back(std::move(entry));
  byId_[e.id] = &e;
  ++ownerCounts_[owner];
  ++live_;
  Resume(e);
  // Destroy clears top, so a null here means the routine ended or was stopped during its first
  // run.
  if (!e.top) return {};
  return RoutineHandle{e.id};
}

void Scheduler::Resume(RoutineEntry& e) {
  e.running = true;
  e.wait = WaitKind::None;
  e.resumePoint.resume();
  e.running = false;
  if (e.finished || e.stopped) Destroy(e);
}

void Scheduler::Destroy(RoutineEntry& e) {
  if (!e.top) return;
  // The bookkeeping is finished before the frame is destroyed, because destructors in the frame
  // may call back into the scheduler. They then find the id gone, and a repeated Destroy returns
  // early.
  std::coroutine_handle<> top = e.top;
  e.top = nullptr;
  e.resumePoint = nullptr;
  e.predicate = nullptr;
  byId_.erase(e.id);
  auto it = ownerCounts_.find(e.owner);
  if (it != ownerCounts_.end() && --it->second == 0) ownerCounts_.erase(it);
  --live_;
  ++dead_;
  top.destroy();  // dead entries are swept at the end of the next tick
}

void Scheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  RoutineEntry& e = *it->second;
  if (e.running) {
    e.stopped = true;  // destroyed once it suspends; a frame cannot destroy itself mid-run
    return;
  }
  Destroy(e);
}

void Scheduler::StopAll(const void* owner) {
  if (!HasRoutines(owner)) return;
  // Copy first: destroying frames may start or stop others.
  std::vector<uint32_t> ids;
  for (auto& e : entries_)
    if (e->top && e->owner == owner) ids.push_back(e->id);
  // Going through ids makes it harmless if an earlier stop already ended a later routine. A
  // routine that stops its own owner is only flagged and runs on to its next suspension.
  for (uint32_t id : ids) Stop(RoutineHandle{id});
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }

void Scheduler::Tick(int64_t frameNow, double scaledNow, double realNow) {
  frame = frameNow;
  scaledTime = scaledNow;
  realTime = realNow;
  // Absorbs rounding in accumulated clocks: ten additions of 0.1 give slightly less than 1, yet a
  // wait until 1 should end on that frame.
  constexpr double kEps = 1e-9;
  ticking_ = true;
  // Routines started during this tick suspend with this frame's number and wait for the next.
  const size_t count = entries_.size();
  // Indexing is needed because a resumed routine may start others and reallocate the vector; the
  // entries themselves do not move.
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    // A routine suspended in frame 10 is skipped by Tick(10) and first considered by Tick(11),
    // even for a wait of 0 seconds.
    if (!e.top || e.running || e.suspendFrame >= frameNow) continue;
    bool ready = false;
    switch (e.wait) {
      case WaitKind::ScaledTime: ready = scaledNow + kEps >= e.until; break;
      case WaitKind::RealTime: ready = realNow + kEps >= e.until; break;
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Until: ready = !e.predicate || e.predicate(); break;
      case WaitKind::None: ready = false; break;
    }
    if (ready && e.top) Resume(e);
  }
  ticking_ = false;
  Compact();
}

void Scheduler::Compact() {
  if (dead_ == 0) return;  // most frames nothing ended: skip the sweep
  dead_ = 0;
  // remove_if keeps the survivors in order, which preserves resuming in start order.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->top; }),
                 entries_.end());
}

}  // namespace bk
