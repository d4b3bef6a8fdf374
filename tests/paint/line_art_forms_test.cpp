/*
 * Checks that line art gives the same alpha, and so the same rooms, whichever of three PNG forms
 * it is stored in. The decode tests compare the alpha-only decoder with the full one and with the
 * source values. The room test then sends each form through the whole image task and compares the
 * rooms with flood fills made directly on the same line flags. That task publishes its grid
 * through shared static state, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/render/image_codec.h"
#include "paint/authoring/LineArtPng.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/RoomFloodFill.h"
#include "paint_test_util.h"

namespace {

using paint_test::CellPicture;
using paint_test::PumpUntilCompleted;

constexpr LineArtForm kForms[] = {LineArtForm::Palette, LineArtForm::GreyAlpha, LineArtForm::Rgba};

// Runs one image task to its end and returns the result, or null if it never completed, which
// callers must check. The callback writes to a local by reference, so the pumping has to finish
// before this function returns. The result is fetched there, ahead of Dispose.
LV_DrawTextureDataPtr Process(LV_DrawTaskMgr& mgr, LV_ImageDataPtr image) {
  LV_DrawTextureDataPtr data;
  auto task = std::make_shared<LV_DrawImgHandleTask>(std::move(image), "pic");
  task->onComplete = [&data](Task& t) { data = static_cast<LV_DrawImgHandleTask&>(t).GetResult(); };
  task->Start();
  EXPECT_TRUE(PumpUntilCompleted(mgr, *task));
  task->Dispose();
  return data;
}

// The alpha of every pixel as the full decoder gives it (ARGB32: byte 0).
std::vector<std::uint8_t> FullDecodeAlpha(std::span<const std::uint8_t> png) {
  const auto full = engine::DecodeImage(png);
  // ASSERT cannot be used in a function that returns a value, so a failed decode is recorded and
  // the function carries on.
  EXPECT_TRUE(full.ok()) << full.error;
  std::vector<std::uint8_t> alpha(full.image.pixels.size() / 4);
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = full.image.pixels[4 * i];
  return alpha;
}

TEST(LineArtDecode, EveryFormGivesTheFullDecodersAlpha) {
  // Odd sides and every alpha level, so palette indices, rows and the bottom-up order all show.
  constexpr int kW = 37, kH = 23;
  std::vector<std::uint8_t> alpha(kW * kH);
  // Adding the row number shifts the pattern from row to row, so swapped rows would show. Pixel
  // 37, the first of row 1, gets 37 * 97 + 1 = 3590, which is 6 modulo 256.
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<std::uint8_t>((i * 97 + i / kW) % 256);
  for (const LineArtForm form : kForms) {
    std::string error;
    const auto png = EncodeLineArtPng(alpha, kW, kH, form, error);
    ASSERT_FALSE(png.empty()) << error;
    const auto decoded = engine::DecodeImageAlpha(png);
    ASSERT_TRUE(decoded.ok()) << LineArtFormName(form) << ": " << decoded.error;
    EXPECT_EQ(decoded.image.format, engine::TextureFormat::Alpha8);
    EXPECT_EQ(decoded.image.width, kW);
    EXPECT_EQ(decoded.image.height, kH);
    EXPECT_EQ(decoded.image.pixels, alpha) << LineArtFormName(form);
    EXPECT_EQ(decoded.image.pixels, FullDecodeAlpha(png)) << LineArtFormName(form);
  }
}

TEST(LineArtDecode, OpaqueImagesAndBadBytes) {
  // RGB has no alpha: every pixel opaque, as the full decoder says. Cut or foreign bytes fail with a reason.
  std::vector<std::uint8_t> rgb(5 * 4 * 3, 90);
  const auto png = engine::EncodePng(engine::TextureFormat::RGB24, rgb.data(), 5, 4, 6);
  ASSERT_TRUE(png.ok());
  const auto decoded = engine::DecodeImageAlpha(png.bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.image.pixels, std::vector<std::uint8_t>(20, 255));

  // Half of a valid file still starts with a proper PNG signature, so it fails later in decoding
  // than the foreign bytes do.
  const std::vector<std::uint8_t> cut(png.bytes.begin(),
                                      png.bytes.begin() + static_cast<std::ptrdiff_t>(png.bytes.size() / 2));
  const std::vector<std::uint8_t> foreign = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const auto& bad : {cut, foreign, std::vector<std::uint8_t>{}}) {
    const auto r = engine::DecodeImageAlpha(bad);
    EXPECT_FALSE(r.ok());
    // A failed decode must not hand out the pixels it had read so far.
    EXPECT_TRUE(r.image.pixels.empty());
  }
}

class RoomAssignment : public ::testing::Test {
 protected:
  void SetUp() override { LV_ImgBlockSearcher::Instance(); }
  // The current grid is static and would otherwise stay alive into the next test.
  void TearDown() override { GridCoreData::current.reset(); }
  LV_DrawTaskMgr mgr;
};

TEST_F(RoomAssignment, EveryRoomHoldsTheReferenceFillsPixelsInEveryLineArtForm) {
  // Generated pictures, their line art stored in each form: each room is exactly what one depth-first fill from its
  // seed takes on the line flags (pixel order included), every pixel carries its room's id, and the three forms agree.
  constexpr int kW = 160, kH = 120;
  auto image = CellPicture(kW, kH, 9, 7, 3);
  const auto alpha = engine::DecodeImageAlpha(image->imageBytes);
  ASSERT_TRUE(alpha.ok());
  // A pixel counts as line when its alpha is at least 255 minus the picture's lineFactorDiff; a
  // difference of 12, for example, makes 243 and above line.
  std::vector<std::uint8_t> flags(alpha.image.pixels.size());
  for (std::size_t i = 0; i < flags.size(); ++i)
    flags[i] = alpha.image.pixels[i] >= 255 - image->metaData->lineFactorDiff;
  std::map<int, std::vector<std::int32_t>> reference;
  {
    const RoomFloodFill fill(flags.data(), kW, kH);
    std::vector<std::int32_t> grids;
    std::vector<std::uint32_t> stack;
    for (const RoomData& seed : image->metaData->roomDatas) {
      // Seeds marked notPaintCol get no reference room. The size check further down therefore also
      // fails if processing makes rooms for them.
      if (seed.notPaintCol) continue;
      const auto filled = fill.Fill(seed.px, seed.py, grids, stack, nullptr);
      // The buffers are reused from seed to seed, so only the first count entries belong to this
      // fill and are copied out.
      reference[seed.id].assign(grids.begin(), grids.begin() + static_cast<std::ptrdiff_t>(filled.count));
    }
  }
  // Guards against passing on a picture with hardly any rooms, where the loops below would check
  // almost nothing.
  ASSERT_GT(reference.size(), 50u);
  for (const LineArtForm form : kForms) {
    // The copy has its own image bytes but shares the metadata, so the forms differ in the line
    // art alone.
    auto copy = std::make_shared<LV_ImageData>(*image);
    std::string error;
    copy->imageBytes = EncodeLineArtPng(alpha.image.pixels, kW, kH, form, error);
    ASSERT_FALSE(copy->imageBytes.empty()) << error;
    const auto data = Process(mgr, copy);
    ASSERT_TRUE(data) << LineArtFormName(form);
    ASSERT_EQ(data->rooms.size(), reference.size()) << LineArtFormName(form);
    std::size_t withId = 0;
    // Each comparison adds 0 or 1, which counts the pixels that carry a room id.
    for (const std::uint16_t id : data->gridData->roomIDs) withId += id != GridCoreData::kNoRoom;
    std::size_t roomPixels = 0;
    for (const auto& room : data->rooms) {
      EXPECT_EQ(room->grids, reference[room->roomID]) << LineArtFormName(form) << " room " << room->roomID;
      // Every listed pixel must carry its own room's id, which also rules out overlapping rooms.
      // Together with the equal totals below, this leaves no pixel with an id outside its room.
      for (const auto g : room->grids) ASSERT_EQ(data->gridData->roomIDs[g], room->roomID);
      roomPixels += room->grids.size();
    }
    EXPECT_EQ(withId, roomPixels) << "a pixel outside every room carries an id";
    EXPECT_EQ(data->gridData->lineFactors, alpha.image.pixels) << LineArtFormName(form);
    data->Dispose();
  }
}

}  // namespace
