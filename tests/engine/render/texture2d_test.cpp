#include "engine/render/texture2d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "log_capture.h"

namespace engine {
namespace {

std::vector<std::uint8_t> DeviceBytes(const Texture2D& t) {
  const TextureImage img = t.deviceImage();
  return {img.data, img.data + pixel::ChainBytes(img.format, img.width, img.height, img.levels)};
}

struct LayoutCase {
  TextureFormat format;
  Color32 written;
  std::vector<std::uint8_t> bytes;
  Color32 read;
};

TEST(Texture2DLayout, EveryFormatStoresAndReadsItsBytes) {
  const LayoutCase cases[] = {
      {TextureFormat::ARGB32, {10, 20, 30, 40}, {40, 10, 20, 30}, {10, 20, 30, 40}},
      {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {TextureFormat::RGB24, {10, 20, 30, 40}, {10, 20, 30}, {10, 20, 30, 255}},
      {TextureFormat::Alpha8, {10, 20, 30, 40}, {40}, {255, 255, 255, 40}},
      // byte 0 = B<<4 | A, byte 1 = R<<4 | G; 128 -> trunc(7.53) = 7
      {TextureFormat::RGBA4444, {255, 128, 0, 255}, {0x0F, 0xF7}, {255, 119, 0, 255}},
      // truncation, not rounding: 254 -> 14, 16 -> 0, 18 -> 1
      {TextureFormat::RGBA4444, {254, 16, 18, 0}, {0x10, 0xE0}, {238, 0, 17, 0}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string(pixel::FormatName(c.format)));
    auto tex = Texture2D::Create(3, 2, c.format);
    tex->SetPixel32(1, 1, c.written);
    const auto raw = tex->GetRawTextureData();
    const std::size_t bpp = c.bytes.size();
    ASSERT_EQ(raw.size(), 6 * bpp);
    // pixel (1, 1) is index 1 + 1 * 3 = 4
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 4 * bpp, raw.begin() + 5 * bpp), c.bytes);
    EXPECT_EQ(tex->GetPixel32(1, 1), c.read);
    EXPECT_EQ(tex->GetPixels32()[4], c.read);
  }
}

TEST(Texture2DLayout, GetClampsAndOutOfRangeSetIsIgnored) {
  auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32);
  tex->SetPixel32(1, 0, {1, 2, 3, 4});
  tex->SetPixel32(5, 0, {9, 9, 9, 9});
  tex->SetPixel32(-1, 1, {9, 9, 9, 9});
  EXPECT_EQ(tex->GetPixel32(7, -3), (Color32{1, 2, 3, 4}));
  for (Color32 c : tex->GetPixels32()) EXPECT_NE(c, (Color32{9, 9, 9, 9}));
}

TEST(Texture2DLayout, MipChainSizesFloorDownToOne) {
  auto tex = Texture2D::Create(5, 3, TextureFormat::RGBA32, true);
  EXPECT_EQ(tex->mipmapCount(), 3);  // 5x3, 2x1, 1x1
  EXPECT_EQ(tex->GetRawTextureData().size(), (15u + 2u + 1u) * 4u);
  EXPECT_EQ(Texture2D::Create(8, 1, TextureFormat::Alpha8, true)->mipmapCount(), 4);
}

TEST(Texture2DLayout, MipsAreRoundedBoxAveragesPerByteOrNibble) {
  auto bytes = Texture2D::Create(2, 2, TextureFormat::Alpha8, true);
  const std::uint8_t level0[] = {0, 1, 1, 1};
  ASSERT_TRUE(bytes->LoadRawTextureData(level0));
  bytes->Apply();
  EXPECT_EQ(bytes->GetRawTextureData()[4], (3 + 2) / 4);
  EXPECT_EQ(DeviceBytes(*bytes)[4], 1);

  auto nibbles = Texture2D::Create(2, 2, TextureFormat::RGBA4444, true);
  // A nibbles 15, 0, 0, 0 -> (15 + 2) / 4 = 4; B nibbles 1, 1, 1, 0 -> (3 + 2) / 4 = 1
  const std::uint8_t packed[] = {0x1F, 0, 0x10, 0, 0x10, 0, 0x00, 0};
  ASSERT_TRUE(nibbles->LoadRawTextureData(packed));
  nibbles->Apply();
  EXPECT_EQ(nibbles->GetRawTextureData()[8], 0x14);
}

TEST(Texture2DUpload, WritesAreUnseenUntilApply) {
  auto tex = Texture2D::Create(4, 4, TextureFormat::RGBA32);
  tex->SetPixel32(2, 3, {255, 0, 0, 255});
  EXPECT_EQ(DeviceBytes(*tex)[(2 + 3 * 4) * 4], 0);
  tex->Apply();
  EXPECT_EQ(DeviceBytes(*tex)[(2 + 3 * 4) * 4], 255);
}

