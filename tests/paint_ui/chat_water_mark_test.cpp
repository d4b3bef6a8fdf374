#include "paint_ui/share/ChatWaterMark.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture2d.h"
#include "paint_ui/share/ShareManager.h"
#include "platform/share_sheet.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;

constexpr engine::Color32 kPaint{40, 120, 200, 255};

// A comment item and its picture, both 1024 x 1024 about the same centre (one item unit is one target pixel), and
// a layout that puts the frame's lower-left corner 300 left of and 400 below the centre: the frame (360 x 150)
// covers x 212..571, y 112..261 of the 1024 target, its tail (48 x 60, mirrored upwards from 144 above the frame's
// foot) reaches y 315. The bubble's whole rectangle is x 212..571, y 112..315.
struct BubbleScene {
  engine::RectTransform* item = nullptr;
  engine::RectTransform* picture = nullptr;
  TalkTextPosData layout;
  BubbleScene() {
    item = engine::EnsureRectTransform(engine::SceneObject::Create("chat item"));
    item->set_size_delta({1024, 1024});
    item->transform()->SetPosition({300, 900, 0});
    picture = engine::EnsureRectTransform(engine::SceneObject::Create("picture", item->transform()));
    picture->set_size_delta({1024, 1024});
    layout.pic = "any";
    layout.kuang_x = -300;
    layout.kuang_y = -400;
    layout.gou_x = 5;
    layout.gou_y = 144;
    layout.gou_scale_x = 1;
    layout.gou_scale_y = -1;
  }
};
constexpr int kX0 = 212, kX1 = 572, kY0 = 112, kY1 = 316;  // the bubble's rectangle, ends excluded

bool InBubbleRect(int x, int y, int side) {
  // Scaled to a picture of another side.
  const double f = side / 1024.0;
  return x >= kX0 * f - 1 && x < kX1 * f + 1 && y >= kY0 * f - 1 && y < kY1 * f + 1;
}

class ChatWaterMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    platform::ShareSheet::Get().Reset();
  }
  AppRun run{"ChatWaterMarkTest"};
};

// The bubble drawn through its own camera lies inside its rectangle, with the frame, the tail and the comment's
// dark text; every pixel outside it is clear, and nothing of it reached the screen's canvases.
TEST_F(ChatWaterMarkTest, TheBubbleIsDrawnInsideItsRectangleAndNothingOutside) {
  BubbleScene s;
  ChatWaterMark* mark = ChatWaterMark::Instance();
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(mark->ProcessCurrentRT2WaterMark(s.layout, s.item, s.picture, "<size=300>hi there"));
  const engine::Texture2DPtr bubble = mark->preparedBubble();
  ASSERT_TRUE(bubble);
  ASSERT_EQ(bubble->width(), 1024);
  ASSERT_EQ(bubble->height(), 1024);
  const std::vector<engine::Color32> px = bubble->GetPixels32();
  int strayOutside = 0, dark = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      const engine::Color32 p = px[static_cast<std::size_t>(y) * 1024 + x];
      if (!(x >= kX0 && x < kX1 && y >= kY0 && y < kY1)) strayOutside += p.a != 0;
      else if (p.a == 255 && p.r < 128) ++dark;
    }
  EXPECT_EQ(strayOutside, 0);
  EXPECT_GT(dark, 50) << "the comment's text is drawn in the frame";
  const auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 1024 + x]; };
  EXPECT_EQ(at(kX0 + 20, kY0 + 75).a, 255) << "the frame's left middle";
  EXPECT_EQ(at(kX1 - 20, kY0 + 75).a, 255) << "the frame's right middle";
  EXPECT_EQ(at(kX0 + 20, kY0 + 174).a, 255) << "the tail above the frame";
  EXPECT_EQ(at(kX0 + 200, kY0 + 174).a, 0) << "beside the tail";
  // The canvas is put away again and the next render still has its widgets.
  ASSERT_TRUE(mark->canvas.Get());
  EXPECT_FALSE(mark->canvas->ActiveSelf());
  EXPECT_TRUE(mark->ProcessCurrentRT2WaterMark(s.layout, s.item, s.picture, "again"));
}

// Missing rectangles prepare nothing, so a later stamp leaves the picture as it is.
TEST_F(ChatWaterMarkTest, WithoutTheItemsRectanglesNoBubbleIsPrepared) {
  BubbleScene s;
  ChatWaterMark* mark = ChatWaterMark::Instance();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->ProcessCurrentRT2WaterMark(s.layout, nullptr, s.picture, "x"));
  EXPECT_FALSE(mark->ProcessCurrentRT2WaterMark(s.layout, s.item, nullptr, "x"));
  EXPECT_FALSE(mark->HasPreparedBubble());
}

// A shared picture carries the bubble inside its rectangle (fitted to the picture's own size) and its paint
// everywhere else; the bubble is stamped once.
TEST_F(ChatWaterMarkTest, ASharedPictureCarriesTheBubbleInsideItsRectangleOnly) {
  for (const int side : {1024, 512}) {
    SCOPED_TRACE(side);
    const std::string id = "chat_pic_" + std::to_string(side);
    std::vector<uint8_t> argb;
    for (int i = 0; i < side * side; ++i) argb.insert(argb.end(), {kPaint.a, kPaint.r, kPaint.g, kPaint.b});
    const auto png = engine::EncodePng(engine::TextureFormat::ARGB32, argb.data(), side, side, 1).bytes;
    const std::string painted = PathDefine::GetPicTexturePath(id, PicTextureType::Paint_High, false);
    fs::create_directories(fs::path(painted).parent_path());
    std::ofstream(painted, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());

    BubbleScene s;
    ASSERT_TRUE(ChatWaterMark::Instance()->ProcessCurrentRT2WaterMark(s.layout, s.item, s.picture, "hello"));
    std::optional<bool> shared;
    ShareManager::Instance()->SharePicToSocial(id, false, true, [&](bool ok) { shared = ok; });
    ASSERT_TRUE(run.PumpUntil([&] { return shared.has_value(); }, 10));
    EXPECT_TRUE(*shared);
    const std::string last = platform::ShareSheet::Get().LastShared();
    EXPECT_TRUE(last.ends_with(id + "_chat.png")) << last;
    const auto bytes = engine::files::ReadAllBytes(last);
    ASSERT_TRUE(bytes);
    const auto decoded = engine::DecodePng(*bytes);
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded.image.width, side);
    auto tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false);
    ASSERT_TRUE(tex->LoadImage(*bytes));
    int changedOutside = 0, bubbleInside = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const engine::Color32 p = tex->GetPixel32(x, y);
        if (InBubbleRect(x, y, side)) bubbleInside += p != kPaint;
        else changedOutside += p != kPaint;
      }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(bubbleInside, side * side / 40) << "the frame covers a good part of its rectangle";
    EXPECT_FALSE(ChatWaterMark::Instance()->HasPreparedBubble()) << "stamped once";
  }
}

}  // namespace
