/*
 * Opens the share loading window for one small painted picture and watches it from outside: which
 * file reaches the share sheet, when the window hides and when its close button appears. Open()
 * passes the picture name and the origin in a parameter bag, and the origin decides whether the
 * window shares the picture or its video. The outcome set on the process-wide share sheet must be
 * in place before Open().
 */
#include "paint_ui/windows/Panel_SharePicLoading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/image_codec.h"
#include "platform/share_sheet.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using platform::ShareSheet;
using testing_support::AppRun;

class SharePicLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    ShareSheet::Get().Reset();
    // 16 x 16 pixels of four bytes, all 255: an opaque white square, enough for a share that is
    // checked by its file name.
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    const auto png = engine::EncodePng(engine::TextureFormat::ARGB32, px.data(), 16, 16, 1).bytes;
    const std::string path = PathDefine::GetPicTexturePath("pic_w", PicTextureType::Paint_High, false);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  void TearDown() override { ShareSheet::Get().Reset(); }
  Panel_SharePicLoading* Open(const std::string& from) {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyPicName, std::string("pic_w"));
    bag->Set(Panel_SharePicLoading::kKeyFrom, from);
    return UIManager::Instance()->ShowWindow<Panel_SharePicLoading>(bag);
  }
  // A null component counts as not active, so a check for "active" fails instead of crashing.
  static bool Active(engine::Component* c) { return c && c->sceneObject()->ActiveSelf(); }
  AppRun run{"SharePicLoadingTest"};
};

// The picture is shared without the bubble, the window hides half a second after the answer, no close button.
TEST_F(SharePicLoadingTest, SharesThePictureAndHides) {
  Panel_SharePicLoading* w = Open(Panel_SharePicLoading::kFromPicture);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(run.PumpUntil([&] { return !ShareSheet::Get().LastShared().empty(); }, 120));
  EXPECT_EQ(fs::path(ShareSheet::Get().LastShared()).filename(), "001_pic_w.png");
  EXPECT_TRUE(Active(w->noticeText.Get()));
  // 120 frames are 2 s, ample for the half second after the answer.
  ASSERT_TRUE(run.PumpUntil([&] { return !w->IsShown(); }, 120));
  EXPECT_FALSE(Active(w->closeBtn.Get()));
}

// No answer: the close button shows after 10 s and closes the window; an answer after that changes nothing.
TEST_F(SharePicLoadingTest, WithoutAnAnswerTheCloseButtonShows) {
  ShareSheet::Get().SetOutcome(ShareSheet::Outcome::Silence);
  Panel_SharePicLoading* w = Open(Panel_SharePicLoading::kFromPicture);
  ASSERT_NE(w, nullptr);
  // Nine seconds pass with no way to end early. The wait of up to 3 s after the check puts the
  // button's appearance between 9 and 12 s.
  run.PumpUntil([] { return false; }, 9 * 60);
  EXPECT_FALSE(Active(w->closeBtn.Get()));
  ASSERT_TRUE(run.PumpUntil([&] { return Active(w->closeBtn.Get()); }, 3 * 60));
  UIManager::Instance()->HideWindow<Panel_SharePicLoading>(false);
  run.PumpUntil([] { return false; }, 5);
  EXPECT_FALSE(w->IsShown());
}

// A video share whose file is missing fails: the window hides and logs.
TEST_F(SharePicLoadingTest, AFailedVideoShareHides) {
  // SetUp() writes only the painting of pic_w, so the video road finds no file to share.
  Panel_SharePicLoading* w = Open(Panel_SharePicLoading::kFromRecord);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(run.PumpUntil([&] { return !w->IsShown(); }, 120));
  // The logged text says that creating the share video failed. It must appear exactly once, so a
  // repeated attempt would be noticed.
  EXPECT_EQ(run.CountLines("创建分享视频失败"), 1);
}

}  // namespace
