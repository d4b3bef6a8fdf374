/*
 * Checks what leaves the app when a picture or a video is shared, by reading back the files
 * written and the answers given. A test paints a picture file by hand, shares it through
 * GameHelper or ShareManager, pumps the app until the listener answers, then decodes the shared
 * file and lists the outbox. The share sheet, the video maker and the host activity are
 * process-wide objects that the tests script and query, so the fixture resets the share sheet and
 * the video maker around its tests. The later tests cover the video listeners, the cached video
 * file and the bubble stamp.
 */
#include "paint_ui/share/ShareManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/GameHelper.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/share/ChatWaterMark.h"
#include "paint_ui/share/LV_DrawWM.h"
#include "platform/host_activity.h"
#include "platform/share_sheet.h"
#include "platform/video_maker.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;
using platform::ShareSheet;
using testing_support::AppRun;

// Opaque, and with four different channel values, so a swapped channel order on the way through
// the PNG would show in every pixel comparison.
constexpr engine::Color32 kPaint{40, 120, 200, 255};

std::vector<uint8_t> PicturePng(int w, int h) {
  std::vector<uint8_t> px;
  // ARGB32 data has alpha first, so the bytes of a pixel go in as a, r, g, b: 255, 40, 120, 200.
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {kPaint.a, kPaint.r, kPaint.g, kPaint.b});
  return engine::EncodePng(engine::TextureFormat::ARGB32, px.data(), w, h, 1).bytes;
}

// The painted picture of an id, where the data layer keeps it.
void WritePainted(const std::string& id, const std::vector<uint8_t>& bytes) {
  const std::string path = PathDefine::GetPicTexturePath(id, PicTextureType::Paint_High, false);
  // An ofstream does not create missing folders. Without this the write would fail silently and
  // the share would look like one of a picture never painted.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Null both when the file cannot be read and when its bytes are not an image, so callers assert on
// the result before they read pixels.
engine::Texture2DPtr Decode(const std::string& path) {
  std::optional<engine::files::Bytes> bytes = engine::files::ReadAllBytes(path);
  if (!bytes) return nullptr;
  // The 2 x 2 size is only a start: LoadImage replaces it with the size of the decoded picture.
  auto tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false);
  return tex->LoadImage(*bytes) ? tex : nullptr;
}

class ShareManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip also returns from SetUp(), so the app is not started without its resources.
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    AppRootOptions o = run.Options();
    o.withDesktopSdkManager = true;
    ASSERT_TRUE(run.Start(o));
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    ShareSheet::Get().Reset();
  }
  // Runs after a skipped set-up too. Without the resets an outcome or a script set by one test
  // would still be in force in the next one.
  void TearDown() override {
    ShareSheet::Get().Reset();
    platform::VideoMaker::Get().Reset();
  }
  // Shares through the facade the panels call; the answer, or none.
  std::optional<bool> Share(const std::string& id, bool chat = false) {
    // Stays empty until the listener is called, so "no answer" can be told from the answer false.
    std::optional<bool> got;
    GameHelper::SharePicToSocial(id, chat, [&](bool ok) { got = ok; });
    // The tests for refused and silent shares wait out all five turns; the others stop at the
    // answer.
    run.PumpUntil([&] { return got.has_value(); }, 5);
    return got;
  }
  std::vector<std::string> Outbox() const {
    // The folder may not exist before the first share. That reads as an empty outbox, which the
    // refused shares rely on.
    const std::string dir = ShareSheet::OutboxFolder();
    return fs::is_directory(dir) ? engine::files::List(dir) : std::vector<std::string>{};
  }
  AppRun run{"ShareManagerTest"};
};

