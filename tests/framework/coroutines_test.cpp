/*
 * Checks the delayed actions of CoroutineCtr and the life of a wrapped routine: start, pause,
 * stop, forced end and failure. A test world steps frames of a fixed length, so waits turn into
 * frame counts. Routines note their progress in a trace, and onFinished handlers count how often
 * the end is reported.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.h"
#include "framework/CoroutineCtr.h"
#include "framework/CoroutineInfo.h"
#include "support/test_world.h"

using engine::Routine;

namespace {

class Coroutines : public ::testing::Test {
 protected:
  // At 0.1 s a frame, a wait of 1 s is 10 frames.
  void SetUp() override { world.SetFrameDelta(0.1); }
  testing_support::TestWorld world;
  std::vector<std::string> trace;
};

TEST_F(Coroutines, DelayOfMinusOneActsAsZero_RunsAtTheNextFrameNotInTheCall) {
  bool ran = false;
  CoroutineCtr::DelayDoAction(-1, [&] { ran = true; });
  EXPECT_FALSE(ran);
  world.StepFrame();
  EXPECT_TRUE(ran);
}

TEST_F(Coroutines, ScaledDelayWaitsForeverAtScaleZeroWhileRealTimeFires) {
  bool scaled = false, real = false;
  engine::Time::SetScale(0);
  world.StepFrame();
  CoroutineCtr::DelayDoAction(2, false, [&] { scaled = true; });
  CoroutineCtr::DelayDoAction(2, true, [&] { real = true; });
  // Two real seconds take 20 frames, so after 19 the action must still be waiting.
  world.StepFrames(19);
  EXPECT_FALSE(real);
  world.StepFrame();
  EXPECT_TRUE(real) << "2 real seconds at 0.1 s a frame";
  world.StepFrames(100);
  EXPECT_FALSE(scaled);
}

// An empty routine or action must be harmless, both in the call and in the frame after it.
TEST_F(Coroutines, NullsAreIgnored) {
  CoroutineCtr::DoCoroutine(Routine());
  CoroutineCtr::DelayDoAction(1, nullptr);
  CoroutineCtr::DelayDoActionNextFrame(nullptr);
  EXPECT_EQ(CoroutineCtr::CreateCoroutine(Routine()), nullptr);
  world.StepFrame();
}

TEST_F(Coroutines, NextFrameAction) {
  int frame = 0;
  CoroutineCtr::DelayDoActionNextFrame([&] { frame = static_cast<int>(engine::Time::Frame()); });
  int now = static_cast<int>(engine::Time::Frame());
  world.StepFrame();
  EXPECT_EQ(frame, now + 1);
}

// A routine outlives the call that creates it, so it takes a pointer to the trace, which must live
// as long as the routine does.
Routine WaitFive(std::vector<std::string>* trace) {
  trace->push_back("start");
  co_yield engine::WaitSeconds{5};
  trace->push_back("after the wait");
}

TEST_F(Coroutines, StopWithCallbackCallsBackWhenTheWaitIsOverNotAtOnce) {
  auto info = CoroutineCtr::CreateCoroutine(WaitFive(&trace));
  int finished = 0;
  info->onFinished.Add([&] { ++finished; });
  EXPECT_TRUE(info->Start());
  EXPECT_FALSE(info->Start()) << "already running";
  // Stopping with a callback ends the routine but not the wait already begun: the callback comes
  // when the 5 s are over, at frame 50.
  info->Stop(true);
  EXPECT_EQ(finished, 0);
  world.StepFrames(49);
  EXPECT_EQ(finished, 0);
  world.StepFrame();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"start"})) << "the routine does not go on";
  EXPECT_FALSE(info->isRunning());
}

TEST_F(Coroutines, StopWithoutCallbackEndsSilently) {
  auto info = CoroutineCtr::CreateCoroutine(WaitFive(&trace));
  int finished = 0;
  info->onFinished.Add([&] { ++finished; });
  info->Start();
  info->Stop(false);
  // 60 frames go past the 5 s wait, so a late callback would have shown up.
  world.StepFrames(60);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(info->HasRoutine());
}

Routine Child(std::vector<std::string>* trace) {
  trace->push_back("child 1");
  co_yield engine::WaitSeconds{3};
  trace->push_back("child 2");
}

Routine Parent(std::vector<std::string>* trace) {
  trace->push_back("parent 1");
  // Yielding a routine runs it to its end before the parent goes on.
  co_yield Child(trace);
  co_yield engine::WaitRealSeconds{10};
  trace->push_back("parent 2");
}

TEST_F(Coroutines, ExecuteToEndFinishesNestedAndTimedRoutinesAtOnceAndCallsBackOnce) {
  auto info = CoroutineCtr::CreateCoroutine(Parent(&trace));
  int finished = 0;
  info->onFinished.Add([&] { ++finished; });
  info->Start();
  world.StepFrame();
  // The remaining steps run inside this call without waiting for the 3 s or the 10 s, and nested
  // routines keep their order.
  info->ExecuteToEnd(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"parent 1", "child 1", "child 2", "parent 2"}));
  EXPECT_EQ(finished, 1);
  world.StepFrames(200);  // the stopped wrapper resumes later and must not call back again
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(Coroutines, WrappedRoutinesHonourNestedWaits) {
  auto info = CoroutineCtr::CreateCoroutine(Parent(&trace));
  bool done = false;
  info->onFinished.Add([&] { done = true; });
  info->Start();
  // Start() runs up to the first wait within the call, into the nested child.
  EXPECT_EQ(trace, (std::vector<std::string>{"parent 1", "child 1"}));
  world.StepFrames(30);
  EXPECT_EQ(trace.size(), 3u);
  // After the child's 3 s the parent still waits 10 real seconds, about 100 frames, so the limit
  // of 200 leaves room.
  EXPECT_TRUE(PUMP_UNTIL(world, done, 200));
}

TEST_F(Coroutines, PauseHoldsTheRoutineOnItsStep) {
  // The lambda captures nothing and takes a pointer instead: a coroutine's captures live in the
  // closure object, while its parameters are copied into the coroutine frame.
  auto counting = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_yield engine::NextFrame{};
    }
  };
  int steps = 0;
  auto info = CoroutineCtr::CreateCoroutine(counting(&steps));
  info->Start();
  EXPECT_EQ(steps, 1);
  info->Pause();
  world.StepFrames(10);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(info->isPaused());
  info->Unpause();
  world.StepFrame();
  EXPECT_EQ(steps, 2);
  info->Stop(false);
}

TEST_F(Coroutines, AThrowingStepIsLoggedEndsTheWrapperAndCallsBack) {
  auto failing = []() -> Routine {
    // The first yield moves the throw out of Start() and into a later frame.
    co_yield engine::NextFrame{};
    throw std::runtime_error("step failed");
  };
  auto info = CoroutineCtr::CreateCoroutine(failing());
  int finished = 0;
  info->onFinished.Add([&] { ++finished; });
  world.ExpectLog(engine::LogType::Exception, "step failed");
  info->Start();
  world.StepFrames(2);
  EXPECT_FALSE(info->isRunning()) << "it does not stay running for ever";
  EXPECT_EQ(finished, 1);
}

TEST_F(Coroutines, ExecuteToEndOfARoutineWaitingForAFlagIsBoundedAndLogged) {
  bool flag = false;
  auto waiting = [](bool* flag) -> Routine {
    while (!*flag) co_yield engine::NextFrame{};
  };
  auto info = CoroutineCtr::CreateCoroutine(waiting(&flag));
  world.ExpectLog(engine::LogType::Error, "did not end within");
  // The flag is never set, so running to the end can't succeed. The call has to give up after a
  // limit, log it and drop the routine instead of hanging.
  info->ExecuteToEnd(true);
  EXPECT_TRUE(world.HasLog(engine::LogType::Error, "did not end within"));
  EXPECT_FALSE(info->HasRoutine());
}

TEST_F(Coroutines, AnEndedInfoServesOnce) {
  auto quick = [](std::vector<std::string>* t) -> Routine {
    t->push_back("ran");
    co_return;
  };
  auto info = CoroutineCtr::CreateCoroutine(quick(&trace));
  int finished = 0;
  info->onFinished.Add([&] { ++finished; });
  info->Start();
  world.StepFrame();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(info->onFinished.HasHandlers()) << "the callbacks are dropped at the end";
  // The routine and the handlers are gone after the first run, so a second start must leave both
  // the trace and the count as they were.
  info->Start();  // a wrapper that finds no routine ends at once and calls nothing
  world.StepFrames(2);
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(info->isRunning());
}

}  // namespace
