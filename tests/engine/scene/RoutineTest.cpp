// Routines and delayed calls: when they resume, scaled vs real time, stopping, nesting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks when suspended routines and delayed calls resume, on a runtime stepped by hand. Timer's
// coroutines append the current frame number to marks after a wait, so one vector shows both the
// frame and the order in which they resumed. The tests start them on a component, step some frames
// and compare marks with frames worked out from 1/60 s steps: at scale 1, frame n runs at game
// time (n-1)/60. A last test covers the random generator's bounds and replay.
class Timer : public bk::Behaviour {
 public:
  std::vector<int64_t> marks;  // frame numbers at which steps ran
  int64_t Frame() const { return runtime().time.frameCount; }

  bk::Routine Scaled(double s) {
    co_await bk::WaitForSeconds(s);
    marks.push_back(Frame());
  }
  bk::Routine Real(double s) {
    co_await bk::WaitForSecondsRealtime(s);
    marks.push_back(Frame());
  }
  bk::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await bk::NextFrame();
      marks.push_back(Frame());
    }
  }
  bk::Routine Until(bool* flag) {
    // The predicate reads through the pointer on later frames, so the flag must outlive the wait.
    co_await bk::WaitUntil([flag] { return *flag; });
    marks.push_back(Frame());
  }
  bk::Routine Inner() {
    co_await bk::WaitForSeconds(0.5);
    // Negated to tell this mark from the caller's, which can carry the same frame number.
    marks.push_back(-Frame());
  }
  bk::Routine Outer() {
    co_await Inner();
    marks.push_back(Frame());
  }
  bk::Routine Immediate() {
    marks.push_back(Frame());
    co_return;
  }
};

struct RoutineTest : ::testing::Test {
  void SetUp() override { rt.log().SetEcho(false); }
  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  bk::Runtime rt;
  // Initialised from rt, so it must stay declared after it.
  Timer* t = rt.CreateObject("t")->AddComponent<Timer>();
};

TEST_F(RoutineTest, ScaledWaitResumesAfterExactlyThatMuchGameTime) {
  // Started in frame 1's Start, at game time 0, as a splash screen does.
  struct Starter : bk::Behaviour {
    Timer* timer = nullptr;
    void Start() override { timer->StartRoutine(timer->Scaled(3.0)); }
  };
  // The pointer is set before the first step, because Start uses it there.
  rt.CreateObject("s")->AddComponent<Starter>()->timer = t;
  Run(180);
  EXPECT_TRUE(t->marks.empty()) << "2.983 s of game time is not 3";
  rt.Step();
  EXPECT_EQ(t->marks, std::vector<int64_t>{181});
}

TEST_F(RoutineTest, ZeroWaitResumesOnTheNextFrameNotTheSameOne) {
  rt.Step();
  t->StartRoutine(t->Scaled(0));
  EXPECT_TRUE(t->marks.empty());
  rt.Step();
  EXPECT_EQ(t->marks, std::vector<int64_t>{2});
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOrFrames) {
  rt.Step();  // routines started between frames wait from game time 1/60
  t->StartRoutine(t->Scaled(0.5));
  t->StartRoutine(t->Real(0.5));
  t->StartRoutine(t->Frames(2));
  rt.Service<bk::TimeScaleOwner>().Request("test", 0);
  Run(120);
  // Frames gives 2 and 3; the real wait runs from 1/60 to 31/60 s, which is frame 32. The scaled
  // wait leaves no mark.
  EXPECT_EQ(t->marks, (std::vector<int64_t>{2, 3, 32}));
  rt.Service<bk::TimeScaleOwner>().Request("test", 1);
  // Game time stood still at 1/60 s, so frame 122 runs at 1/60 and frame 152, 30 frames on,
  // reaches the due 31/60.
  Run(31);
  EXPECT_EQ(t->marks.back(), 152);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool flag = false;
  rt.Step();
  t->StartRoutine(t->Until(&flag));
  Run(5);
  EXPECT_TRUE(t->marks.empty());
  flag = true;
  rt.Step();
  EXPECT_EQ(t->marks, std::vector<int64_t>{7});
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerContinues) {
  rt.Step();
  t->StartRoutine(t->Outer());
  Run(31);
  // The caller resumes in the same frame its inner routine ends, not one later.
  EXPECT_EQ(t->marks, (std::vector<int64_t>{-32, 32}));
}

TEST_F(RoutineTest, StopDisableAndDestroyEndRoutines) {
  rt.Step();
  auto h = t->StartRoutine(t->Scaled(0.1));
  EXPECT_TRUE(rt.scheduler().IsRunning(h));
  t->StopRoutine(h);
  EXPECT_FALSE(rt.scheduler().IsRunning(h));
  t->StartRoutine(t->Scaled(0.1));
  t->gameObject().SetActive(false);
  t->gameObject().SetActive(true);
  t->StartRoutine(t->Scaled(0.1));
  rt.Destroy(&t->gameObject());
  Run(20);
  EXPECT_TRUE(t == nullptr || rt.scheduler().LiveCount() == 0);
  EXPECT_EQ(rt.scheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatFinishesAtOnceLeavesNothingRunning) {
  auto h = t->StartRoutine(t->Immediate());
  // The body reached co_return inside StartRoutine, before any step, so the handle comes back
  // empty.
  EXPECT_FALSE(h);
  EXPECT_EQ(t->marks.size(), 1u);
  EXPECT_EQ(rt.scheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, InvokesRunInScaledTimeInTheOrderMadeAndDieWithTheirOwner) {
  std::vector<int> order;
  rt.Step();
  t->Invoke(0.5, [&] { order.push_back(2); });
  t->Invoke(0.25, [&] { order.push_back(1); });
  t->Invoke(0.25, [&] { order.push_back(3); });
  t->Invoke(0, [&] { order.push_back(0); });
  rt.Step();
  EXPECT_EQ(order, std::vector<int>{0});
  rt.Service<bk::TimeScaleOwner>().Request("test", 0);
  Run(60);
  EXPECT_EQ(order, std::vector<int>{0});
  rt.Service<bk::TimeScaleOwner>().Request("test", 1);
  // Game time resumes at 2/60 s, so the thirtieth frame runs at 31/60, just when the 0.5 s call
  // made at 1/60 falls due. The two 0.25 s calls tie and keep the order they were made in.
  Run(30);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2}));
  t->Invoke(0.1, [&] { order.push_back(9); });
  rt.Destroy(&t->gameObject());
  Run(20);
  EXPECT_EQ(order.back(), 2);
}

TEST(RandomTest, InclusiveAndExclusiveBoundsAndSeedReplay) {
  bk::Random a(42), b(42);
  bool sawMax = false, sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int inc = a.RangeInclusive(1, 3);
    const int exc = b.RangeExclusive(1, 3);
    ASSERT_GE(inc, 1);
    ASSERT_LE(inc, 3);
    ASSERT_GE(exc, 1);
    ASSERT_LE(exc, 2);
    sawMax |= inc == 3;
    sawMin |= inc == 1;
    const float f = a.Range(2.f, 4.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 4.f);
  }
  EXPECT_TRUE(sawMax && sawMin);
  // Ranges with nothing to choose from, equal or reversed bounds, return the lower argument.
  EXPECT_EQ(a.RangeExclusive(5, 5), 5);
  EXPECT_EQ(a.RangeInclusive(5, 4), 5);
  bk::Random c(7), d(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.NextU64(), d.NextU64());
}

}  // namespace
