/*
 * Follows a book across the windows around it: into the paint screen and back, and through a close
 * and reopen after a picture was finished. Both tests wait until the window rests, note what its
 * cells show, leave, and compare after the return. The window object is hidden in between and not
 * destroyed, so pointers taken before leaving are used again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "story_fixture.h"
#include "ui/driver/UiStep.h"

namespace {

using story_test::StoryAppTest;

class StoryRoadTest : public StoryAppTest {
 protected:
  // Set in the constructor because SetUp reads the flag when it starts the app.
  StoryRoadTest() { withPaintWorkers = true; }
  LVWindow_StoryDetail* Window() const {
    return dynamic_cast<LVWindow_StoryDetail*>(mgr->FindWindow(LVWindow_StoryDetail::kClassName));
  }
  // Shown and unlocked, so no slide is under way and taps and positions can be relied on.
  bool Resting() const { return Window() && Window()->IsShown() && !Window()->IsLock(); }
};

// The road a player takes: the book slides in, a page opens through the loading window into the paint screen, and
// leaving the painting comes back to the same book at the same place, with the main window still away.
TEST_F(StoryRoadTest, APageOpensThroughLoadingAndLeavingThePaintingReturnsToTheSamePlace) {
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  LVWindow_StoryDetail::ShowView(true, "fixture_long");
  ASSERT_TRUE(Settle([&] { return Resting(); }));
  ASSERT_TRUE(driver->WaitHidden("GameMainWindow"));
  LVWindow_StoryDetail* w = Window();
  engine::RectTransform* content = w->picScollRectList->sr->content.Get();
  // The first line starts at 860, so at 300 it is still in view and the first cell keeps page 0
  // for the tap.
  content->set_anchored_position({0.f, 300.f});
  Frames(3);
  LV_GushiImgItem* first = w->storyPicItemList[0].Get();
  // A cell refuses taps while its picture loads.
  ASSERT_TRUE(Settle([&] { return first->pic->texture() != nullptr; }));
  const std::string picture = first->GetPicName();
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/StoryDetailScrolled.png"));
  ASSERT_TRUE(driver->Tap("LVWindow_StoryDetail/Root/Grid/Content/StoryPicItem/Card"));
  // The paint screen comes after the loading window, so it gets a limit of its own, 1500 frames.
  ASSERT_TRUE(driver->WaitShown("Panel_PaintView_Third", UiTimeout::Frames(1500)));
  EXPECT_FALSE(w->IsShown()) << "the book is hidden while its picture is painted";
  ASSERT_TRUE(driver->Tap("Panel_PaintView_Third/TopBar/BtnBack"));
  ASSERT_TRUE(driver->WaitShown(LVWindow_StoryDetail::kClassName));
  ASSERT_TRUE(Settle([&] { return Resting(); }));
  EXPECT_NEAR(content->anchored_position().y, 300.f, 0.5f);
  EXPECT_EQ(w->storyPicItemList[0]->GetPicName(), picture);
  EXPECT_FALSE(mgr->IsShown("GameMainWindow"));
}

TEST_F(StoryRoadTest, ReopeningTheBookShowsTheMarkOfAPictureFinishedMeanwhile) {
  LVWindow_StoryDetail::ShowView(false, "fixture_nine");
  ASSERT_TRUE(Settle([&] { return Resting(); }));
  LVWindow_StoryDetail* w = Window();
  auto mark = [&](int cell) { return Shown(w->storyPicItemList[static_cast<size_t>(cell)]->finishTag.Get()); };
  EXPECT_FALSE(mark(0));
  EXPECT_FALSE(mark(1));
  auto record = std::make_shared<MyPictureInfo>();
  // The first two pages of this book have different pictures, so a record for the second must
  // leave the first unmarked.
  record->picNameID = w->storyPicItemList[1]->GetPicName();
  record->isFinished = true;
  record->paintProgress = 1.f;
  // The record goes straight into the save while the book is open; the reopening is what has to
  // bring the mark up to date.
  LoadedPlayerSave()->GetSaveData()->AddPic(record);
  mgr->HideWindow(w, false, nullptr);
  Frames(2);
  LVWindow_StoryDetail::ShowView(false, LVWindow_StoryDetail::storyNameId);
  ASSERT_TRUE(Settle([&] { return Resting(); }));
  EXPECT_FALSE(mark(0));
  EXPECT_TRUE(mark(1));
}

}  // namespace