// Files of a picture share: the watermark at (10, 1) at its own size, the bubble's own file, twice overwrites.
TEST_F(ShareManagerTest, PictureSharesWriteTheirFiles) {
  WritePainted("pic_a", PicturePng(300, 300));
  EXPECT_EQ(Share("pic_a"), true);
  const std::string png = ShareManager::SharePicturePath("pic_a", false);
  engine::Texture2DPtr shared = Decode(png);
  ASSERT_TRUE(shared);
  const engine::Texture2DPtr& mark = LV_DrawWM::Instance()->waterMark();
  ASSERT_TRUE(mark);
  // The rectangle has the mark's own size, so the mark is not scaled and each of its pixels can be
  // compared one to one below.
  EXPECT_EQ(LV_DrawWM::Instance()->CalcMarkPosRect(300, 300), (engine::RectInt{10, 1, mark->width(), mark->height()}));
  // Outside the stamp the painting is untouched; inside, an opaque watermark pixel shows as itself.
  EXPECT_EQ(shared->GetPixel32(5, 0), kPaint);
  EXPECT_EQ(shared->GetPixel32(299, 299), kPaint);
  // The stamp covers x from 10 to 10 + width - 1, so this is the first column to its right.
  EXPECT_EQ(shared->GetPixel32(10 + mark->width(), 1), kPaint);
  int opaque = 0, matched = 0;
  for (int y = 0; y < mark->height(); ++y)
    for (int x = 0; x < mark->width(); ++x) {
      const engine::Color32 m = mark->GetPixel32(x, y);
      // A translucent pixel is mixed with the paint beneath it and has no simple expected value,
      // so only full alpha is compared.
      if (m.a != 255) continue;
      ++opaque;
      matched += shared->GetPixel32(10 + x, 1 + y) == engine::Color32{m.r, m.g, m.b, 255};
    }
  // With no opaque pixel at all the next check would pass as 0 == 0, so a minimum is asked for
  // first.
  EXPECT_GT(opaque, 50);
  EXPECT_EQ(matched, opaque);
  // One share leaves two files: the picture under a running number, and a .json file beside it.
  EXPECT_EQ(Outbox(), (std::vector<std::string>{"001_pic_a.png", "001_pic_a.png.json"}));

  // With a bubble asked: its own file; the plain one stays. Twice: the same file again.
  EXPECT_EQ(Share("pic_a", true), true);
  EXPECT_TRUE(fs::exists(ShareManager::SharePicturePath("pic_a", true)));
  EXPECT_TRUE(fs::exists(png));
  EXPECT_EQ(Share("pic_a"), true);
  // Three shares so far with two files each. The share path is overwritten by a repeat, but the
  // outbox keeps every share under its own number.
  EXPECT_EQ(Outbox().size(), 6u);
}

// Without the watermark the shared picture is the painting itself; a long pair goes out as one picture named after
// both halves.
TEST_F(ShareManagerTest, UnstampedAndLongPairShares) {
  WritePainted("pic_u", PicturePng(64, 64));
  std::optional<bool> got;
  // Called on the manager itself, which takes one flag more than the GameHelper call. With both
  // flags false the picture gets no stamp.
  ShareManager::Instance()->SharePicToSocial("pic_u", false, false, [&](bool ok) { got = ok; });
  run.PumpUntil([&] { return got.has_value(); }, 5);
  EXPECT_EQ(got, true);
  engine::Texture2DPtr plain = Decode(ShareManager::SharePicturePath("pic_u", false));
  ASSERT_TRUE(plain);
  // The first point is the corner where the watermark would begin, and the other two lie further
  // into the picture.
  for (auto [x, y] : {std::pair{10, 1}, {20, 10}, {40, 30}}) EXPECT_EQ(plain->GetPixel32(x, y), kPaint);

  WritePainted("pic_left", PicturePng(32, 64));
  WritePainted("pic_right", PicturePng(32, 64));
  // Still holds the answer of the first share. Left like that, the next wait would end at once.
  got.reset();
  GameHelper::ShareLongPicToSocial("pic_left", "pic_right", false, [&](bool ok) { got = ok; });
  run.PumpUntil([&] { return got.has_value(); }, 5);
  EXPECT_EQ(got, true);
  // 002 because this is the second share of the test, followed by the two ids without a separator.
  EXPECT_EQ(fs::path(ShareSheet::Get().LastShared()).filename(), "002_pic_leftpic_right.png");
  engine::Texture2DPtr joined = Decode(ShareSheet::Get().LastShared());
  ASSERT_TRUE(joined);
  // The halves are put side by side: 32 + 32 wide, and still 64 high.
  EXPECT_EQ(joined->width(), 64);
  EXPECT_EQ(joined->height(), 64);
}

