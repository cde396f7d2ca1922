// The frame's phases: the order Runtime::Step runs them in whoever joined first, one time scale
// per frame for deltaTime and the scaled clock, and the main-thread queue drained early.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"

namespace {

using V = std::vector<std::string>;

// Records the behaviour callbacks of one frame: Start, Update, a routine, an invoke,
// LateUpdate, a trigger and the OnDestroy of a deferred destruction.
class Recorder : public bk::Behaviour {
 public:
  V* calls = nullptr;
  void Start() override { calls->push_back("Start"); }
  void Update() override {
    calls->push_back("Update");
    StartRoutine(Resume());
    Invoke(0, [this] { calls->push_back("Invoke"); });
  }
  void LateUpdate() override { calls->push_back("LateUpdate"); }
  void OnTriggerEnter(bk::Collider&) override { calls->push_back("TriggerEnter"); }

 private:
  bk::Routine Resume() {
    co_await bk::NextFrame();
    calls->push_back("Routine");
  }
};

// Destroys itself in its first Update: the destruction waits for the frame's Destroy phase.
class Dying : public bk::Behaviour {
 public:
  V* calls = nullptr;
  void Update() override { runtime().Destroy(&gameObject()); }
  void OnDestroy() override { calls->push_back("Destroy"); }
};

TEST(FrameOrder, PhasesRunInTheirListedOrderWhateverOrderTheyWereJoinedIn) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  V calls;
  // Joined last phase first: the frame must not care.
  const bk::FramePhase joined[] = {bk::FramePhase::EndOfFrame, bk::FramePhase::Triggers, bk::FramePhase::Physics,
                                   bk::FramePhase::TouchFeed,  bk::FramePhase::Input,    bk::FramePhase::TimeScale,
                                   bk::FramePhase::OutsideInput};
  for (bk::FramePhase phase : joined)
    rt.JoinPhase(phase, [&calls, phase, &rt] {
      calls.push_back(std::string(bk::FramePhaseName(phase)) + "@" + std::to_string(rt.time.frameCount));
    });

  // A scene to swap in, a body falling into a trigger volume, a pending destruction and work
  // posted from another thread.
  rt.RegisterScene("S", [&calls](bk::Runtime& r, bk::Scene&) {
    calls.push_back("SceneSwap");
    bk::GameObject* volume = r.CreateObject("volume");
    volume->AddComponent<bk::BoxCollider>()->isTrigger = true;
    volume->AddComponent<Recorder>()->calls = &calls;
    bk::GameObject* ball = r.CreateObject("ball");
    ball->transform().SetPosition({0, 0.6f, 0});
    ball->AddComponent<bk::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    ball->AddComponent<bk::Rigidbody>();
    r.CreateObject("dying")->AddComponent<Dying>()->calls = &calls;
  });
  rt.Service<bk::PhysicsWorld>();
  rt.Step();
  rt.LoadSceneAsync("S");
  std::thread([&rt, &calls] { rt.Service<bk::MainThreadQueue>().Post([&calls] { calls.push_back("Posted"); }); })
      .join();
  calls.clear();
  for (int i = 0; i < 60 && std::find(calls.begin(), calls.end(), "TriggerEnter") == calls.end(); ++i) {
    if (i == 1) calls.clear();  // frame 2 on: no swap, no Start, no destruction
    rt.Step();
    if (i == 0) {
      // The clocks are set between the time-scale effects and the input: frame 2 starts there.
      EXPECT_EQ(calls, (V{"OutsideInput@1", "SceneSwap", "Posted", "TimeScale@1", "Input@2", "TouchFeed@2", "Physics@2", "Triggers@2",
                          "Start", "Update", "LateUpdate", "Destroy", "EndOfFrame@2"}));
    }
  }
  // The frame the ball reached the volume, from its time-scale phase on.
  auto from = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& c) { return c.rfind("TimeScale", 0) == 0; });
  ASSERT_NE(from, calls.rend()) << "the ball never entered the volume";
  V last(from.base() - 1, calls.end());
  const std::string f = std::to_string(rt.time.frameCount);
  EXPECT_EQ(last, (V{"TimeScale@" + std::to_string(rt.time.frameCount - 1), "Input@" + f, "TouchFeed@" + f,
                     "Physics@" + f, "Triggers@" + f, "TriggerEnter", "Update", "Routine", "Invoke", "LateUpdate",
                     "EndOfFrame@" + f}));
}

TEST(FrameOrder, TheRuntimesOwnPhasesTakeNoJoiners) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  int ran = 0;
  for (bk::FramePhase own : {bk::FramePhase::SceneSwap, bk::FramePhase::Clock, bk::FramePhase::Update,
                             bk::FramePhase::Routines, bk::FramePhase::LateUpdate, bk::FramePhase::Destroy,
                             bk::FramePhase::StoreFlush}) {
    EXPECT_FALSE(bk::FramePhaseJoinable(own)) << bk::FramePhaseName(own);
    rt.JoinPhase(own, [&ran] { ++ran; });
    EXPECT_TRUE(rt.log().Contains(std::string("frame phase ") + bk::FramePhaseName(own))) << bk::FramePhaseName(own);
  }
  rt.Step();
  EXPECT_EQ(ran, 0);
}

