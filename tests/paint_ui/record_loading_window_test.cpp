#include "paint_ui/windows/Panel_RecordLoading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "platform/host_activity.h"
#include "platform/share_sheet.h"
#include "platform/video_maker.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using platform::VideoMaker;
using testing_support::AppRun;

class RecordLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    AppRootOptions o = run.Options();
    o.withDesktopSdkManager = true;
    ASSERT_TRUE(run.Start(o));
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    platform::ShareSheet::Get().Reset();
  }
  void TearDown() override {
    VideoMaker::Get().Reset();
    platform::ShareSheet::Get().Reset();
  }
  // Opened for a picture that has no replay: the preparation fails at once and shows the close button; the tests
  // then drive the steps themselves from a hidden close button.
  Panel_RecordLoading* Open() {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyPicName, std::string("pic_rec"));
    auto* w = UIManager::Instance()->ShowWindow<Panel_RecordLoading>(bag);
    run.PumpUntil([&] { return w && !w->IsLock(); }, 120);
    run.PumpUntil([] { return false; }, 5);
    if (w) w->closeBtn.Get()->sceneObject()->SetActive(false);
    return w;
  }
  bool CloseShown(Panel_RecordLoading* w) { return w->closeBtn.Get()->sceneObject()->ActiveSelf(); }
  void Seconds(double s) {
    run.PumpUntil([] { return false; }, static_cast<int>(s * 60 + 0.5));
  }
  AppRun run{"RecordLoadingTest"};
};

TEST_F(RecordLoadingTest, ProgressMapsFramesToTheFirstHalfAndTheHostToTheSecond) {
  Panel_RecordLoading* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->picName(), "pic_rec");
  struct Case {
    bool host;
    float in, target;
  } cases[] = {{false, 0.f, 0.f}, {false, 0.5f, 25.f}, {false, 1.5f, 50.f}, {false, -1.f, 0.f}, {true, -0.2f, 50.f},
               {true, 0.f, 50.f}, {true, 0.5f, 75.f},  {true, 1.f, 100.f},  {true, 7.f, 100.f}};
  for (const Case& c : cases) {
    if (c.host) w->CreateVideoProgressCallback(c.in);
    else w->SetProgressValue1(c.in);
    EXPECT_FLOAT_EQ(w->targetProgress(), c.target) << (c.host ? "host " : "frames ") << c.in;
  }
}

// 75 units a second; the text follows; 100 stops the update (no stall check after it).
TEST_F(RecordLoadingTest, ProgressMovesAtItsPaceAndStopsAtTheEnd) {
  Panel_RecordLoading* w = Open();
  ASSERT_NE(w, nullptr);
  w->SetProgressValue1(1.f);
  Seconds(0.4);
  EXPECT_NEAR(w->currentProgress(), 30.f, 2.f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(w->currentProgress(), 50.f);
  EXPECT_EQ(w->progressText.Get()->text(), "50%");
  w->CreateVideoProgressCallback(1.f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(w->currentProgress(), 100.f);
  EXPECT_FALSE(w->progressRunning());
  Seconds(17);
  EXPECT_FALSE(CloseShown(w));
}

// A stall at 50 % shows the close button 16 s after the last movement in a new window (the first check only notes
// the value), and 8 s after it in a window reused after an earlier stall at the same value.
TEST_F(RecordLoadingTest, AStallShowsTheCloseButton) {
  Panel_RecordLoading* w = Open();
  ASSERT_NE(w, nullptr);
  w->SetProgressValue1(1.f);
  Seconds(1);  // at 50 since about 0.67 s
  Seconds(8);
  EXPECT_FALSE(CloseShown(w));
  Seconds(7);
  EXPECT_FALSE(CloseShown(w));
  Seconds(1.5);
  EXPECT_TRUE(CloseShown(w));

  UIManager::Instance()->HideWindow<Panel_RecordLoading>(false);
  run.PumpUntil([] { return false; }, 5);
  Panel_RecordLoading* again = Open();
  ASSERT_EQ(again, w);
  again->SetProgressValue1(1.f);
  Seconds(1);
  Seconds(7.5);
  EXPECT_FALSE(CloseShown(again));
  Seconds(1);
  EXPECT_TRUE(CloseShown(again));
}

// A failed build keeps its progress and shows the close button; nothing is shared.
TEST_F(RecordLoadingTest, AFailedBuildShowsCloseAndNever100) {
  Panel_RecordLoading* w = Open();
  ASSERT_NE(w, nullptr);
  VideoMaker::Get().SetScript(VideoMaker::Script{{0.4f}, VideoMaker::ScriptEnd::Failure});
  w->SetProgressValue1(1.f);
  w->ProgressFinsh();
  ASSERT_TRUE(VideoMaker::Get().WaitIdle(5000));
  Seconds(2);
  EXPECT_TRUE(CloseShown(w));
  EXPECT_FLOAT_EQ(w->targetProgress(), 70.f);
  EXPECT_LT(w->currentProgress(), 100.f);
  EXPECT_TRUE(w->IsShown());
  EXPECT_TRUE(platform::ShareSheet::Get().LastShared().empty());
}

// Success: 100 %, the window hides and the video goes to the share sheet. Closed first: a late success shares
// nothing.
TEST_F(RecordLoadingTest, SuccessSharesAndALateSuccessAfterCloseDoesNot) {
  const std::string video = PathDefine::GetVideoCachePath("pic_rec.mp4");
  {
    Panel_RecordLoading* w = Open();
    ASSERT_NE(w, nullptr);
    VideoMaker::Get().SetScript(VideoMaker::Script{{1.f}, VideoMaker::ScriptEnd::Success});
    w->ProgressFinsh();
    fs::create_directories(fs::path(video).parent_path());
    std::ofstream(video) << "mp4";  // what the build would have written
    ASSERT_TRUE(VideoMaker::Get().WaitIdle(5000));
    ASSERT_TRUE(run.PumpUntil([&] { return !platform::ShareSheet::Get().LastShared().empty(); }, 120));
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(fs::path(platform::ShareSheet::Get().LastShared()).filename(), "001_pic_rec.mp4");
  }
  platform::ShareSheet::Get().Reset();
  Panel_RecordLoading* w = Open();
  ASSERT_NE(w, nullptr);
  VideoMaker::Get().SetScript(VideoMaker::Script{{1.f}, VideoMaker::ScriptEnd::Success});
  w->ProgressFinsh();
  std::ofstream(video) << "mp4";
  w->closeBtn.Get()->sceneObject()->SetActive(true);
  UIManager::Instance()->HideWindow<Panel_RecordLoading>(false);
  ASSERT_TRUE(VideoMaker::Get().WaitIdle(5000));
  Seconds(1);
  EXPECT_TRUE(platform::ShareSheet::Get().LastShared().empty());
  EXPECT_FALSE(w->IsShown());
}

}  // namespace