// Nothing is shared, nothing is answered: an empty or refused id, a picture never painted.
TEST_F(ShareManagerTest, RefusedSharesDoNothing) {
  for (const std::string id : {"", "../evil", "a/b", ".hidden", "never_painted"}) {
    // A refused share does not call its listener at all. The answer is therefore empty and not
    // false.
    EXPECT_EQ(Share(id), std::nullopt) << id;
    // The long share is given the same bad id as its first half, and its listener fails the test
    // if it is ever called.
    GameHelper::ShareLongPicToSocial(id, "pic_b", false, [](bool) { ADD_FAILURE(); });
  }
  EXPECT_TRUE(Outbox().empty());
  EXPECT_FALSE(fs::exists(PathDefine::TempDataFolderPath() + "evil.png"));
}

// A picture that cannot be decoded goes out as it is, without the stamp.
TEST_F(ShareManagerTest, AnUndecodablePictureIsSharedUnstamped) {
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  WritePainted("pic_j", junk);
  EXPECT_EQ(Share("pic_j"), true);
  // Equal byte for byte, so the file was copied and not encoded again. A missing file would
  // compare as unequal.
  EXPECT_EQ(engine::files::ReadAllBytes(ShareManager::SharePicturePath("pic_j", false)), junk);
}

// The share sheet's answer as the callers get it.
TEST_F(ShareManagerTest, ShareResultsMapToBool) {
  WritePainted("pic_r", PicturePng(16, 16));
  struct Case {
    ShareSheet::Outcome outcome;
    std::optional<bool> got;
  } cases[] = {{ShareSheet::Outcome::Shared, true},
               {ShareSheet::Outcome::NotShared, false},
               {ShareSheet::Outcome::Failed, false},
               {ShareSheet::Outcome::Silence, std::nullopt}};
  for (const Case& c : cases) {
    // Set before every share, because the outcome stays in force until it is replaced or reset.
    ShareSheet::Get().SetOutcome(c.outcome);
    // NotShared and Failed both arrive as false, so a caller cannot tell a declined share from a
    // broken one. Silence never calls the listener.
    EXPECT_EQ(Share("pic_r"), c.got) << static_cast<int>(c.outcome);
  }
}

// The settings are compared as exact text, so the order of the keys and the digits of the numbers
// count as well. 1.399999976158142 is the float 1.4 written out as a double. With true, the image
// folder and the stay time are left out.
TEST_F(ShareManagerTest, EndingSettingsText) {
  EXPECT_EQ(ShareManager::EndingSettings(false),
            R"({"EndingImageFolder":")" + PathDefine::GetVideoFrameEndingFolderPath() +
                R"(","LastFrameStayTime":1.399999976158142,"EndingFPS":30,"EndingImageNamePrefix":"VF1_"})");
  EXPECT_EQ(ShareManager::EndingSettings(true), R"({"EndingFPS":30,"EndingImageNamePrefix":"VF1_"})");
}

