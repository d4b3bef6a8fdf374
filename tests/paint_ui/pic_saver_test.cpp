/*
 * Checks saving a picture into the photo album, from the size of a replay save to the files that
 * result. The fixture starts the app and writes white painted pictures where the saver looks for
 * them; the tests then ask for a save, run frames and read the album folder. The saver is a
 * singleton, so a lock set by a test has to be released again.
 */
#include "paint_ui/share/PicSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_shell/GameHelper.h"
#include "app_shell/ThirdSaveMgr.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "paint_ui/share/LV_DrawWM.h"
#include "platform/photo_album.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;

// Square replays come out at 1024 whether smaller or larger, the two oblong sizes are kept, and a
// zero side falls back to the 1024 square.
TEST(PicSaverSizeTest, AReplaySaveKeepsTheReplaysAspect) {
  struct Case {
    int w, h, outW, outH;
  } cases[] = {{512, 512, 1024, 1024},
               {2048, 2048, 1024, 1024},
               {576, 1024, 576, 1024},
               {1024, 512, 1024, 512},
               {0, 10, 1024, 1024}};
  for (const Case& c : cases)
    EXPECT_EQ(PicSaver::ReplaySaveSize(c.w, c.h), (std::pair<int, int>{c.outW, c.outH})) << c.w << "x" << c.h;
}

class PicSaverTest : public ::testing::Test {
 protected:
  // The album path is built after the app has started and loaded its data. A skip or failure here
  // keeps the test body from running.
  void SetUp() override {
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    album = platform::PhotoAlbum::Get().Root() + "/" + ThirdSaveMgr::kAlbumName;
  }
  // Writes an opaque white PNG as the high painted texture of id. The folder is created first,
  // because opening the stream would not create it.
  void Painted(const std::string& id, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    const std::vector<uint8_t> png = engine::EncodePng(engine::TextureFormat::ARGB32, px.data(), w, h, 1).bytes;
    const std::string path = PathDefine::GetPicTexturePath(id, PicTextureType::Paint_High, false);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  // A missing album folder counts as empty, so tests can expect no files before any save has made
  // it.
  std::vector<std::string> Album() const {
    return fs::is_directory(album) ? engine::files::List(album) : std::vector<std::string>{};
  }
  AppRun run{"PicSaverTest"};
  std::string album;
};

// The Save button's road: the painted picture into the album with the watermark; a taken name gets " (1)".
TEST_F(PicSaverTest, SavesThePaintedPictureIntoTheAlbum) {
  Painted("pic_s", 200, 120);
  GameHelper::SavePictureToPhotoAlbum("pic_s");
  GameHelper::SavePictureToPhotoAlbum("pic_s");
  ASSERT_TRUE(run.PumpUntil([&] { return Album().size() == 2; }, 30000));
  EXPECT_EQ(Album(), (std::vector<std::string>{"pic_s (1).png", "pic_s.png"}));
  std::optional<engine::files::Bytes> bytes = engine::files::ReadAllBytes(album + "/pic_s.png");
  ASSERT_TRUE(bytes);
  engine::DecodeResult saved = engine::DecodeImage(*bytes);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.image.width, 200);
  EXPECT_EQ(saved.image.height, 120);
  // An opaque coloured pixel of the watermark shows at its place over the white picture.
  const engine::Texture2DPtr& mark = LV_DrawWM::Instance()->waterMark();
  ASSERT_TRUE(mark);
  bool stamped = false;
  for (int y = 0; y < mark->height() && !stamped; ++y)
    for (int x = 0; x < mark->width() && !stamped; ++x) {
      const engine::Color32 m = mark->GetPixel32(x, y);
      if (m.a < 255 || (m.r == 255 && m.g == 255 && m.b == 255)) continue;  // white vanishes on white
      // The mark's corner lies at column 10, row 1, and a pixel takes four bytes with alpha first.
      // For x and y of 0 the offset is (200 + 10) * 4 = 840.
      const uint8_t* p = &saved.image.pixels[(static_cast<size_t>(1 + y) * 200 + 10 + x) * 4];
      stamped = p[1] == m.r && p[2] == m.g && p[3] == m.b;
    }
  EXPECT_TRUE(stamped);
}

// A refused id saves nothing; a pending replay save refuses others and keeps its name.
TEST_F(PicSaverTest, RefusedAndLockedSavesChangeNothing) {
  for (const char* id : {"", "../x", "a\\b"}) GameHelper::SavePictureToPhotoAlbum(id);
  PicSaver* saver = PicSaver::Instance();
  saver->currentPicNameID = "pending_pic";
  // Setting the lock by hand stands in for a replay save in progress.
  saver->m_IsLock = true;
  Painted("pic_l", 8, 8);
  saver->SavePictureToPhotoAlbum("pic_l", true, false);
  saver->SaveLongPictureToPhotoAlbum("pic_l", "pic_l", true, false);
  EXPECT_EQ(saver->currentPicNameID, "pending_pic");
  saver->m_IsLock = false;
  // The condition is never true, so the full limit is run, giving a wrongly started save time to
  // appear.
  run.PumpUntil([] { return false; }, 20);
  EXPECT_TRUE(Album().empty());
}

// No painted file and no replay of that picture: logged, nothing saved.
TEST_F(PicSaverTest, AMismatchedReplaySavesNothing) {
  GameHelper::SavePictureToPhotoAlbum("pic_none");
  run.PumpUntil([] { return false; }, 10);
  EXPECT_EQ(run.CountLines("当前正在回放的图片ID和要保存的图片ID不相同"), 1);
  EXPECT_TRUE(Album().empty());
  // A lock left behind by the failed save would refuse the next ones.
  EXPECT_FALSE(PicSaver::Instance()->m_IsLock);
}

}  // namespace
