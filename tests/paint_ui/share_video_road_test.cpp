#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app_shell/GameHelper.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/windows/Panel_RecordLoading.h"
#include "platform/share_sheet.h"
#include "platform/video_maker.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;

// The share-video road as a player takes it: a picture painted by the paint run, then in the app the record window
// replays and records it, the video maker builds the MP4 (replay, hold, ending) and the share sheet gets it.
TEST(ShareVideoRoadTest, TheRecordWindowMakesAndSharesTheVideo) {
  if (!fs::exists("./src/app/brimvale") || !fs::is_directory("./assets/files/ImageDatas"))
    GTEST_SKIP() << "the app is not built here";
  if (!platform::VideoMaker::Get().CanCreateVideo()) GTEST_SKIP() << "no ffmpeg";
  AppRun run("ShareVideoRoad");
  const std::string paint = "./src/app/brimvale paint animal_pig_3 --stop-after 30 --data-dir " + run.DataDir() +
                            " --out " + (run.base() / "out").string() + " >/dev/null 2>&1";
  const int st = std::system(paint.c_str());
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the paint run failed";
  AppRootOptions o = run.Options();
  o.withDesktopSdkManager = true;
  o.withPaintWorkers = true;
  ASSERT_TRUE(run.Start(o));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  platform::ShareSheet::Get().Reset();
  ASSERT_FALSE(GameHelper::IsVideoExist("animal_pig_3"));

  RaiseEvent(UIBridge::onDetailViewBtnClick, [](DetailViewBtnClickArgs& a) {
    a.picName = "animal_pig_3";
    a.btnType = DetailBtnType::ShareVideo;
  });
  ASSERT_TRUE(run.PumpUntil([] { return !platform::ShareSheet::Get().LastShared().empty(); }, 6000))
      << "the video was never shared";
  const std::string video = PathDefine::GetVideoCachePath("animal_pig_3.mp4");
  EXPECT_TRUE(fs::is_regular_file(video));
  EXPECT_TRUE(GameHelper::IsVideoExist("animal_pig_3"));
  EXPECT_EQ(fs::path(platform::ShareSheet::Get().LastShared()).filename(), "001_animal_pig_3.mp4");
  EXPECT_FALSE(UIManager::Instance()->IsWindowShown<Panel_RecordLoading>());
  // The app's ending clip was put into the empty logo folder for the build.
  EXPECT_GE(fs::is_directory(PathDefine::GetVideoFrameEndingFolderPath())
                ? std::distance(fs::directory_iterator(PathDefine::GetVideoFrameEndingFolderPath()), {})
                : 0,
            20);
  std::ifstream in(video, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  EXPECT_EQ(std::string(head + 4, 4), "ftyp");
  platform::VideoMaker::Get().Reset();
}

}  // namespace
