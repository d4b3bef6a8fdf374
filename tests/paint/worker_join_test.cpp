// The paint engine's background threads (the three task managers' workers and the room finder's two finders) are
// engine workers: Engine::Quit() and World::Reset() stop and join them with every other worker, and the room finder
// serves the next world as before.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/worker_thread.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint_test_util.h"
#include "support/test_world.h"

namespace {

class NopTask final : public Task {
 public:
  explicit NopTask(LV_ATaskMgr& mgr) : Task("NopTask"), m_Mgr(mgr) {}
  void Start() override { m_Mgr.AddTask(shared_from_this()); }
  void Run() override {}

 private:
  LV_ATaskMgr& m_Mgr;
};

// One room of four pixels, found by the finder threads; no rooms once the finders are ended for good.
size_t RoomsOfASmallSearch() {
  std::vector<std::uint8_t> flags(4, 0);
  RoomData seed;
  seed.id = 1;
  seed.px = 1;
  seed.py = 1;
  const RoomData seeds[] = {seed};
  auto& finder = *LV_ImgBlockSearcher::Instance();
  std::vector<RoomPtr> rooms;
  paint_test::Bounded([&] {
    finder.WaitForAllFinish();
    finder.ClearAll();
    finder.StartRun(seeds, flags, 2, 2);
    finder.WaitForAllFinish();
    finder.GetResult(rooms);
    finder.ClearAll();
  });
  return rooms.size();
}

// Starts every paint worker: the finders (first search) and each manager's worker (a task run to completion).
void StartEveryWorker() {
  LV_ImgBlockSearcher::Instance();
  ASSERT_TRUE(LV_TaskMgrHost::Instance());
  ASSERT_EQ(RoomsOfASmallSearch(), 1u);
  LV_ATaskMgr* managers[] = {LV_DrawTaskMgr::Instance(), LV_TextureSpwanTaskMgr::Instance(), LV_ZipTaskMgr::Instance()};
  for (LV_ATaskMgr* mgr : managers) {
    ASSERT_TRUE(mgr);
    auto task = std::make_shared<NopTask>(*mgr);
    task->Start();
    ASSERT_TRUE(paint_test::PumpUntilCompleted(*mgr, *task));
  }
}

constexpr int kPaintWorkers = 3 + LV_ImgBlockSearcher::kThreadCount;

// A searcher of its own, so the counts do not depend on the tests that ran before in this process.
void FreshSearcher() { LV_ImgBlockSearcher::ResetInstanceForTests(); }

TEST(PaintWorkersThreads, QuitJoinsEveryWorkerAndEndsTheFinders) {
  FreshSearcher();
  testing_support::TestWorld world;
  const int before = engine::WorkerThread::LiveCount();
  ASSERT_NO_FATAL_FAILURE(StartEveryWorker());
  EXPECT_EQ(engine::WorkerThread::LiveCount(), before + kPaintWorkers) << "each paint thread is an engine worker";
  engine::Engine::Quit();  // an undeclared "did not stop" error would fail the test world
  EXPECT_EQ(engine::WorkerThread::LiveCount(), 0);
  EXPECT_EQ(RoomsOfASmallSearch(), 0u) << "after quit the finders are ended: a search finishes at once";
  EXPECT_EQ(engine::WorkerThread::LiveCount(), 0) << "and no finder is started again";
}

TEST(PaintWorkersThreads, AResetJoinsEveryWorkerAndTheNextWorldSearchesAgain) {
  FreshSearcher();
  for (const bool quitFirst : {false, true}) {
    {
      testing_support::TestWorld world;
      ASSERT_NO_FATAL_FAILURE(StartEveryWorker());
      if (quitFirst) engine::Engine::Quit();
    }  // World::Reset
    EXPECT_EQ(engine::WorkerThread::LiveCount(), 0) << "quit first: " << quitFirst;
    testing_support::TestWorld next;
    EXPECT_EQ(RoomsOfASmallSearch(), 1u) << "the finders start again for the next world; quit first: " << quitFirst;
    EXPECT_EQ(engine::WorkerThread::LiveCount(), LV_ImgBlockSearcher::kThreadCount);
  }
}

}  // namespace
