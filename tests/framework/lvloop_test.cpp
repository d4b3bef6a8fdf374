/*
 * Checks that LVLoop runs posted actions on the main thread through the engine's own
 * MainThreadQueue, whether or not a loop object exists at the time of the post. Each test builds
 * its own TestWorld, posts actions and then drives frames, since queued actions run during a frame
 * and not inside the posting call. The actions capture locals of the test by reference, so the
 * frames must be stepped while those locals are still alive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/main_thread_queue.h"
#include "framework/LVLoop.h"
#include "support/test_world.h"

namespace {

TEST(LVLoop, InitCreatesOneHiddenMainLoopOrTakesAnExistingOne) {
  testing_support::TestWorld world;
  LVLoop::Init();
  LVLoop* loop = LVLoop::instance();
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->sceneObject()->name(), "[MainLoop]");
  EXPECT_TRUE(loop->sceneObject()->hidden());
  // A second Init must find the loop made by the first one instead of adding another.
  LVLoop::Init();
  EXPECT_EQ(engine::FindAllOfType<LVLoop>().size(), 1u);
}

TEST(LVLoop, NullActionsAreIgnoredAndAThrowIsLoggedWhileTheRestStillRun) {
  testing_support::TestWorld world;
  LVLoop::Init();
  std::vector<int> ran;
  LVLoop::DispatchMainQueue(nullptr);
  LVLoop::DispatchMainQueue([&] { ran.push_back(1); });
  // With the null action dropped, this is the second of three queued actions. The third shows that
  // the pass goes on after a throw.
  LVLoop::DispatchMainQueue([] { throw std::runtime_error("queued action failed"); });
  LVLoop::DispatchMainQueue([&] { ran.push_back(3); });
  EXPECT_EQ(LVLoop::instance()->PendingCount(), 3u) << "the null action is not queued";
  // Announced before the frame, because the exception is logged while StepFrame runs the queue.
  world.ExpectLog(engine::LogType::Exception, "queued action failed");
  world.StepFrame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3})) << "a failing action does not hold back the ones behind it";
  EXPECT_EQ(LVLoop::instance()->PendingCount(), 0u);
}

TEST(LVLoop, ItsActionsShareTheEngineQueueInOneOrder) {
  testing_support::TestWorld world;
  LVLoop::Init();
  std::vector<std::string> order;
  LVLoop::DispatchMainQueue([&] { order.push_back("loop 1"); });
  engine::MainThreadQueue::Post([&] { order.push_back("engine"); });
  // The static and the member form are mixed with a direct engine post, so the expected order
  // holds only if all three go into one queue.
  LVLoop::instance()->Enqueue([&] { order.push_back("loop 2"); });
  EXPECT_EQ(engine::MainThreadQueue::Pending(), 3u) << "no second queue beside the engine's";
  world.StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"loop 1", "engine", "loop 2"}));
}

TEST(LVLoop, AGoneLoopIsNotAnsweredAndAPostStillRuns) {
  testing_support::TestWorld world;
  LVLoop::Init();
  engine::Destroy(LVLoop::instance()->sceneObject());
  // Stepping here makes the next post meet a loop that is already gone.
  world.StepFrame();
  bool ran = false;
  LVLoop::DispatchMainQueue([&] { ran = true; });
  world.StepFrame();
  EXPECT_TRUE(ran);
  LVLoop* again = LVLoop::instance();
  ASSERT_NE(again, nullptr) << "made anew on the main thread";
  EXPECT_EQ(engine::FindAllOfType<LVLoop>().size(), 1u);
}

TEST(LVLoopThreads, PostsFromSeveralThreadsKeepTheirOrderAndRepostsRunInTheSamePass) {
  testing_support::TestWorld world;
  LVLoop::Init();
  // Needs no lock: the worker threads only post, and the vector is filled on the main thread
  // during StepFrame.
  std::vector<std::pair<int, int>> ran;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([t, &ran] {
      // t and i are captured by value, because both are gone by the time the action runs.
      for (int i = 0; i < 100; ++i) LVLoop::DispatchMainQueue([t, i, &ran] { ran.push_back({t, i}); });
    });
  // Joining first puts all 400 numbered actions in the queue ahead of "first" and "second".
  for (auto& p : posters) p.join();
  std::vector<std::string> order;
  // The inner post goes to the end of the queue, so "second" runs before it, yet one StepFrame is
  // enough for all three.
  LVLoop::DispatchMainQueue([&] {
    order.push_back("first");
    LVLoop::DispatchMainQueue([&] { order.push_back("posted by first"); });
  });
  LVLoop::DispatchMainQueue([&] { order.push_back("second"); });
  world.StepFrame();
  ASSERT_EQ(ran.size(), 400u);
  std::vector<int> next(4, 0);
  // next[t] is the number expected next from thread t. Threads may interleave freely, but each
  // one's own numbers must come as 0, 1, 2 and so on.
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST(LVLoopThreads, AnActionMayWaitForAThreadThatIsPosting) {
  testing_support::TestWorld world;
  LVLoop::Init();
  std::atomic<bool> worker_posted{false};
  bool extra_ran = false;
  LVLoop::DispatchMainQueue([&] {
    // The pass holds no lock while this runs, so the worker's post completes and this wait ends.
    std::thread worker([&] {
      LVLoop::DispatchMainQueue([&] { extra_ran = true; });
      worker_posted = true;
    });
    // If the pass held the queue's lock here, the worker could not post and this join would hang
    // the test rather than fail it.
    worker.join();
  });
  world.StepFrame();
  EXPECT_TRUE(worker_posted);
  EXPECT_TRUE(extra_ran) << "posted during the pass: runs in it";
}

TEST(LVLoopThreads, APostBeforeInitFromAWorkerIsNotLost) {
  testing_support::TestWorld world;
  bool ran = false;
  // No Init has run and the post comes from a worker. The join ensures the action is queued before
  // the main thread starts pumping.
  std::thread([&] { LVLoop::DispatchMainQueue([&] { ran = true; }); }).join();
  EXPECT_TRUE(PUMP_UNTIL(world, ran, 5));
  EXPECT_NE(LVLoop::instance(), nullptr);
}

}  // namespace
