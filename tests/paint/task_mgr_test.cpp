/*
 * Exercises a task manager alone, with small probe tasks, and then the picture processing task on
 * a manager of its own. Start leads to the manager's queue, a worker thread runs the work steps in
 * turn, and completion is delivered while the test pumps the manager. A stop is a flag that the
 * work step polls, so a stopped task is still pumped to completion. The processing tests also
 * compare the number of live textures before and after, which is why they dispose tasks and
 * results by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_ZipTaskMgr.h"
#include "paint_test_util.h"

namespace {

using paint_test::PumpUntilCompleted;

// A task whose work step records the order it ran in, can be held until released, and can fail.
class ProbeTask final : public Task {
 public:
  ProbeTask(LV_ATaskMgr& mgr, std::vector<int>& order, int id) : Task("ProbeTask"), mgr_(mgr), order_(order), id_(id) {}
  // shared_from_this needs a shared_ptr owner already in place, so a probe must come from
  // make_shared; on the stack this would throw std::bad_weak_ptr.
  void Start() override { mgr_.AddTask(shared_from_this()); }
  void Run() override {
    while (hold.load() && !IsForceStop()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Set after the hold and before the throw, so a stopped or failing probe counts as run; only
    // one still held or never picked up reads false.
    ran = true;
    if (fail) throw std::runtime_error("probe failure");
  }
  // Atomic because the test changes it while the worker is polling it in Run.
  std::atomic<bool> hold{false};
  std::atomic<bool> ran{false};
  bool fail = false;
  int completions = 0;

  void Attach() {
    // Captures the bare this: a shared_ptr kept in the task's own onComplete would keep the task
    // alive for good.
    onComplete = [this](Task&) {
      ++completions;
      order_.push_back(id_);
    };
  }

 private:
  // Used only in Start, so a probe may outlive its manager as long as it is not started again.
  LV_ATaskMgr& mgr_;
  std::vector<int>& order_;
  int id_;
};

TEST(LV_ATaskMgrThreads, TasksRunAndCompleteInTheOrderAdded) {
  LV_ZipTaskMgr mgr;
  EXPECT_EQ(LV_ZipTaskMgr::Instance(), &mgr);
  std::vector<int> order;
  auto a = std::make_shared<ProbeTask>(mgr, order, 1);
  auto b = std::make_shared<ProbeTask>(mgr, order, 2);
  a->Attach();
  b->Attach();
  a->Start();
  b->Start();
  ASSERT_TRUE(PumpUntilCompleted(mgr, *b));
  // The pump waits only for b; a must have completed on the way, being first in the queue.
  ASSERT_TRUE(a->IsCompleted());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_GE(a->CostTime(), 0.0f);
  mgr.AddTask(nullptr);
  EXPECT_EQ(mgr.GetTaskQueueCount(), 0);
}

TEST(LV_ATaskMgrThreads, ForceStoppedWhileWaitingStillCompletesWithoutCallback) {
  LV_ZipTaskMgr mgr;
  std::vector<int> order;
  auto blocker = std::make_shared<ProbeTask>(mgr, order, 1);
  auto waiting = std::make_shared<ProbeTask>(mgr, order, 2);
  blocker->hold = true;
  blocker->Attach();
  waiting->Attach();
  blocker->Start();
  waiting->Start();
  // The held blocker keeps the worker busy, so the stop finds the second task still in the queue;
  // releasing the blocker first would leave that to chance.
  waiting->ForceStop();
  blocker->hold = false;
  ASSERT_TRUE(PumpUntilCompleted(mgr, *waiting));
  EXPECT_TRUE(waiting->ran) << "the work step still runs and returns at its first check";
  EXPECT_GE(waiting->CostTime(), 0.0f);
  EXPECT_EQ(waiting->completions, 0);
  EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(LV_ATaskMgrThreads, AFailingWorkStepCompletesAsFailedAndTheWorkerGoesOn) {
  LV_ZipTaskMgr mgr;
  std::vector<int> order;
  auto bad = std::make_shared<ProbeTask>(mgr, order, 1);
  auto good = std::make_shared<ProbeTask>(mgr, order, 2);
  bad->fail = true;
  bad->Attach();
  good->Attach();
  bad->Start();
  good->Start();
  ASSERT_TRUE(PumpUntilCompleted(mgr, *good));
  EXPECT_TRUE(bad->IsFailed());
  EXPECT_FALSE(good->IsFailed());
  // Unlike a stop, a failure still runs the callback, so the failed probe's id 1 is in the list.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(LV_ATaskMgrThreads, DestroyingTheManagerStopsTheRunningTaskAndDropsTheQueue) {
  std::vector<int> order;
  std::shared_ptr<ProbeTask> running, queued;
  paint_test::Bounded([&] {
    auto mgr = std::make_unique<LV_ZipTaskMgr>();
    running = std::make_shared<ProbeTask>(*mgr, order, 1);
    queued = std::make_shared<ProbeTask>(*mgr, order, 2);
    running->hold = true;
    running->Start();
    queued->Start();
    while (!mgr->GetCurrentRunningTaskName()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above makes sure the worker has picked up the first probe; otherwise the reset
    // could find both still queued.
    EXPECT_EQ(*mgr->GetCurrentRunningTaskName(), "ProbeTask");
    // hold is never cleared here, so the worker can leave Run only through the force stop that
    // comes with destroying the manager.
    mgr.reset();
  });
  EXPECT_TRUE(running->IsForceStop());
  EXPECT_FALSE(queued->ran);
  EXPECT_EQ(LV_ZipTaskMgr::Instance(), nullptr);
}

class ProcessingThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    LV_ImgBlockSearcher::Instance();
    // A baseline rather than zero, so that textures made before the test do not count.
    liveTextures = engine::Texture::LiveCount();
  }
  void TearDown() override {
    GridCoreData::current.reset();
    // The source lambdas refer to locals of a test body, so none may stay set for the next test.
    LV_DrawImgHandleTask::SetLineTextureSource(nullptr);
    EXPECT_EQ(engine::Texture::LiveCount(), liveTextures) << "a texture outlived its task";
  }
  int liveTextures = 0;
};

TEST_F(ProcessingThreads, ForceStopInTheMiddleFreesEverything) {
  auto image = paint_test::CellPicture(2048, 2048, 40, 50);
  for (int attempt = 0; attempt < 3; ++attempt) {
    LV_DrawTaskMgr mgr;
    auto task = std::make_shared<LV_DrawImgHandleTask>(image, "big");
    bool called = false;
    task->onComplete = [&](Task&) { called = true; };
    task->Start();
    // Stop it at a different point each time: as soon as it runs, a little later, later still.
    while (!mgr.GetCurrentRunningTaskName() && !task->IsCompleted()) mgr.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
    task->ForceStop();
    ASSERT_TRUE(PumpUntilCompleted(mgr, *task));
    EXPECT_FALSE(called);
    EXPECT_FALSE(task->GetResult());
    task->Dispose();
  }
}

TEST_F(ProcessingThreads, DestroyingTheManagerMidProcessingEndsTheWork) {
  auto image = paint_test::CellPicture(2048, 2048, 40, 50);
  std::shared_ptr<LV_DrawImgHandleTask> task;
  paint_test::Bounded([&] {
    auto mgr = std::make_unique<LV_DrawTaskMgr>();
    task = std::make_shared<LV_DrawImgHandleTask>(image, "big");
    task->Start();
    while (!mgr->GetCurrentRunningTaskName()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mgr.reset();
  });
  EXPECT_TRUE(task->IsForceStop());
  // Nothing pumps the task once its manager is gone, so there is no completion to wait for; its
  // owner disposes it directly.
  EXPECT_FALSE(task->GetResult());
  task->Dispose();
  // The room finder serves the next picture as if nothing happened.
  LV_DrawTaskMgr mgr;
  auto next = std::make_shared<LV_DrawImgHandleTask>(paint_test::CellPicture(40, 20, 4, 2), "next");
  LV_DrawTextureDataPtr result;
  next->onComplete = [&](Task& t) { result = static_cast<LV_DrawImgHandleTask&>(t).GetResult(); };
  next->Start();
  ASSERT_TRUE(PumpUntilCompleted(mgr, *next));
  ASSERT_TRUE(result);
  // 4 x 2 cells give 8 rooms, so the search cut off above left no stop behind in the shared
  // finder.
  EXPECT_EQ(result->rooms.size(), 8u);
  next->Dispose();
  result->Dispose();
}

TEST_F(ProcessingThreads, StoppedBeforeTheLineTextureArrivesItIsNeverQueued) {
  int released = 0;
  // Keeps the callback the task hands to the source, so the test decides when the texture arrives.
  std::function<void(std::optional<PicTextureLease>)> answer;
  LV_DrawImgHandleTask::SetLineTextureSource([&](const std::string&, auto done) {
    answer = std::move(done);
    // True promises an answer through done, at once or later; with false the task goes on without
    // one.
    return true;
  });
  LV_DrawTaskMgr mgr;
  auto task = std::make_shared<LV_DrawImgHandleTask>(paint_test::CellPicture(20, 10, 2, 1), "late");
  bool called = false;
  task->onComplete = [&](Task&) { called = true; };
  task->Start();
  ASSERT_TRUE(answer);
  task->ForceStop();
  auto cached = engine::Texture2D::Create(20, 10, engine::TextureFormat::ARGB32, false, "cached");
  answer(PicTextureLease{cached, [&](bool) { ++released; }});
  EXPECT_EQ(released, 1) << "the cache reference goes back as soon as it arrives";
  for (int i = 0; i < 20; ++i) mgr.Update();
  EXPECT_EQ(mgr.GetTaskQueueCount(), 0);
  EXPECT_TRUE(task->IsCompleted()) << "a stopped task completes, so an owner waiting to dispose it can";
  EXPECT_FALSE(called);
  EXPECT_FALSE(task->GetResult());
  task->Dispose();
  EXPECT_EQ(released, 1);
  // The lease only lends the texture: giving it back does not destroy it, so the test does.
  cached->Destroy();
}

TEST_F(ProcessingThreads, DisposedBeforeTheLineTextureArrivesItGivesTheLateReferenceBack) {
  int released = 0;
  std::function<void(std::optional<PicTextureLease>)> answer;
  LV_DrawImgHandleTask::SetLineTextureSource([&](const std::string&, auto done) {
    answer = std::move(done);
    return true;
  });
  LV_DrawTaskMgr mgr;
  auto task = std::make_shared<LV_DrawImgHandleTask>(paint_test::CellPicture(20, 10, 2, 1), "gone");
  task->Start();
  ASSERT_TRUE(answer);
  task->Dispose();
  auto cached = engine::Texture2D::Create(20, 10, engine::TextureFormat::ARGB32, false, "cached");
  answer(PicTextureLease{cached, [&](bool) { ++released; }});
  EXPECT_EQ(released, 1);
  EXPECT_EQ(mgr.GetTaskQueueCount(), 0);
  cached->Destroy();
}

TEST_F(ProcessingThreads, ASourceWithNoDataLayerLeavesTheTaskToDecodeTheFile) {
  int asked = 0;
  LV_DrawImgHandleTask::SetLineTextureSource([&](const std::string&, auto) {
    ++asked;
    return false;
  });
  LV_DrawTaskMgr mgr;
  auto task = std::make_shared<LV_DrawImgHandleTask>(paint_test::CellPicture(30, 10, 3, 1), "own");
  LV_DrawTextureDataPtr result;
  task->onComplete = [&](Task& t) { result = static_cast<LV_DrawImgHandleTask&>(t).GetResult(); };
  task->Start();
  ASSERT_TRUE(PumpUntilCompleted(mgr, *task));
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->rooms.size(), 3u);
  task->Dispose();
  result->Dispose();
}

TEST_F(ProcessingThreads, ACachedLineTextureIsReadAndGivenBackAtOnce) {
  auto image = paint_test::CellPicture(30, 10, 3, 1);
  // The cache's copy of the line art: the same pixels as the file's.
  auto cached = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, "cached");
  ASSERT_TRUE(cached->LoadImage(image->imageBytes));
  image->imageBytes.clear();  // so the task cannot fall back on decoding
  std::vector<bool> instants;
  LV_DrawImgHandleTask::SetLineTextureSource([&](const std::string& id, auto done) {
    EXPECT_EQ(id, "cached");
    // Answers inside the call, before true is returned, so Start must cope with done running while
    // it is still asking.
    done(PicTextureLease{cached, [&](bool instant) { instants.push_back(instant); }});
    return true;
  });
  LV_DrawTaskMgr mgr;
  auto task = std::make_shared<LV_DrawImgHandleTask>(image, "cached");
  LV_DrawTextureDataPtr result;
  task->onComplete = [&](Task& t) { result = static_cast<LV_DrawImgHandleTask&>(t).GetResult(); };
  task->Start();
  ASSERT_TRUE(PumpUntilCompleted(mgr, *task));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->rooms.size(), 3u);
  EXPECT_EQ(instants, (std::vector<bool>{true}));
  task->Dispose();
  result->Dispose();
  cached->Destroy();
}

}  // namespace