TEST(Texture2DUpload, ApplyRectMatchesAFullApplyWhenWritesLieInside) {
  for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::RGBA4444, TextureFormat::Alpha8, TextureFormat::RGB24}) {
    SCOPED_TRACE(std::string(pixel::FormatName(f)));
    auto full = Texture2D::Create(37, 21, f, true);
    auto part = Texture2D::Create(37, 21, f, true);
    std::uint32_t seed = 7;
    auto next = [&] { return static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16); };
    // a first whole upload, then a small change inside (9..16, 4..10)
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 37; ++x) {
        const Color32 c{next(), next(), next(), next()};
        full->SetPixel32(x, y, c);
        part->SetPixel32(x, y, c);
      }
    full->Apply();
    part->Apply();
    for (int y = 4; y < 11; ++y)
      for (int x = 9; x < 17; ++x) {
        const Color32 c{next(), next(), next(), next()};
        full->SetPixel32(x, y, c);
        part->SetPixel32(x, y, c);
      }
    full->Apply(true);
    part->ApplyRect(9, 4, 8, 7, true);
    EXPECT_EQ(DeviceBytes(*full), DeviceBytes(*part));
  }
}

TEST(Texture2DUpload, WritesThroughAKeptRawSpanAreUploadedByEveryApply) {
  auto tex = Texture2D::Create(8, 8, TextureFormat::Alpha8);
  std::span<std::uint8_t> raw = tex->GetRawTextureData();
  tex->SetPixel32(0, 0, {0, 0, 0, 1});
  tex->Apply();
  raw[63] = 200;  // written long after the span was taken, next to no SetPixel
  tex->SetPixel32(0, 0, {0, 0, 0, 2});
  tex->Apply();
  EXPECT_EQ(DeviceBytes(*tex)[63], 200);
}

TEST(Texture2DUpload, ApplyRectClipsToTheTexture) {
  auto tex = Texture2D::Create(4, 4, TextureFormat::RGBA32);
  tex->SetPixel32(3, 3, {9, 9, 9, 9});
  EXPECT_TRUE(tex->ApplyRect(2, 2, 100, 100));
  EXPECT_EQ(DeviceBytes(*tex)[(3 + 3 * 4) * 4], 9);
  EXPECT_TRUE(tex->ApplyRect(-10, -10, 5, 5));  // wholly outside: nothing to copy
}

TEST(Texture2DRawData, LoadAcceptsLevelZeroOrTheWholeChainOnly) {
  LogCapture log;
  auto tex = Texture2D::Create(4, 2, TextureFormat::RGB24, true);  // 4x2, 2x1, 1x1: 24 + 6 + 3 bytes
  EXPECT_TRUE(tex->LoadRawTextureData(std::vector<std::uint8_t>(24, 1)));
  EXPECT_TRUE(tex->LoadRawTextureData(std::vector<std::uint8_t>(33, 2)));
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_FALSE(tex->LoadRawTextureData(std::vector<std::uint8_t>(25, 3)));
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{2, 2, 2, 255}));
  EXPECT_FALSE(tex->SetPixels32(std::vector<Color32>(7)));
  EXPECT_EQ(log.Errors(), 2);
}

TEST(Texture2DReadable, NonReadableRefusesCpuAccessButStillSamples) {
  LogCapture log;
  auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false, "art");
  tex->SetPixel32(0, 0, {7, 7, 7, 7});
  tex->Apply(false, true);
  EXPECT_FALSE(tex->isReadable());
  EXPECT_EQ(tex->memoryBytes(), 16u);  // the device image only
  log.Clear();
  EXPECT_TRUE(tex->GetPixels32().empty());
  EXPECT_TRUE(tex->GetRawTextureData().empty());
  EXPECT_TRUE(tex->EncodeToPNG().empty());
  EXPECT_FALSE(tex->Apply());
  EXPECT_EQ(log.Errors(), 4);
  EXPECT_TRUE(log.Contains("'art' is not readable"));
  EXPECT_EQ(tex->deviceImage().data[0], 7);
  EXPECT_TRUE(tex->Reinitialize(3, 3));
  EXPECT_TRUE(tex->isReadable());
  EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{}));
}

TEST(Texture2DLife, LiveCounterFollowsDestroyNowAndAtEndOfFrame) {
  const int before = Texture::LiveCount();
  auto a = Texture2D::Create(2, 2);
  auto b = Texture2D::Create(2, 2);
  {
    auto dropped = Texture2D::Create(2, 2);
  }
  EXPECT_EQ(Texture::LiveCount(), before + 2);
  a->Destroy();
  EXPECT_FALSE(a->alive());
  EXPECT_TRUE(a->deviceImage().empty());
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  b->DestroyAtEndOfFrame();
  EXPECT_TRUE(b->alive());
  b.reset();  // the pending pass keeps it
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  RunPendingTextureDestroys();
  EXPECT_EQ(Texture::LiveCount(), before);
}

TEST(Texture2DLife, BadSidesAreClampedWithAnError) {
  LogCapture log;
  auto tex = Texture2D::Create(0, 9000);
  EXPECT_EQ(tex->width(), 1);
  EXPECT_EQ(tex->height(), kMaxTextureSide);
  EXPECT_EQ(log.Errors(), 2);
}

}  // namespace
}  // namespace engine
