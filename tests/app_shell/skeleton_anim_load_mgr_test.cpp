/*
 * Runs the skeleton animation loader inside the started app and follows pictures from load request
 * to release. Each test asks for a load, lets frames pass so that it can end, then compares three
 * views of the result: the callback count, the object the loader holds, and the skeletons alive in
 * the scene. Checks made before the first frame see the load in flight, and those after it see its
 * outcome. Log lines tell apart the ways a load can end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_shell/SkeletonAnimLoadMgr.h"
#include "engine/canvas/skeleton_graphic.h"
#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/address_catalog.h"
#include "support/app_run.h"

namespace {

using testing_support::AppRun;

// The packaged sample: the one catalogue picture with a skeleton, and a plain one.
constexpr const char* kAnimated = "animal_butterfly_2";
constexpr const char* kStill = "animal_lion_2";

// The real start-up road with the built package's catalogue and address entries, the data loaded.
class SkeletonAnimLoadMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so mgr is not used while still null.
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    mgr = SkeletonAnimLoadMgr::InstanceNotAutoCreate();
    ASSERT_NE(mgr, nullptr) << "the start-up road makes the loader";
  }

  static int LiveSkeletons() { return static_cast<int>(engine::FindAllOfType<engine::SkeletonGraphic>(true).size()); }
  // The predicate turns true on its n-th call. The result is dropped because this is a wait and
  // not a check.
  void Frames(int n) {
    int left = n;
    (void)run.PumpUntil([&] { return --left <= 0; }, n + 1);
  }

  AppRun run{"SkeletonAnimLoadMgr"};
  SkeletonAnimLoadMgr* mgr = nullptr;
};

TEST_F(SkeletonAnimLoadMgrTest, PreLoadLoadsOnlyAnimatedPictures) {
  struct Case {
    const char* id;
    bool loads;
  } cases[] = {{kAnimated, true}, {kStill, false}, {"no_such_picture", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int calls = 0;
    mgr->PreLoad(c.id, nullptr, [&] { ++calls; });
    // No frame has passed yet: a picture without a skeleton has already had its callback, while a
    // real load is still counted as in flight.
    EXPECT_EQ(calls, c.loads ? 0 : 1) << "nothing to load answers within the call";
    EXPECT_EQ(mgr->LoadsInFlight(), c.loads ? 1 : 0);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mgr->HeldObject(c.id) != nullptr, c.loads);
    // Also called for the ids that loaded nothing, where it has to do no harm. The frame after it
    // gives the release time to take effect before the skeletons are counted.
    mgr->Destory(c.id);
    Frames(1);
    EXPECT_EQ(LiveSkeletons(), 0);
  }
  // Counted over the whole table: of the four ids, just the animated one wrote the success line.
  EXPECT_EQ(run.CountLines("成功加载对象"), 1);
}

// Whatever road a load takes, its callback runs once, and a load that ends after its picture was destroyed leaves
// nothing behind.
TEST_F(SkeletonAnimLoadMgrTest, EveryRoadCallsBackOnceAndLeavesNothingStray) {
  struct Case {
    const char* name;
    bool failTemplate;
    bool destroyWhileLoading;
    bool releaseAllWhileLoading;
    bool held;
    const char* line;
  } cases[] = {
      {"loaded", false, false, false, true, "成功加载对象"},
      {"template missing", true, false, false, false, "加载对象失败"},
      {"destroyed while loading", false, true, false, false, "destroyed while it loaded"},
      {"all released while loading", false, false, true, false, "destroyed while it loaded"},
  };
  const std::string address = SkeletonAnimLoadMgr::AddressOf(kAnimated);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two cases expect the same line, so the lines of the case before must not be counted
    // again.
    run.ClearLines();
    // Registered anew for each case, so the failing template of the second case does not last into
    // the third.
    engine::AddressCatalog::Register(address, "SkeletonAnims/animal_butterfly_2", 2, c.failTemplate);
    int calls = 0;
    mgr->PreLoad(kAnimated, nullptr, [&] { ++calls; });
    // Both calls come before any frame has passed, so they meet the load while it is still in
    // flight.
    if (c.destroyWhileLoading) mgr->Destory(kAnimated);
    if (c.releaseAllWhileLoading) mgr->ReleaseAll();
    Frames(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mgr->LoadsInFlight(), 0);
    EXPECT_EQ(mgr->HeldObject(kAnimated) != nullptr, c.held);
    EXPECT_EQ(LiveSkeletons(), c.held ? 1 : 0);
    EXPECT_GE(run.CountLines(c.line), 1);
    mgr->Destory(kAnimated);
    Frames(1);
    EXPECT_EQ(LiveSkeletons(), 0);
  }
}

// Two loads of one picture overlap: the later one takes the place of the earlier, which is released.
TEST_F(SkeletonAnimLoadMgrTest, OverlappingLoadsKeepOneObject) {
  // No frame runs between the two requests, so the second starts before the first has ended. Both
  // callbacks are owed, though one object remains.
  int calls = 0;
  mgr->PreLoad(kAnimated, nullptr, [&] { ++calls; });
  mgr->PreLoad(kAnimated, nullptr, [&] { ++calls; });
  Frames(6);
  EXPECT_EQ(calls, 2);
  EXPECT_NE(mgr->HeldObject(kAnimated), nullptr);
  EXPECT_EQ(LiveSkeletons(), 1);
  // Held: asking again starts nothing.
  mgr->CheckLoadIfNeed(kAnimated);
  EXPECT_EQ(mgr->LoadsInFlight(), 0);
}

TEST_F(SkeletonAnimLoadMgrTest, ShowReparentsAndRestartsTheStartingAnimation) {
  mgr->CheckLoadIfNeed(kAnimated);
  EXPECT_EQ(mgr->LoadsInFlight(), 1);
  Frames(5);
  engine::SceneObject* obj = mgr->HeldObject(kAnimated);
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->ActiveSelf());
  auto* graphic = obj->GetComponentInChildren<engine::SkeletonGraphic>(true);
  ASSERT_NE(graphic, nullptr);
  ASSERT_NE(graphic->GetCurrent(0), nullptr);
  EXPECT_EQ(graphic->GetCurrent(0)->animation, graphic->startingAnimation);
  // Plays a one-shot to its end, so that the track is no longer at its starting animation and the
  // restart by Show can be told from no change at all.
  EXPECT_TRUE(graphic->SetAnimation(0, "wave", false));
  Frames(90);  // past the one-shot's length
  ASSERT_NE(graphic->GetCurrent(0), nullptr);
  EXPECT_TRUE(graphic->GetCurrent(0)->complete);

  mgr->Hide(kAnimated);
  EXPECT_FALSE(obj->ActiveSelf());
  engine::SceneObject* root = engine::SceneObject::Create("AnimRoot");
  // Show has to append at least two calls. The last two are then read from the end: the tracks are
  // cleared first, and the starting animation is set looping after that.
  const size_t callsBefore = graphic->calls().size();
  mgr->Show(kAnimated, root->transform());
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_EQ(obj->transform()->parent(), root->transform());
  ASSERT_GE(graphic->calls().size(), callsBefore + 2);
  const auto& calls = graphic->calls();
  EXPECT_EQ(calls[calls.size() - 2].kind, engine::SkeletonGraphic::Call::Kind::ClearTracks);
  EXPECT_EQ(calls.back().animation, graphic->startingAnimation);
  EXPECT_TRUE(calls.back().loop);
  ASSERT_NE(graphic->GetCurrent(0), nullptr);
  // No frame has run since Show, so a restarted track still stands at time 0.
  EXPECT_FLOAT_EQ(graphic->GetCurrent(0)->time, 0.f);
  EXPECT_FALSE(graphic->GetCurrent(0)->complete);

  // Ids that are not held change nothing; a second Destory is nothing.
  mgr->Show(kStill, root->transform());
  mgr->Hide("no_such_picture");
  mgr->Destory(kAnimated);
  mgr->Destory(kAnimated);
  Frames(1);
  EXPECT_EQ(mgr->HeldObject(kAnimated), nullptr);
  EXPECT_EQ(LiveSkeletons(), 0);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// A parent that goes away before the load ends: the load fails, the callback still runs.
TEST_F(SkeletonAnimLoadMgrTest, AParentGoneBeforeTheEndFailsTheLoad) {
  engine::SceneObject* parent = engine::SceneObject::Create("ShortLived");
  int calls = 0;
  mgr->PreLoad(kAnimated, parent->transform(), [&] { ++calls; });
  // Destroyed in the same frame as the request, so the load finds its parent gone when it ends.
  engine::DestroyImmediate(parent);
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mgr->HeldObject(kAnimated), nullptr);
  EXPECT_EQ(LiveSkeletons(), 0);
}

}  // namespace