// A second build before the first answers takes both listeners; the answer reaches only the second caller.
TEST_F(ShareManagerTest, ASecondBuildTakesTheListeners) {
  // The script reports one progress value and then stays silent, so neither build ends by itself
  // and the test decides below when the answer comes.
  platform::VideoMaker::Get().SetScript(platform::VideoMaker::Script{{0.5f}, platform::VideoMaker::ScriptEnd::Silence});
  std::vector<std::string> heard;
  GameHelper::CreateVideo(
      "pic_v", [&](float p) { heard.push_back("first " + std::to_string(p)); },
      [&](bool) { heard.push_back("first done"); });
  GameHelper::CreateVideo(
      "pic_v", [&](float p) { heard.push_back("second " + std::to_string(p)); },
      [&](bool ok) { heard.push_back(ok ? "second ok" : "second failed"); });
  ASSERT_TRUE(platform::VideoMaker::Get().WaitIdle(5000));
  // Both builds report 0.5, one value each, and both have to be in before the answer is posted, or
  // the order of the entries would not be fixed.
  run.PumpUntil([&] { return heard.size() == 2; }, 10);
  platform::HostActivity::Get().PostReply("OnCreateVideoResult", "1");
  platform::HostActivity::Get().PostReply("OnCreateVideoResult", "1");  // a late answer finds no listener
  // The condition is never true, so this simply runs four turns and gives both replies time to be
  // delivered.
  run.PumpUntil([] { return false; }, 4);
  // Nothing from the first caller, and a single "second ok" for two replies: the listeners are
  // dropped with the first answer.
  EXPECT_EQ(heard, (std::vector<std::string>{"second 0.500000", "second 0.500000", "second ok"}));
  EXPECT_STREQ(SDK::LV_SDKMgrr::Instance()->ClassName(), "LVDesktop");
  const auto calls = platform::HostActivity::Get().CallsOf("CreateVideo");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(std::get<std::string>(calls[0].args[1]), PathDefine::GetVideoCachePath("pic_v.mp4"));
  EXPECT_EQ(std::get<int32_t>(calls[0].args[2]), 16);
}

// A cached video belongs to its painting: finishing anew, restarting or deleting it drops the file.
TEST_F(ShareManagerTest, TheCachedVideoGoesWithItsPainting) {
  const std::string video = PathDefine::GetVideoCachePath("pic_c.mp4");
  auto make = [&] {
    fs::create_directories(fs::path(video).parent_path());
    std::ofstream(video) << "mp4";
    return GameHelper::IsVideoExist("pic_c");
  };
  ASSERT_TRUE(make());
  // The lambda fills in the event's arguments. The picture name in them selects which cached video
  // is dropped.
  RaiseEvent(UIBridge::onAfterDeletePicture, [](DeletePictureArgs& a) { a.picName = "pic_c"; });
  EXPECT_FALSE(GameHelper::IsVideoExist("pic_c"));
  ASSERT_TRUE(make());
  RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs& a) { a.picNameID = "pic_c"; });
  EXPECT_FALSE(fs::exists(video));
  EXPECT_FALSE(GameHelper::IsVideoExist("../pic_c"));
}

// The bubble: stamped once, then gone; with none prepared the picture stays as it is.
TEST_F(ShareManagerTest, TheBubbleIsStampedOnce) {
  auto picture = engine::Texture2D::Create(8, 8, engine::TextureFormat::ARGB32);
  std::vector<engine::Color32> px(64, kPaint);
  ASSERT_TRUE(picture->SetPixels32(px));
  // False means that nothing was drawn, and the next line checks that the pixels did not change
  // either.
  EXPECT_FALSE(ChatWaterMark::Instance()->PaintOnTexture2D(picture));
  EXPECT_EQ(picture->GetPixels32(), px);
  auto bubble = engine::Texture2D::Create(8, 8, engine::TextureFormat::ARGB32);
  std::vector<engine::Color32> bx(64, engine::Color32{0, 0, 0, 0});
  // Index 9 in a picture 8 wide is row 1, column 1 (9 = 1 x 8 + 1). The other pixels are fully
  // transparent and must let the paint through.
  bx[9] = {255, 255, 255, 255};
  ASSERT_TRUE(bubble->SetPixels32(bx));
  ChatWaterMark::Instance()->SetRenderedBubble(bubble);
  EXPECT_TRUE(ChatWaterMark::Instance()->PaintOnTexture2D(picture));
  EXPECT_EQ(picture->GetPixel32(1, 1), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(picture->GetPixel32(0, 0), kPaint);
  // Drawing uses the bubble up, so the next share starts without one and cannot carry an old
  // bubble.
  EXPECT_FALSE(ChatWaterMark::Instance()->HasPreparedBubble());
}

}  // namespace
