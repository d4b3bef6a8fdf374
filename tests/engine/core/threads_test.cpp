/*
 * Checks the engine's threading pieces with real threads: the main thread queue, the re-entrant
 * monitor and the worker threads. Queue tests post actions and then step one frame of a test
 * world, which drains them on the test's own thread. Monitor and worker tests bound their waits by
 * time, so most failures show up as a failed check and not as a hang.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/monitor.h"
#include "engine/core/stopwatch.h"
#include "engine/core/worker_thread.h"
#include "support/test_world.h"

namespace {

TEST(MainThreadQueueThreads, PostsFromManyThreadsRunInLockOrderAndRepostsRunInTheSamePass) {
  testing_support::TestWorld world;
  std::vector<std::pair<int, int>> ran;  // (thread, sequence)
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([t, &ran] {
      // Posting happens on four threads, but the actions run later on the stepping thread, so the
      // plain vector ran needs no lock.
      for (int i = 0; i < 200; ++i) engine::MainThreadQueue::Post([t, i, &ran] { ran.push_back({t, i}); });
    });
  // Joining first guarantees that all 4 * 200 = 800 posts are queued before the single frame runs.
  for (auto& p : posters) p.join();
  bool repost_ran = false;
  engine::MainThreadQueue::Post([&] { engine::MainThreadQueue::Post([&] { repost_ran = true; }); });
  world.StepFrame();
  EXPECT_TRUE(repost_ran) << "an action posted by an action runs in the same pass";
  ASSERT_EQ(ran.size(), 800u);
  std::vector<int> next(4, 0);
  // Threads may interleave freely; only the order within one thread is checked. For t = 2 the
  // sequence seen must be 0, 1, 2 and so on, with next[2] counting along.
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "each thread's posts keep their order";
}

TEST(MainThreadQueueThreads, APosterNeverWaitsForARunningAction) {
  testing_support::TestWorld world;
  std::atomic<bool> posted{false};
  engine::MainThreadQueue::Post([&] {
    // The drain runs actions unlocked, so a thread that posts now finishes while this action waits for it.
    std::thread t([&] {
      engine::MainThreadQueue::Post([] {});
      posted = true;
    });
    t.join();
  });
  world.StepFrame();
  EXPECT_TRUE(posted);
}

TEST(MainThreadQueueThreads, AThrowingActionIsLoggedAndTheRestRun) {
  testing_support::TestWorld world;
  bool after = false;
  world.ExpectLog(engine::LogType::Exception, "bad action");
  engine::MainThreadQueue::Post([] { throw std::runtime_error("bad action"); });
  engine::MainThreadQueue::Post([&] { after = true; });
  world.StepFrame();
  EXPECT_TRUE(after);
}

TEST(MainThreadThreads, IsMainThreadOnlyOnTheEngineThread) {
  testing_support::TestWorld world;
  EXPECT_TRUE(engine::IsMainThread());
  bool other = true;
  // Starts out true so that the check fails unless the thread really wrote false; the join makes
  // the plain bool fine to read.
  std::thread([&] { other = engine::IsMainThread(); }).join();
  EXPECT_FALSE(other);
}

TEST(MonitorThreads, PulseWakesAWaiterBeforeItsTimeOut) {
  engine::Monitor m;
  std::atomic<bool> ready{false}, done{false};
  std::atomic<bool> pulsed{false}, held_after{false};
  engine::Stopwatch sw = engine::Stopwatch::StartNew();
  std::thread waiter([&] {
    m.Enter();
    m.Enter();  // re-entrant: the wait must release both levels
    ready = true;
    pulsed = m.WaitFor(5000);
    held_after = m.HeldByCurrentThread();
    m.Exit();
    m.Exit();
    done = true;
  });
  while (!ready) std::this_thread::yield();
  // Entering is only possible once the waiter released the lock inside WaitFor; keep pulsing until it wakes.
  while (!done && sw.ElapsedMilliseconds() < 4000) {
    m.Enter();
    // A pulse sent before the waiter is waiting could be missed, which is why the loop repeats it.
    // The 4000 ms limit lies below the waiter's 5000 ms, so a wake by time-out cannot pass as a
    // pulse.
    m.Pulse();
    m.Exit();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  waiter.join();
  EXPECT_TRUE(pulsed);
  EXPECT_TRUE(held_after);
  EXPECT_LT(sw.ElapsedMilliseconds(), 4000);
}

TEST(MonitorThreads, WaitForTimesOutWithoutAPulse) {
  engine::Monitor m;
  // The wait is entered with the lock held, as in the other monitor tests.
  std::lock_guard lock(m);
  EXPECT_FALSE(m.WaitFor(20));
}

TEST(WorkerThreadThreads, StopsOnRequestAndJoinAllWaits) {
  std::atomic<int> loops{0};
  {
    engine::WorkerThread w("spinner", [&](std::stop_token stop) {
      engine::Monitor m;
      std::lock_guard lock(m);
      while (!stop.stop_requested()) {
        ++loops;
        // The monitor is local and nobody pulses it, so each wait runs out after about 5 ms and
        // the stop token is looked at again.
        m.WaitFor(5);
      }
    });
    while (loops == 0) std::this_thread::yield();
    w.RequestStop();
    EXPECT_TRUE(w.WaitFinished(1000));
    EXPECT_EQ(w.name(), "spinner");
  }
  // Checked after the inner scope, once the worker has been destroyed.
  EXPECT_EQ(engine::WorkerThread::LiveCount(), 0);
}

TEST(WorkerThreadThreads, StopAllLeavesAThreadThatIgnoresTheRequestAndLogs) {
  testing_support::TestWorld world;
  std::atomic<bool> release{false};
  auto w = std::make_unique<engine::WorkerThread>("stubborn", [&](std::stop_token) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  world.ExpectLog(engine::LogType::Error, "worker thread 'stubborn' did not stop");
  engine::WorkerThread::StopAll(50);
  EXPECT_TRUE(world.HasLog(engine::LogType::Error, "did not stop"));
  // The body ignores its token and ends only on this flag, so it must be set before the worker is
  // let go. The flag is also declared before w, so it outlives the thread that reads it.
  release = true;
  w.reset();
}

}  // namespace
