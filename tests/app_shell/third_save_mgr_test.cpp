#include "app_shell/ThirdSaveMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "engine/render/texture2d.h"
#include "platform/photo_album.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/shared/NoticeHelper.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

// The album writes its file durably on a worker thread: on a loaded machine the fsync alone can outlast a wait
// counted in frames, so the save's answer is awaited by the clock.
const UiTimeout kSaveAnswer = UiTimeout::Seconds(30);

TEST(ThirdSaveMgrNameTest, PngIsAddedUnlessTheNameEndsInPngOrJpg) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"animal_lion_2", "animal_lion_2.png"},
               {"a.png", "a.png"},
               {"a.jpg", "a.jpg"},
               {"a.jpeg", "a.jpeg.png"},
               {"a.PNG", "a.PNG.png"},
               {"", ".png"}};
  for (const Case& c : cases) EXPECT_EQ(ThirdSaveMgr::WithImageExtension(c.in), c.out) << c.in;
}

// The player save writes an error-level line for every attribute it raises, on purpose; any other error counts.
std::vector<std::string> UnexpectedErrors(const AppRun& run) {
  std::vector<std::string> out;
  for (const std::string& e : run.Errors())
    if (e.rfind("增加属性:", 0) != 0) out.push_back(e);
  return out;
}

std::shared_ptr<engine::Texture2D> SmallPicture() {
  auto tex = engine::Texture2D::Create(4, 4);
  std::vector<engine::Color32> pixels(16, engine::Color32{200, 80, 120, 255});
  EXPECT_TRUE(tex->SetPixels32(pixels));
  return tex;
}

// A program named xdg-open early on PATH that writes its arguments beside itself: the settings road runs to its
// end and nothing of the desktop starts.
class FakeXdgOpen {
 public:
  explicit FakeXdgOpen(const std::filesystem::path& base) : dir_(base / "bin") {
    std::filesystem::create_directories(dir_);
    const auto script = dir_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    saved_ = path ? path : "";
    setenv("PATH", (dir_.string() + ":" + saved_).c_str(), 1);
  }
  ~FakeXdgOpen() { setenv("PATH", saved_.c_str(), 1); }
  std::filesystem::path argsFile() const { return dir_ / "xdg-open.args"; }

 private:
  std::filesystem::path dir_;
  std::string saved_;
};

// The save roads from the real start-up road: the album points into the run's data folder.
TEST(ThirdSaveMgrTest, PermissionRoads) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    const char* permission;
    int canOpenSettings;
    const char* tap;  // the message box's button, or none
    bool saved;
    const char* toast;
    bool settingsOpened;
  } cases[] = {
      {"granted", "granted", 0, nullptr, true, "Image saved successfully!", false},
      {"should ask", "should-ask", 0, nullptr, true, "Image saved successfully!", false},
      {"denied, no settings page", "denied", 0, "btn2_ok", false, "Failed", false},
      {"denied, settings page", "denied", 1, "btn2_ok", false, "", true},
      {"denied, no", "denied", 1, "btn2_no", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppRun run{std::string("ThirdSave_") + c.permission + std::to_string(c.canOpenSettings)};
    FakeXdgOpen xdgOpen(run.base());
    AppRootOptions options = run.Options();
    options.albumPermission = c.permission;
    options.albumCanOpenSettings = c.canOpenSettings;
    ASSERT_TRUE(run.Start(options));
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    UiTestDriver driver(run);
    const int before = DataHelper::GetAttribute(PlayerAttribute::savePicNum);
    auto picture = SmallPicture();
    ThirdSaveMgr::Instance()->SaveToGallery(picture.get(), "animal_lion_2");
    if (c.tap) {
      ASSERT_TRUE(driver.WaitShown("LVWindow_MessageBox"));
      ASSERT_TRUE(driver.WaitFrames(40));
      ASSERT_TRUE(driver.Tap(std::string("LVWindow_MessageBox/bg/bgn2_root/") + c.tap));
      ASSERT_TRUE(driver.WaitHidden("LVWindow_MessageBox"));
    } else {
      ASSERT_TRUE(driver.WaitShown("Panel_SavePicMessage", kSaveAnswer));
    }
    const std::string file = run.DataDir() + "/_album/QuenlowPicture/animal_lion_2.png";
    EXPECT_EQ(std::filesystem::exists(file), c.saved);
    EXPECT_EQ(DataHelper::GetAttribute(PlayerAttribute::savePicNum), before + (c.saved ? 1 : 0));
    EXPECT_EQ(NoticeHelper::LastShown(), c.toast);
    EXPECT_EQ(platform::PhotoAlbum::Get().SettingsOpened(), c.settingsOpened ? 1 : 0);
    if (c.settingsOpened) {
      // The shell makes the file before it writes the line.
      EXPECT_TRUE(run.PumpUntil(
          [&] {
            std::error_code ec;
            return std::filesystem::file_size(xdgOpen.argsFile(), ec) > 0 && !ec;
          },
          20000));
      std::ifstream args(xdgOpen.argsFile());
      std::string line;
      std::getline(args, line);
      EXPECT_EQ(line, run.DataDir() + "/_album");
    }
    EXPECT_TRUE(UnexpectedErrors(run).empty()) << UnexpectedErrors(run).front();
  }
}

// Two saves count twice and open the confirmation each time; the second picture of the same id takes the next
// free name.
TEST(ThirdSaveMgrTest, TwoSavesCountTwice) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  AppRun run{"ThirdSaveTwice"};
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  UiTestDriver driver(run);
  const int before = DataHelper::GetAttribute(PlayerAttribute::savePicNum);
  auto picture = SmallPicture();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ThirdSaveMgr::Instance()->SaveToGallery(picture.get(), "animal_lion_2.png");
    ASSERT_TRUE(driver.WaitShown("Panel_SavePicMessage", kSaveAnswer));
    ASSERT_TRUE(driver.WaitFrames(40));
    ASSERT_TRUE(driver.Tap("Panel_SavePicMessage/Root/Bg/okBtn"));
    ASSERT_TRUE(driver.WaitHidden("Panel_SavePicMessage"));
    ASSERT_TRUE(driver.WaitFrames(40));
  }
  EXPECT_EQ(DataHelper::GetAttribute(PlayerAttribute::savePicNum), before + 2);
  EXPECT_TRUE(std::filesystem::exists(run.DataDir() + "/_album/QuenlowPicture/animal_lion_2.png"));
  EXPECT_TRUE(std::filesystem::exists(run.DataDir() + "/_album/QuenlowPicture/animal_lion_2 (1).png"));
  EXPECT_TRUE(UnexpectedErrors(run).empty()) << UnexpectedErrors(run).front();
}

}  // namespace
