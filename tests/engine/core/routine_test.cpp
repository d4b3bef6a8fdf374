/*
 * Fixes the timing rules of routines, which are coroutines owned by a component and resumed by the
 * frame loop. A test starts one on a host, steps a TestWorld and checks in which frame, and how
 * often, its code ran. The first step runs inside StartRoutine, and each later one depends on what
 * was yielded. A table measures the wait types in frames; the other tests cover nesting, stopping,
 * the host's lifetime and exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/async_op.h"
#include "engine/core/behaviour.h"
#include "engine/core/destroy.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/test_world.h"

using engine::Routine;
using engine::SceneObject;

namespace {

// An empty component, needed only because a routine has to belong to one.
class Host : public engine::Behaviour {};

// Frames after the start until a routine that yields `wait` once resumes (-1: not within the bound).
template <class W>
int FramesToResume(testing_support::TestWorld& world, Host* host, W wait, int bound = 400) {
  bool resumed = false;
  // Flag and wait are parameters, not captures: a coroutine copies its parameters into its own
  // frame, while captures stay behind in the lambda object.
  auto body = [](bool* flag, W w) -> Routine {
    co_yield w;
    *flag = true;
  };
  host->StartRoutine(body(&resumed, wait));
  // Counting starts at 1, so a routine that resumes in the very next frame gives 1.
  for (int f = 1; f <= bound; ++f) {
    world.StepFrame();
    if (resumed) return f;
  }
  // The routine is still waiting here with a pointer to the local flag, so the world must not be
  // stepped again after a -1.
  return -1;
}

struct TimingCase {
  const char* name;
  double delta;
  double scale;
  // A callable, because each wait is a different type and one field could not hold them all.
  std::function<int(testing_support::TestWorld&, Host*)> run;
  int frames;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineTiming, ResumesInTheExpectedFrame) {
  testing_support::TestWorld world;
  world.SetFrameDelta(GetParam().delta);
  engine::Time::SetScale(GetParam().scale);
  world.StepFrame();  // the scale applies from the next frame
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  EXPECT_EQ(GetParam().run(world, host), GetParam().frames);
}

// Scaled waits end in the first frame where the summed time reaches the target: 0.25 at 0.1 a
// frame passes 0.1 and 0.2 and ends at 0.3, frame 3. At half scale a frame adds 0.05, so 0.5 takes
// 10. The row with sixtieths also guards against rounding errors pushing the end to frame 61.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineTiming,
    ::testing::Values(
        TimingCase{"NextFrame", 0.1, 1, [](auto& w, Host* h) { return FramesToResume(w, h, engine::NextFrame{}); }, 1},
        TimingCase{"Null", 0.1, 1, [](auto& w, Host* h) { return FramesToResume(w, h, nullptr); }, 1},
        TimingCase{"ZeroSeconds", 0.1, 1, [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{0}); },
                   1},
        TimingCase{"NegativeSeconds", 0.1, 1,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{-1}); }, 1},
        TimingCase{"HalfSecondAtTenthDelta", 0.1, 1,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{0.5}); }, 5},
        TimingCase{"OneSecondAtSixtieth", 1.0 / 60, 1,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{1}); }, 60},
        TimingCase{"NotAMultipleRoundsUp", 0.1, 1,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{0.25}); }, 3},
        TimingCase{"HalfScaleTakesTwiceAsLong", 0.1, 0.5,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{0.5}); }, 10},
        TimingCase{"ScaledNeverAtScaleZero", 0.1, 0,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{0.5}, 100); }, -1},
        TimingCase{"ZeroDelayStillNextFrameAtScaleZero", 0.1, 0,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitSeconds{0}); }, 1},
        TimingCase{"RealIgnoresScaleZero", 0.1, 0,
                   [](auto& w, Host* h) { return FramesToResume(w, h, engine::WaitRealSeconds{0.5}); }, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts its steps, one a frame, until stopped.
Routine Forever(int* steps) {
  for (;;) {
    // Counted before the yield, so the count is already 1 when StartRoutine returns.
    ++*steps;
    co_yield engine::NextFrame{};
  }
}

class RoutineRules : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  // Creating the object needs a live world, so this member must stay declared after it; members
  // are initialised in order of declaration.
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

TEST_F(RoutineRules, FirstStepRunsInsideTheStartCall) {
  auto body = [](std::vector<std::string>* log) -> Routine {
    log->push_back("step 1");
    co_yield engine::NextFrame{};
    log->push_back("step 2");
  };
  host->StartRoutine(body(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"step 1"}));
  world.StepFrame();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineRules, NestedRoutineRunsItsFirstStepAtTheYieldAndTheParentContinuesRightAfter) {
  auto child = [](std::vector<std::string>* log) -> Routine {
    log->push_back("child 1");
    co_yield engine::NextFrame{};
    log->push_back("child 2");
  };
  // The captured child lives in this lambda object and not in the coroutine, so the lambda must
  // still exist when the routine reads it.
  auto parent = [child](std::vector<std::string>* log) -> Routine {
    log->push_back("parent 1");
    co_yield child(log);
    log->push_back("parent 2");
  };
  host->StartRoutine(parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1"}));
  // One frame is enough for both: the child ends in it and the parent goes on in the same pass,
  // without losing a frame.
  world.StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1", "child 2", "parent 2"}));
}

TEST_F(RoutineRules, EndOfFrameResumesInThisFramesEndPassOrTheNextWhenYieldedThere) {
  std::vector<int64_t> frames;
  auto body = [](std::vector<int64_t>* frames) -> Routine {
    co_yield engine::NextFrame{};
    frames->push_back(engine::Time::Frame());
    co_yield engine::EndOfFrame{};
    frames->push_back(engine::Time::Frame());
    co_yield engine::EndOfFrame{};
    frames->push_back(engine::Time::Frame());
  };
  host->StartRoutine(body(&frames));
  // Read after the start and before any step, so the first resume is in f0 + 1. The end pass of
  // that frame gives f0 + 1 again, and a yield made inside that pass waits for f0 + 2.
  int64_t f0 = engine::Time::Frame();
  world.StepFrames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{f0 + 1, f0 + 1, f0 + 2}));
}

TEST_F(RoutineRules, AsyncOpResumesInTheFrameWhosePublishFinishedIt) {
  engine::AsyncOp op;
  int64_t resumed_at = 0;
  auto body = [](engine::AsyncOp op, int64_t* at) -> Routine {
    co_yield op;
    *at = engine::Time::Frame();
  };
  host->StartRoutine(body(op, &resumed_at));
  world.StepFrames(2);
  EXPECT_EQ(resumed_at, 0);
  // The lambda completes its own copy of op and the routine waits on another, so copies must share
  // one state.
  engine::MainThreadQueue::Post([op]() mutable { op.Complete(); });
  world.StepFrame();
  EXPECT_EQ(resumed_at, engine::Time::Frame());
  // Already done: next frame.
  resumed_at = 0;
  host->StartRoutine(body(engine::AsyncOp::Completed(), &resumed_at));
  // Even a finished operation does not let the routine run on inside StartRoutine.
  EXPECT_EQ(resumed_at, 0);
  world.StepFrame();
  EXPECT_EQ(resumed_at, engine::Time::Frame());
}

TEST_F(RoutineRules, WaitableIsPolledOncePerPassFromTheNextFrame) {
  int polls = 0;
  bool done = false;
  // True on the third poll, so the routine must end in the third frame and not be polled again.
  auto body = [](int* polls) -> Routine { co_yield engine::WaitUntil([polls] { return ++*polls >= 3; }); };
  // The inner lambda is passed by value and so lives in the coroutine's frame. The outer one is a
  // temporary that is gone after this statement, which is fine as it captures nothing.
  host->StartRoutine([](int* polls, bool* done, auto inner) -> Routine {
    co_yield inner(polls);
    *done = true;
  }(&polls, &done, body));
  EXPECT_EQ(polls, 0);
  world.StepFrame();
  EXPECT_EQ(polls, 1);
  world.StepFrames(2);
  EXPECT_EQ(polls, 3);
  EXPECT_TRUE(done);
}

TEST_F(RoutineRules, StopActsAtOnceAndAStopFromInsideEndsAfterTheStep) {
  int steps = 0;
  auto h = host->StartRoutine(Forever(&steps));
  EXPECT_TRUE(engine::IsRoutineRunning(h));
  host->StopRoutine(h);
  EXPECT_FALSE(engine::IsRoutineRunning(h));
  world.StepFrames(2);
  // The one step is the one made inside StartRoutine.
  EXPECT_EQ(steps, 1);

  engine::RoutineHandle self;
  std::vector<std::string> trace;
  auto stopper = [](engine::RoutineHandle* self, std::vector<std::string>* trace) -> Routine {
    co_yield engine::NextFrame{};
    // The running step cannot be cut off halfway: the code goes on to the next yield and is not
    // resumed from there.
    engine::StopRoutine(*self);
    trace->push_back("after stop, same step");
    co_yield engine::NextFrame{};
    trace->push_back("never");
  };
  // The handle exists only once StartRoutine has returned, so the routine gets its address and
  // yields once before reading it.
  self = host->StartRoutine(stopper(&self, &trace));
  world.StepFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"after stop, same step"}));
}

TEST_F(RoutineRules, RoutinesDieWithTheirHostButNotWhenTheBehaviourIsDisabled) {
  int steps = 0;
  auto h = host->StartRoutine(Forever(&steps));
  host->SetEnabled(false);
  world.StepFrame();
  EXPECT_EQ(steps, 2) << "disabling does not stop routines";
  // Unlike disabling the component, switching off the object ends the routine within the call; no
  // frame is needed.
  host->sceneObject()->SetActive(false);
  EXPECT_FALSE(engine::IsRoutineRunning(h));
  host->sceneObject()->SetActive(true);
  host->SetEnabled(true);
  h = host->StartRoutine(Forever(&steps));
  // Hooks wait for the destroy pass, but routines stop at the call itself.
  engine::Destroy(host->sceneObject());
  EXPECT_FALSE(engine::IsRoutineRunning(h));
}

TEST_F(RoutineRules, AnInactiveHostGetsAnErrorAndNoStep) {
  int steps = 0;
  auto body = [](int* steps) -> Routine {
    ++*steps;
    co_return;
  };
  host->sceneObject()->SetActive(false);
  world.ExpectLog(engine::LogType::Error, "the object is inactive");
  auto h = host->StartRoutine(body(&steps));
  // The refused start gives an empty handle, and as a first step would have run inside the call,
  // the zero below shows that the body was never entered.
  EXPECT_FALSE(h);
  EXPECT_EQ(steps, 0);
}

TEST_F(RoutineRules, AThrowingStepIsLoggedAndEndsTheRoutineAndItsParents) {
  std::vector<std::string> trace;
  auto child = [](std::vector<std::string>*) -> Routine {
    co_yield engine::NextFrame{};
    // Thrown in the first frame's pass. The exception is not passed into the parent as something
    // it could catch and continue from; the whole chain ends.
    throw std::runtime_error("child failed");
  };
  auto parent = [child](std::vector<std::string>* trace) -> Routine {
    co_yield child(trace);
    trace->push_back("parent continued");
  };
  world.ExpectLog(engine::LogType::Exception, "child failed");
  auto h = host->StartRoutine(parent(&trace));
  world.StepFrames(2);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(engine::IsRoutineRunning(h));
  EXPECT_TRUE(world.HasLog(engine::LogType::Exception, "Exception in routine of Host on 'host': child failed"));
}

TEST_F(RoutineRules, ARoutineStartedDuringThePassIsNotResumedInIt) {
  int inner_steps = 0;
  auto outer = [](Host* h, int* n) -> Routine {
    co_yield engine::NextFrame{};
    h->StartRoutine(Forever(n));
  };
  host->StartRoutine(outer(host, &inner_steps));
  world.StepFrame();
  // One step, made inside the nested StartRoutine. If the running pass also picked up the new
  // routine, this would be 2.
  EXPECT_EQ(inner_steps, 1);
  world.StepFrame();
  EXPECT_EQ(inner_steps, 2);
}

}  // namespace
