/*
 * Paints a picture to the end, starts the replay that follows completion, and counts frames,
 * uploads and callbacks until it ends. Further tests cut the replay short, start it with nothing
 * recorded, or run a picture task beside a painting. Order matters in the replay tests: the
 * session must be painted first, because the replay takes its steps from the recorder.
 */
#include <gtest/gtest.h>

#include "framework/hubs/GameResponse.h"
#include "paint/model/GridCoreData.h"
#include "paint/processing/LV_ATaskMgr.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "replay_fixture.h"

namespace {

using replay_test::SessionFixture;

class PlaybackOnCompleteThreads : public SessionFixture {
 protected:
  // Frames in which the picture uploaded a change, counted from now.
  void CountUploads() {
    uploads_ = 0;
    // The connection is held in a member so that it lasts beyond this call, through the frames
    // being counted.
    upload_ = mgr_->onApplyPaint.Connect([this] { ++uploads_; });
  }
  int uploads_ = 0;
  engine::ScopedConnection upload_;
};

TEST_F(PlaybackOnCompleteThreads, RepaintsOneRoomAFrameAndCallsBackAfterTheLast) {
  StartSession();
  PaintToFinish();
  const int steps = static_cast<int>(mgr_->recorder().steps().size());
  ASSERT_GE(steps, 3);
  // One frame passes before counting starts, so an upload left over from the painting is not taken
  // for one of the replay's.
  world_.StepFrame();
  CountUploads();
  int calls = 0, frames = 0;
  mgr_->playbackOnComplete().StartPlayback([&] { ++calls; });
  EXPECT_TRUE(mgr_->playbackOnComplete().IsPlaying());
  // The limit of 100 frames ends the loop if the callback never comes; the check on calls then
  // fails. With 3 steps the start paints room 1, frames 1 and 2 paint the others, and frame 3
  // calls back.
  while (calls == 0 && frames < 100) {
    world_.StepFrame();
    ++frames;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frames, steps) << "the first room is painted in the start call, the callback comes a frame after the last";
  // The start call paints the first room outside any frame: the first frame uploads it with the second.
  EXPECT_EQ(uploads_, steps - 1) << "one room, so one upload, per frame";
  world_.StepFrames(3);
  EXPECT_EQ(calls, 1);
  mgr_->ResetPaint();
}

TEST_F(PlaybackOnCompleteThreads, StepsWhoseRoomsAreGoneCostNoFrame) {
  StartSession();
  PaintToFinish();
  const auto& steps = mgr_->recorder().steps();
  ASSERT_GE(steps.size(), 4u);
  // Two rooms of the recorded steps vanish from the picture's lookup.
  const auto data = mgr_->GetCurrentPaintTextureData();
  // Two neighbouring steps are removed, so the replay has to pass over both within one frame. With
  // 12 steps it would take 10 frames.
  data->roomsDic.erase(steps[1].roomID);
  data->roomsDic.erase(steps[2].roomID);
  world_.StepFrame();
  int calls = 0, frames = 0;
  mgr_->playbackOnComplete().StartPlayback([&] { ++calls; });
  while (calls == 0 && frames < 100) {
    world_.StepFrame();
    ++frames;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frames, static_cast<int>(steps.size()) - 2);
  mgr_->ResetPaint();
}

TEST_F(PlaybackOnCompleteThreads, AResetOrLeavingThePictureEndsTheReplayWithoutItsCallback) {
  for (const bool leave : {false, true}) {
    StartSession(leave ? "cells_left" : "cells_reset");
    PaintToFinish();
    int calls = 0;
    mgr_->playbackOnComplete().StartPlayback([&] { ++calls; });
    world_.StepFrame();
    if (leave) {
      mgr_->uiAgent().ExitPaint();
      EXPECT_FALSE(mgr_->playbackOnComplete().IsPlaying()) << "leaving stops the replay at once";
    } else {
      mgr_->ResetPaint();
    }
    // Twenty more frames give a replay that is still running the chance to call back by mistake.
    world_.StepFrames(20);
    EXPECT_EQ(calls, 0) << (leave ? "left" : "reset");
    EXPECT_FALSE(mgr_->playbackOnComplete().IsPlaying());
    // Leaving may not bring the manager back to None, and the next round needs a fresh start.
    if (mgr_->CurrentState() != LV_DrawMgr::State::None) mgr_->ResetPaint();
  }
}

TEST_F(PlaybackOnCompleteThreads, AStartWithNothingToReplayStillCallsBack) {
  StartSession();
  ASSERT_TRUE(mgr_->recorder().steps().empty());
  int calls = 0;
  mgr_->playbackOnComplete().StartPlayback([&] { ++calls; });
  EXPECT_EQ(calls, 1) << "answered inside the call";
  EXPECT_FALSE(mgr_->playbackOnComplete().IsPlaying());
  mgr_->ResetPaint();
}

TEST_F(PlaybackOnCompleteThreads, ATaskThatKeepsItsGridLeavesThePaintingsGridCurrent) {
  StartSession();
  const GridCoreDataPtr painting = GridCoreData::current;
  ASSERT_TRUE(painting);
  auto task = std::make_shared<LV_DrawImgHandleTask>(picture_, "cells");
  // Has to be set before Start, since the current grid is compared right after it as well as at
  // the end.
  task->SetMakeGridCurrent(false);
  bool done = false;
  task->onComplete = [&](Task&) { done = true; };
  task->Start();
  EXPECT_EQ(GridCoreData::current, painting);
  ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, 20000, "task"));
  // The result is fetched before the task is disposed, and the test then disposes it itself.
  LV_DrawTextureDataPtr result = task->GetResult();
  task->Dispose();
  ASSERT_TRUE(result);
  EXPECT_EQ(GridCoreData::current, painting);
  EXPECT_NE(result->gridData, painting) << "the task's grid is its own";
  EXPECT_EQ(result->gridData->roomIDs, painting->roomIDs) << "the same picture gives the same grid";
  result->Dispose();
  mgr_->ResetPaint();
}

}  // namespace