TEST(FrameOrder, WorkJoinedWhileItsPhaseRunsRunsThatSameFrame) {
  // As a service made on first use inside the physics step would join the physics phase.
  bk::Runtime rt;
  std::vector<int> ran;
  rt.JoinPhase(bk::FramePhase::Physics, [&] {
    ran.push_back(0);
    if (ran.size() == 1)
      for (int k = 1; k <= 64; ++k) rt.JoinPhase(bk::FramePhase::Physics, [&ran, k] { ran.push_back(k); });
  });
  rt.Step();
  ASSERT_EQ(ran.size(), 65u);
  EXPECT_EQ(ran.back(), 64);
  rt.Step();
  EXPECT_EQ(ran.size(), 130u);
}

// Sets the time scale at one point of one frame.
class ScaleSetter : public bk::Behaviour {
 public:
  enum class Where { Update, Routine, LateUpdate, Invoke };
  Where where = Where::Update;
  int64_t atFrame = 3;
  float scale = 0;

  void Start() override { StartRoutine(Watch()); }
  void Update() override {
    if (where == Where::Update && Now()) runtime().Service<bk::TimeScaleOwner>().Request("test", scale);
    if (where == Where::Invoke && runtime().time.frameCount == atFrame - 1)
      Invoke(0, [this] { runtime().Service<bk::TimeScaleOwner>().Request("test", scale); });
  }
  void LateUpdate() override {
    if (where == Where::LateUpdate && Now()) runtime().Service<bk::TimeScaleOwner>().Request("test", scale);
  }

 private:
  bool Now() const { return runtime().time.frameCount == atFrame; }
  bk::Routine Watch() {
    for (;;) {
      co_await bk::NextFrame();
      if (where == Where::Routine && Now()) runtime().Service<bk::TimeScaleOwner>().Request("test", scale);
    }
  }
};

// Samples each frame's clocks at its start (every phase of a frame sees the same values).
class ClockProbe : public bk::Behaviour {
 public:
  std::vector<float> dt, t;
  void Update() override {
    dt.push_back(runtime().time.deltaTime);
    t.push_back(runtime().time.time);
  }
};

TEST(FrameClock, ATimeScaleSetMidFrameAppliesFromTheNextFrameToDeltaTimeAndClockAlike) {
  struct Case {
    const char* name;
    ScaleSetter::Where where;
    float from, to;
  };
  const Case cases[] = {
      {"pause in a routine", ScaleSetter::Where::Routine, 1, 0},
      {"pause in Update", ScaleSetter::Where::Update, 1, 0},
      {"pause in LateUpdate", ScaleSetter::Where::LateUpdate, 1, 0},
      {"pause in an invoke", ScaleSetter::Where::Invoke, 1, 0},
      {"resume in a routine", ScaleSetter::Where::Routine, 0, 1},
      {"slow motion in a routine", ScaleSetter::Where::Routine, 1, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bk::Runtime rt;
    rt.log().SetEcho(false);
    rt.Service<bk::TimeScaleOwner>().Request("test", c.from);
    bk::GameObject* o = rt.CreateObject("o");
    auto* probe = o->AddComponent<ClockProbe>();
    auto* setter = o->AddComponent<ScaleSetter>();
    setter->where = c.where;
    setter->scale = c.to;
    for (int i = 0; i < 6; ++i) rt.Step();
    ASSERT_EQ(probe->t.size(), 6u);
    // Frames 1..6 sampled at indexes 0..5; the scale changed during frame 3.
    const float step = static_cast<float>(bk::Time::kStep);
    for (size_t k = 0; k + 1 < probe->t.size(); ++k)
      EXPECT_NEAR(probe->t[k + 1] - probe->t[k], probe->dt[k], 1e-6f) << "the clock moved by the frame's own dt, frame " << k + 1;
    EXPECT_NEAR(probe->dt[2], step * c.from, 1e-6f) << "the frame that set it keeps its scale";
    EXPECT_NEAR(probe->dt[3], step * c.to, 1e-6f) << "the next frame runs at the new one";
    EXPECT_NEAR(rt.time.scaledTimeExact, step * (3 * c.from + 3 * c.to), 1e-6);
  }
}

TEST(MainThreadQueue, WorkPostedFromOtherThreadsRunsOnceOnTheMainThreadBeforeTheUpdates) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::MainThreadQueue& queue = rt.Service<bk::MainThreadQueue>();
  const std::thread::id mainThread = std::this_thread::get_id();
  constexpr int kThreads = 4, kPosts = 500;
  std::vector<std::vector<int>> seen(kThreads);
  bool offMain = false;
  std::vector<std::thread> workers;
  for (int w = 0; w < kThreads; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < kPosts; ++i)
        queue.Post([&, w, i] {
          offMain = offMain || std::this_thread::get_id() != mainThread;
          seen[w].push_back(i);
        });
    });
  for (auto& t : workers) t.join();
  EXPECT_EQ(queue.Pending(), static_cast<size_t>(kThreads * kPosts));

  struct Reader : bk::Behaviour {
    const std::vector<std::vector<int>>* seen = nullptr;
    size_t atUpdate = 0;
    void Update() override { atUpdate = (*seen)[0].size(); }
  };
  auto* reader = rt.CreateObject("reader")->AddComponent<Reader>();
  reader->seen = &seen;
  rt.Step();
  EXPECT_EQ(reader->atUpdate, static_cast<size_t>(kPosts)) << "drained before the frame's updates";
  EXPECT_FALSE(offMain);
  for (int w = 0; w < kThreads; ++w) {
    ASSERT_EQ(seen[w].size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[w][i], i) << "each thread's posts run in posting order";
  }

  // Work posted by posted work waits for the next frame; empty work is ignored.
  int chained = 0;
  queue.Post([&] { queue.Post([&] { ++chained; }); });
  queue.Post({});
  rt.Step();
  EXPECT_EQ(chained, 0);
  rt.Step();
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
