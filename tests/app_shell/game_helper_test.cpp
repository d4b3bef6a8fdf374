/*
 * Checks GameHelper against a real temporary data folder and against the process-wide link opener.
 * The fixture builds a second folder beside the data folder, so a test can see whether clearing
 * the caches reaches through a symbolic link. The clearing tests write files first, call
 * ClearTempCacheFile, then look at the disk. The sharing and link tests look only at callback
 * answers and at what the opener recorded.
 */
#include "app_shell/GameHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/roots.h"
#include "platform/url_opener.h"
#include "storage/PathDefine.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

class GameHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is a sibling of the data folder, not a child, so anything deleted in it proves
    // that clearing left the data folder. The test's name in the path keeps the tests apart.
    outside_ = fs::path(world_.DataDir()).parent_path() /
               ("outside-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(outside_);
    Write(outside_ / "keep.txt");
    // The opener is a singleton that outlives the test, so its record is emptied before and after
    // each one. Otherwise the count of opened links would include earlier tests.
    platform::UrlOpener::Get().Reset();
  }
  void TearDown() override {
    fs::remove_all(outside_);
    platform::UrlOpener::Get().Reset();
  }
  static void Write(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed and on disk when the statement ends.
    std::ofstream(file) << "x";
  }
  static fs::path Data() { return fs::path(PathDefine::persistentDataPath()); }

  testing_support::TestWorld world_;
  fs::path outside_;
};

TEST_F(GameHelperTest, ClearingEmptiesTheThreeCacheFoldersAndNothingElse) {
  for (const std::string& folder : {PathDefine::TempDataFolderPath(), PathDefine::VideoRecordFrameCacheFolderPath(),
                                    PathDefine::VideoCacheFolderPath()}) {
    Write(fs::path(folder) / "a.png");
    // The nested file makes the test need a recursive delete, since removing only direct children
    // would leave "sub" behind.
    Write(fs::path(folder) / "sub" / "frame_001.png");
  }
  // These two lie in neighbouring folders that clearing must leave alone: the player's saves and
  // the video ending frames.
  Write(fs::path(PathDefine::PlayerSaveFolderPath()) / "keep");
  Write(fs::path(PathDefine::VideoFrameEndingFolderPath()) / "logo.png");

  GameHelper::ClearTempCacheFile();

  for (const std::string& folder : {PathDefine::TempDataFolderPath(), PathDefine::VideoRecordFrameCacheFolderPath(),
                                    PathDefine::VideoCacheFolderPath()}) {
    SCOPED_TRACE(folder);
    EXPECT_TRUE(fs::is_directory(folder)) << "the folder itself stays";
    EXPECT_TRUE(fs::is_empty(folder));
  }
  EXPECT_TRUE(fs::exists(fs::path(PathDefine::PlayerSaveFolderPath()) / "keep"));
  EXPECT_TRUE(fs::exists(fs::path(PathDefine::VideoFrameEndingFolderPath()) / "logo.png"));
  GameHelper::ClearTempCacheFile();  // nothing left, and missing folders are no fault
}

// Links inside a cache folder go as links; a cache folder that is itself a link is not emptied, wherever it leads.
TEST_F(GameHelperTest, ClearingNeverFollowsALinkOutOfTheCacheFolders) {
  const fs::path temp = PathDefine::TempDataFolderPath();
  // The folder has to exist before links can be made inside it.
  fs::create_directories(temp);
  fs::create_directory_symlink(outside_, temp / "to-outside");
  fs::create_symlink(outside_ / "keep.txt", temp / "file-link");
  Write(fs::path(PathDefine::PlayerSaveFolderPath()) / "save");
  fs::create_directory_symlink(outside_, Data() / "VelmoVideoRuntime");
  // A link that stays inside the data folder, onto the player's saves.
  fs::create_directory_symlink(PathDefine::PlayerSaveFolderPath(), Data() / "VelmoVideo");
  // The refusals are part of the expected result, so the logged error and warnings are announced
  // to the test world before the call that causes them.
  world_.ExpectLog(engine::LogType::Error, "unsafe path refused");
  world_.ExpectLog(engine::LogType::Warning, "not fully cleared");
  world_.ExpectLog(engine::LogType::Warning, "is a link");

  GameHelper::ClearTempCacheFile();

  EXPECT_TRUE(fs::is_empty(temp));
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt")) << "a link's target outside the data folder was deleted";
  EXPECT_TRUE(fs::exists(fs::path(PathDefine::PlayerSaveFolderPath()) / "save")) << "the player save was deleted";
}

// Without a share manager every share answers "not available" at once.
TEST_F(GameHelperTest, SharingWithoutTheShareManagerAnswersFalse) {
  int answers = 0;
  // Shared by the four calls below: it fails on a true answer and counts the answers.
  auto no = [&](bool ok) {
    EXPECT_FALSE(ok);
    ++answers;
  };
  EXPECT_FALSE(GameHelper::IsVideoExist("pic"));
  GameHelper::CreateVideo("pic", nullptr, no);
  GameHelper::ShareVideoToSocial("pic", no);
  GameHelper::SharePicToSocial("pic", true, no);
  GameHelper::ShareLongPicToSocial("l", "r", false, no);
  // No frame is stepped before this check, so each of the four calls must have answered once,
  // before returning.
  EXPECT_EQ(answers, 4);
}

TEST_F(GameHelperTest, TheStoreAndTheMailOpenThroughTheLinkOpener) {
  GameHelper::GotoComment();
  GameHelper::GotoEmail_ContactUs();
  // The opener keeps the links in call order: index 0 is the store page and index 1 the mail.
  const std::vector<std::string> opened = platform::UrlOpener::Get().Opened();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].starts_with("https://"));
  EXPECT_TRUE(opened[1].starts_with("mailto:"));
}

}  // namespace
