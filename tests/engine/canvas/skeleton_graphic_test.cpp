/*
 * Checks how an animated graphic plays named clips on numbered tracks and how a JSON text fills
 * the address catalog. Each test first builds a TestWorld, then creates objects in it and steps it
 * by frames of 1/60 s, so clip times follow from frame counts. The playback tests read state back
 * through GetCurrent and through the graphic's own record of calls. The catalog is reached through
 * static functions, so its entries stay visible across all texts registered within the test.
 */
#include "engine/canvas/skeleton_graphic.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/address_catalog.h"
#include "support/test_world.h"

namespace {

using engine::SkeletonGraphic;
using testing_support::TestWorld;

// Keeps the object inactive while the component is added and configured, so activation comes after
// the clip list and starting animation are in place. The world must already exist, since the
// object is created here.
SkeletonGraphic* MakeSkeleton(bool active) {
  engine::SceneObject* obj = engine::SceneObject::Create("Skeleton");
  obj->SetActive(false);
  auto* g = obj->AddComponent<SkeletonGraphic>();
  g->animations = {{"idle", 1.f}, {"wave", 0.5f}};
  g->startingAnimation = "idle";
  g->startingLoop = true;
  obj->SetActive(active);
  return g;
}

TEST(SkeletonGraphicTest, StartsItsStartingAnimationLooping) {
  TestWorld world;
  SkeletonGraphic* g = MakeSkeleton(true);
  ASSERT_NE(g->GetCurrent(0), nullptr);
  EXPECT_EQ(g->GetCurrent(0)->animation, "idle");
  EXPECT_TRUE(g->GetCurrent(0)->loop);
  world.StepFrames(90);  // 1.5 s: a loop wraps and never completes
  // The idle clip is 1 s long, so 1.5 s of looping leaves the time at 0.5. The tolerance of 0.05
  // equals three frames.
  EXPECT_NEAR(g->GetCurrent(0)->time, 0.5f, 0.05f);
  EXPECT_FALSE(g->GetCurrent(0)->complete);
}

// One-shot entries complete at their length and stay; unknown names and tracks change nothing.
TEST(SkeletonGraphicTest, TrackEntriesFollowTheirLength) {
  struct Case {
    const char* animation;
    int track;
    bool loop;
    int frames;
    bool accepted;
    bool complete;
  } cases[] = {
      {"wave", 0, false, 20, true, false},  // 0.33 s of 0.5
      {"wave", 0, false, 40, true, true},   {"wave", 2, true, 40, true, false},
      {"jump", 0, false, 10, false, false}, {"wave", -1, false, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animation << " on " << c.track << " for " << c.frames);
    TestWorld world;
    SkeletonGraphic* g = MakeSkeleton(true);
    // Registered before the call that warns. A negative track is expected to give the same warning
    // as an unknown name.
    if (!c.accepted) world.ExpectLog(engine::LogType::Warning, "has no animation");
    // Counted after setup and compared as a difference, so calls recorded while the skeleton
    // started do not matter. A refused call must add no record.
    const size_t calls = g->calls().size();
    EXPECT_EQ(g->SetAnimation(c.track, c.animation, c.loop), c.accepted);
    EXPECT_EQ(g->calls().size(), calls + (c.accepted ? 1 : 0));
    world.StepFrames(c.frames);
    // A refused request leaves the starting animation on track 0, so that track is inspected
    // instead of the requested one. For accepted cases, 40 frames are about 0.67 s, past the 0.5 s
    // of the wave clip: the one-shot completes while the looping entry does not.
    const SkeletonGraphic::TrackEntry* e = g->GetCurrent(c.accepted ? c.track : 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animation, c.accepted ? c.animation : "idle");
    EXPECT_EQ(e->complete, c.complete);
  }
}

TEST(SkeletonGraphicTest, ClearTracksEmptiesEveryTrackAndIsRecorded) {
  TestWorld world;
  SkeletonGraphic* g = MakeSkeleton(true);
  ASSERT_TRUE(g->SetAnimation(1, "wave", true));
  g->ClearTracks();
  EXPECT_EQ(g->GetCurrent(0), nullptr);
  EXPECT_EQ(g->GetCurrent(1), nullptr);
  ASSERT_FALSE(g->calls().empty());
  EXPECT_EQ(g->calls().back().kind, SkeletonGraphic::Call::Kind::ClearTracks);
  // No frame is stepped after ClearTracks, so the recorded frame must equal the current one.
  EXPECT_EQ(g->calls().back().frame, engine::Time::Frame());
}

// An incomplete entry is skipped with a warning and the rest still register: the second text holds
// three entries and counts 1. A wrong format number, a top-level array or broken JSON refuses the
// text as a whole and gives no count, which differs from the valid empty list that counts 0.
TEST(AddressCatalogTextTest, RegistersWellFormedEntriesOnly) {
  TestWorld world;
  struct Case {
    const char* text;
    std::optional<int> count;
  } cases[] = {
      {R"({"format":1,"entries":[{"address":"a","template":"T/a"},{"address":"b","template":"T/b"}]})", 2},
      {R"({"format":1,"entries":[{"address":"c"},{"template":"T/d"},{"address":"e","template":"T/e"}]})", 1},
      {R"({"format":1,"entries":[]})", 0},
      {R"({"format":2,"entries":[]})", std::nullopt},
      {R"([1,2])", std::nullopt},
      {"not json", std::nullopt},
  };
  world.ExpectLog(engine::LogType::Warning, "without address and template");
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(engine::AddressCatalog::RegisterCatalogText(c.text, &error), c.count) << c.text;
    // The error text must be filled exactly when no count comes back; skipped entries alone leave
    // it empty.
    EXPECT_EQ(error.empty(), c.count.has_value()) << c.text;
  }
  EXPECT_TRUE(engine::AddressCatalog::IsRegistered("a"));
  EXPECT_TRUE(engine::AddressCatalog::IsRegistered("e"));
  EXPECT_FALSE(engine::AddressCatalog::IsRegistered("c"));
}

}  // namespace
