#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/catalogue/DataManager.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "paint/replay/LV_DrawPlaybackMgr.h"
#include "paint_view_fixture.h"

namespace {

// The three picture modes beside the normal one, each on a small generated picture, from the first fill through a
// tap and the saved thumbnail to a replay.

constexpr int kW = 48, kH = 48, kCols = 3, kRows = 3;
constexpr engine::Color32 kOwnLine{30, 160, 40, 255};
constexpr engine::Color32 kCustomLine{200, 40, 160, 255};
constexpr engine::Color32 kWhite{255, 255, 255, 255};
constexpr engine::Color32 kBlack{0, 0, 0, 255};

enum class Mode { RevealWithoutColourImage, OwnLineColour, CustomLineColour };

// The generated picture in one mode. The own-colour mode's line art keeps its alpha and takes kOwnLine's colour.
LV_ImageDataPtr PictureIn(Mode mode) {
  auto picture = paint_test::CellPicture(kW, kH, kCols, kRows, 11, 5);
  ImageMetaData& meta = *picture->metaData;
  switch (mode) {
    case Mode::RevealWithoutColourImage:
      meta.useOriginPicColor = 1;
      EXPECT_FALSE(picture->HasOriginalColor());
      break;
    case Mode::OwnLineColour: {
      meta.useOriginLineColor = 1;
      auto decoded = engine::DecodeImage(picture->imageBytes);
      EXPECT_TRUE(decoded.ok()) << decoded.error;
      auto& px = decoded.image.pixels;  // ARGB32
      for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i + 1] = kOwnLine.r;
        px[i + 2] = kOwnLine.g;
        px[i + 3] = kOwnLine.b;
      }
      // The encoder and the decoder both take rows bottom-up, so this is the same picture.
      picture->imageBytes =
          engine::EncodePng(engine::TextureFormat::ARGB32, px.data(), decoded.image.width, decoded.image.height, 6)
              .bytes;
      break;
    }
    case Mode::CustomLineColour:
      meta.useCustomLineColor = 1;
      meta.customLineColor_R = kCustomLine.r;
      meta.customLineColor_G = kCustomLine.g;
      meta.customLineColor_B = kCustomLine.b;
      break;
  }
  return picture;
}

engine::Color32 LineColourOf(Mode mode) {
  return mode == Mode::OwnLineColour ? kOwnLine : mode == Mode::CustomLineColour ? kCustomLine : kBlack;
}

bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Looks(engine::Color32 got, engine::Color32 want, const char* where) {
  if (Near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << where << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                       << ", want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

class LineColourModesThreads : public paint_test::PaintViewFixture {
 protected:
  void TearDown() override {
    if (LV_DrawPlaybackMgr* p = LV_DrawPlaybackMgr::InstanceNotAutoCreate()) p->BreakAndResetPlayback();
  }

  // The colour at picture pixel (x, y) of a texture of any size (rows bottom-up, as the grid's).
  static engine::Color32 At(const engine::Texture2D& tex, int x, int y) {
    return tex.GetPixel32((2 * x + 1) * tex.width() / (2 * kW), (2 * y + 1) * tex.height() / (2 * kH));
  }
  static engine::Color32 At(const engine::RenderTargetPtr& rt, int x, int y) {
    engine::RenderTarget::setActive(rt);
    auto tex = engine::Texture2D::Create(rt->width(), rt->height(), engine::TextureFormat::RGBA32);
    tex->ReadPixels({0, 0, rt->width(), rt->height()}, 0, 0);
    engine::RenderTarget::setActive(nullptr);
    const engine::Color32 c = At(*tex, x, y);
    tex->Destroy();
    return c;
  }
};

TEST_F(LineColourModesThreads, EachModeFillsPaintsSavesAndReplaysInItsColours) {
  const struct {
    const char* what;
    Mode mode;
  } cases[] = {{"reveal without a colour image", Mode::RevealWithoutColourImage},
               {"own line colour", Mode::OwnLineColour},
               {"custom line colour", Mode::CustomLineColour}};
  const auto pic = SyntheticPicture::Cells(kW, kH, kCols, kRows, 11, 5);
  const int wallX = pic.columnWalls.front(), wallY = kH / 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = std::string("mode") + std::to_string(static_cast<int>(c.mode));
    const LV_ImageDataPtr picture = PictureIn(c.mode);
    ASSERT_NO_FATAL_FAILURE(StartSession(picture, id));
    const auto data = mgr_->GetCurrentPaintTextureData();
    ASSERT_EQ(data->rooms.size(), static_cast<std::size_t>(kCols * kRows));

    // The first fill: no room is covered yet; the lines are.
    const RoomPtr tapped = AllRooms().front();
    const RoomPtr untouched = AllRooms().back();
    const auto paintTex = mgr_->paintProcessor().GetPaintTexture();
    ASSERT_TRUE(paintTex);
    EXPECT_NE(paintTex->format(), engine::TextureFormat::Alpha8) << "rooms fill with their own colours";
    EXPECT_EQ(paintTex->GetPixel32(tapped->centerGrid % kW, tapped->centerGrid / kW).a, 0);
    EXPECT_EQ(paintTex->GetPixel32(wallX, wallY).a, 255);

    // A tap covers the room with its colour.
    Paint(tapped);
    world_.StepFrame();
    const engine::Color32 filled = paintTex->GetPixel32(tapped->centerGrid % kW, tapped->centerGrid / kW);
    EXPECT_EQ(filled.a, 255);
    EXPECT_TRUE(Looks(filled, tapped->color, "the tapped room in the paint texture"));

    // The saved thumbnail: the tapped room in its colour, the other rooms white, the lines in the mode's colour.
    mgr_->uiAgent().ExitPaint();
    auto thumb = DataManager::LoadPictureImmediateNotCache(id, PicTextureType::Paint_High);
    ASSERT_TRUE(thumb);
    EXPECT_TRUE(Looks(At(*thumb, tapped->centerGrid % kW, tapped->centerGrid / kW), tapped->color, "tapped room"));
    EXPECT_TRUE(Looks(At(*thumb, untouched->centerGrid % kW, untouched->centerGrid / kW), kWhite, "untouched room"));
    EXPECT_TRUE(Looks(At(*thumb, wallX, wallY), LineColourOf(c.mode), "line"));
    thumb->Destroy();

    // A replay of the saved steps paints what the painting painted.
    LV_DrawPlaybackMgr* playback = LV_DrawPlaybackMgr::Instance();
    bool done = false, ok = false;
    playback->StartPreprocess(id, picture, LV_DrawPlaybackDef::Normal, [&](bool s) {
      done = true;
      ok = s;
    });
    ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, 60000, "replay prepared"));
    ASSERT_TRUE(ok);
    LV_DrawPlaybackHelper::Play(id, [] {});
    LV_DrawPlaybackHelper::PlayToEnd();
    world_.StepFrame();
    const engine::RenderTargetPtr frame = LV_DrawPlaybackHelper::GetPlaybackTexture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Looks(At(frame, tapped->centerGrid % kW, tapped->centerGrid / kW), tapped->color, "replayed room"));
    EXPECT_TRUE(Looks(At(frame, untouched->centerGrid % kW, untouched->centerGrid / kW), kWhite, "replay, untouched"));
    LV_DrawPlaybackHelper::BreakAndResetPlayback();
  }
}

}  // namespace
