/*
 * Checks 2D textures and the pixel routines beneath them, byte by byte. A texture keeps a CPU
 * copy, which the setters and raw loads write, and a device image, which samplers read; Apply
 * builds the mips and carries the first to the second. Sharing makes the two one buffer, and
 * making a texture unreadable ends CPU access while sampling goes on. The last tests hold the box
 * filter and the format conversion to plain one-pixel-at-a-time versions, since the real ones may
 * take other paths for speed.
 */
#include "engine/render/texture2d.h"
#include "engine/render/texture_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "log_capture.h"

namespace engine {
namespace {

// Copies the whole device mip chain, level 0 first, so a test compares what samplers see and not
// the CPU copy. The result is a snapshot that later uploads do not change.
std::vector<std::uint8_t> DeviceBytes(const Texture2D& t) {
  const TextureImage img = t.deviceImage();
  return {img.data, img.data + pixel::ChainBytes(img.format, img.width, img.height, img.levels)};
}

// One pixel's trip through a format: the colour set, the bytes it must occupy, and the colour read
// back, which differs where the format drops channels or bits.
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
    // The expected bytes also give the pixel size, so the size check below proves that rows are
    // packed without padding: 3 * 2 pixels and nothing more.
    const std::size_t bpp = c.bytes.size();
    ASSERT_EQ(raw.size(), 6 * bpp);
    // pixel (1, 1) is index 1 + 1 * 3 = 4
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 4 * bpp, raw.begin() + 5 * bpp), c.bytes);
    // A 4-bit channel widens by * 17 on reading: 128 is stored as 7 and comes back as 119, and 254
    // is stored as 14 and comes back as 238.
    EXPECT_EQ(tex->GetPixel32(1, 1), c.read);
    EXPECT_EQ(tex->GetPixels32()[4], c.read);
  }
}

TEST(Texture2DLayout, GetClampsAndOutOfRangeSetIsIgnored) {
  auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32);
  tex->SetPixel32(1, 0, {1, 2, 3, 4});
  tex->SetPixel32(5, 0, {9, 9, 9, 9});
  // Computed blindly, the index of (-1, 1) would be -1 + 1 * 2 = 1, which is pixel (1, 0). The
  // range test must therefore look at x and y separately, not at the index.
  tex->SetPixel32(-1, 1, {9, 9, 9, 9});
  // Reads clamp each coordinate to the nearest edge, so (7, -3) becomes (1, 0).
  EXPECT_EQ(tex->GetPixel32(7, -3), (Color32{1, 2, 3, 4}));
  for (Color32 c : tex->GetPixels32()) EXPECT_NE(c, (Color32{9, 9, 9, 9}));
}

TEST(Texture2DLayout, MipChainSizesFloorDownToOne) {
  auto tex = Texture2D::Create(5, 3, TextureFormat::RGBA32, true);
  EXPECT_EQ(tex->mipmapCount(), 3);  // 5x3, 2x1, 1x1
  EXPECT_EQ(tex->GetRawTextureData().size(), (15u + 2u + 1u) * 4u);
  // The chain runs until both sides are 1, and a side that is already 1 stays there: 8x1, 4x1,
  // 2x1, 1x1.
  EXPECT_EQ(Texture2D::Create(8, 1, TextureFormat::Alpha8, true)->mipmapCount(), 4);
}

TEST(Texture2DLayout, MipsAreRoundedBoxAveragesPerByteOrNibble) {
  auto bytes = Texture2D::Create(2, 2, TextureFormat::Alpha8, true);
  const std::uint8_t level0[] = {0, 1, 1, 1};
  ASSERT_TRUE(bytes->LoadRawTextureData(level0));
  bytes->Apply();
  // Index 4 is the first byte after the four of level 0. Without the added 2 the result would be 3
  // / 4 = 0, so the sample values tell rounding from truncation.
  EXPECT_EQ(bytes->GetRawTextureData()[4], (3 + 2) / 4);
  EXPECT_EQ(DeviceBytes(*bytes)[4], 1);

  auto nibbles = Texture2D::Create(2, 2, TextureFormat::RGBA4444, true);
  // A nibbles 15, 0, 0, 0 -> (15 + 2) / 4 = 4; B nibbles 1, 1, 1, 0 -> (3 + 2) / 4 = 1
  const std::uint8_t packed[] = {0x1F, 0, 0x10, 0, 0x10, 0, 0x00, 0};
  ASSERT_TRUE(nibbles->LoadRawTextureData(packed));
  nibbles->Apply();
  // Level 1 begins after four pixels of two bytes. Averaging whole bytes instead would let the low
  // nibbles carry into the high one: (0x1F + 0x10 + 0x10 + 0 + 2) / 4 = 0x10, which loses the 4.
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
  for (TextureFormat f :
       {TextureFormat::RGBA32, TextureFormat::RGBA4444, TextureFormat::Alpha8, TextureFormat::RGB24}) {
    SCOPED_TRACE(std::string(pixel::FormatName(f)));
    auto full = Texture2D::Create(37, 21, f, true);
    auto part = Texture2D::Create(37, 21, f, true);
    std::uint32_t seed = 7;
    // A fixed seed gives each run the same noise, and unsigned overflow wraps by definition. Each
    // colour is drawn once and written to both textures; drawing separately for each would make
    // them differ.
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
    // The rectangle is x, y, width, height and covers just the changed pixels. Its edges do not
    // fall on mip texels: at level 1, texel 4 averages columns 8 and 9, so the rebuilt area must
    // grow outwards on each level or the chains would differ.
    part->ApplyRect(9, 4, 8, 7, true);
    EXPECT_EQ(DeviceBytes(*full), DeviceBytes(*part));
  }
}

TEST(Texture2DUpload, WritesThroughAKeptRawSpanAreUploadedByEveryApply) {
  auto tex = Texture2D::Create(8, 8, TextureFormat::Alpha8);
  std::span<std::uint8_t> raw = tex->GetRawTextureData();
  tex->SetPixel32(0, 0, {0, 0, 0, 1});
  tex->Apply();
  // Byte 63 is pixel (7, 7), far from the pixel that SetPixel32 marks. Once a raw span has been
  // handed out, Apply cannot limit the upload to pixels changed through the setters.
  raw[63] = 200;  // written long after the span was taken, next to no SetPixel
  tex->SetPixel32(0, 0, {0, 0, 0, 2});
  tex->Apply();
  EXPECT_EQ(DeviceBytes(*tex)[63], 200);
}

TEST(Texture2DUpload, ApplyRectClipsToTheTexture) {
  auto tex = Texture2D::Create(4, 4, TextureFormat::RGBA32);
  tex->SetPixel32(3, 3, {9, 9, 9, 9});
  // A rectangle that sticks out is cut to columns and rows 2 to 3 and still counts as success, as
  // does an empty one below.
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
  // The refused load wrote nothing, so the bytes of the 33-byte load remain. Alpha reads 255
  // because RGB24 stores none.
  EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{2, 2, 2, 255}));
  // Level 0 has 4 * 2 = 8 pixels, so 7 colours are refused, with an error of their own.
  EXPECT_FALSE(tex->SetPixels32(std::vector<Color32>(7)));
  EXPECT_EQ(log.Errors(), 2);
}

TEST(Texture2DReadable, NonReadableRefusesCpuAccessButStillSamples) {
  LogCapture log;
  auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false, "art");
  tex->SetPixel32(0, 0, {7, 7, 7, 7});
  // The second flag gives up the CPU copy once the upload is done, leaving 2 * 2 * 4 = 16 bytes.
  tex->Apply(false, true);
  EXPECT_FALSE(tex->isReadable());
  EXPECT_EQ(tex->memoryBytes(), 16u);  // the device image only
  log.Clear();
  EXPECT_TRUE(tex->GetPixels32().empty());
  EXPECT_TRUE(tex->GetRawTextureData().empty());
  EXPECT_TRUE(tex->EncodeToPNG().empty());
  EXPECT_FALSE(tex->Apply());
  // One error for each of the four refused calls above; the log was cleared first so that nothing
  // earlier counts.
  EXPECT_EQ(log.Errors(), 4);
  EXPECT_TRUE(log.Contains("'art' is not readable"));
  EXPECT_EQ(tex->deviceImage().data[0], 7);
  // Reinitialize restores CPU access, with zeroed pixels in place of the old ones.
  EXPECT_TRUE(tex->Reinitialize(3, 3));
  EXPECT_TRUE(tex->isReadable());
  EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{}));
}

// The live listing's entries of this name, as "WxH".
std::vector<std::string> Listed(const std::string& name) {
  std::vector<std::string> out;
  for (const LiveTextureInfo& t : Texture::LiveTextures())
    if (t.name == name) out.push_back(std::to_string(t.width) + "x" + std::to_string(t.height));
  return out;
}

TEST(Texture2DLife, LiveCounterAndListingFollowDestroyNowAndAtEndOfFrame) {
  // The count covers every live texture in the process, so the test compares against this baseline
  // and not against zero.
  const int before = Texture::LiveCount();
  auto a = Texture2D::Create(2, 3);
  auto b = Texture2D::Create(4, 5);
  a->SetName("life_a");
  b->SetName("life_b");
  {
    auto dropped = Texture2D::Create(2, 2);
    dropped->SetName("life_dropped");
  }
  EXPECT_EQ(Texture::LiveCount(), before + 2);
  EXPECT_EQ(Listed("life_a"), std::vector<std::string>{"2x3"});
  EXPECT_EQ(Listed("life_b"), std::vector<std::string>{"4x5"});
  EXPECT_TRUE(Listed("life_dropped").empty()) << "a texture nobody holds leaves the listing with its last owner";
  // Destruction frees the pixels and ends the listing at once, while the object itself lives as
  // long as a is held.
  a->Destroy();
  EXPECT_FALSE(a->alive());
  EXPECT_TRUE(a->deviceImage().empty());
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  EXPECT_TRUE(Listed("life_a").empty()) << "destroyed, though still referenced";
  b->DestroyAtEndOfFrame();
  EXPECT_TRUE(b->alive());
  // Dropping the last outside reference must not end the texture early. It stays counted and
  // listed until the pending pass runs.
  b.reset();  // the pending pass keeps it
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  EXPECT_EQ(Listed("life_b"), std::vector<std::string>{"4x5"});
  RunPendingTextureDestroys();
  EXPECT_EQ(Texture::LiveCount(), before);
  EXPECT_TRUE(Listed("life_b").empty());
  EXPECT_EQ(static_cast<int>(Texture::LiveTextures().size()), Texture::LiveCount());
}

TEST(Texture2DLife, BadSidesAreClampedWithAnError) {
  LogCapture log;
  auto tex = Texture2D::Create(0, 9000);
  EXPECT_EQ(tex->width(), 1);
  EXPECT_EQ(tex->height(), kMaxTextureSide);
  // One error for each bad side: 0 is raised to 1 and 9000 lowered to the limit. Creation still
  // succeeds.
  EXPECT_EQ(log.Errors(), 2);
}

TEST(Texture2DShared, SamplersReadTheCpuCopyAndEveryFormerRuleStillHolds) {
  auto tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, true);
  tex->SetPixel32(1, 1, {9, 8, 7, 6});  // not yet uploaded: shows once shared
  tex->ShareDeviceImageWithCpuCopy();
  ASSERT_TRUE(tex->sharesDeviceImage());
  EXPECT_EQ(tex->deviceImage().data, tex->GetRawTextureData().data());
  EXPECT_EQ(DeviceBytes(*tex)[(1 + 1 * 4) * 4], 9);
  // The single buffer is counted once: 16 + 4 + 1 pixels of 4 bytes make 84, where separate copies
  // would take twice that.
  EXPECT_EQ(tex->memoryBytes(), pixel::ChainBytes(TextureFormat::RGBA32, 4, 4, 3));
  // Apply still builds the mips (in the one buffer), and an unreadable texture still samples.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel32(x, y, {100, 0, 0, 255});
  // Giving up CPU access normally frees the CPU copy. Here that is the buffer samplers read, so it
  // has to stay, and only the readable state changes.
  ASSERT_TRUE(tex->Apply(true, true));
  const std::size_t mip1 = pixel::LevelOffset(TextureFormat::RGBA32, 4, 4, 1);
  // Level 1 starts 64 bytes in. Four equal texels average to themselves, (400 + 2) / 4 = 100.
  EXPECT_EQ(DeviceBytes(*tex)[mip1], 100);
  EXPECT_FALSE(tex->isReadable());
  EXPECT_FALSE(tex->deviceImage().empty());
  ASSERT_TRUE(tex->Reinitialize(2, 2));
  EXPECT_TRUE(tex->sharesDeviceImage());
  // Sharing survives the new size, and the 2x2 and 1x1 levels are 20 zero bytes.
  EXPECT_EQ(DeviceBytes(*tex), std::vector<std::uint8_t>(pixel::ChainBytes(TextureFormat::RGBA32, 2, 2, 2), 0));
}

TEST(Texture2DShared, AnUnreadableTextureKeepsWhatItsSamplersSaw) {
  auto tex = Texture2D::Create(2, 2, TextureFormat::Alpha8);
  tex->SetPixel32(0, 0, {0, 0, 0, 77});
  tex->Apply(false, true);
  // The CPU copy is already gone at this point, so the shared buffer has to take its contents from
  // the device image.
  tex->ShareDeviceImageWithCpuCopy();
  EXPECT_EQ(DeviceBytes(*tex), (std::vector<std::uint8_t>{77, 0, 0, 0}));
}

}  // namespace
}  // namespace engine

namespace {

// The box filter as written once for every format: the reference the faster paths must match byte for byte.
std::vector<std::uint8_t> ReferenceDownsample(engine::TextureFormat f, const std::vector<std::uint8_t>& src, int sw,
                                              int sh, int dw, int dh) {
  const int bpp = engine::pixel::BytesPerPixel(f);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * bpp);
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      for (int b = 0; b < bpp; ++b) {
        // The clamp matters for a side of 1, where 2 * x + 1 lies outside and the single texel is
        // counted twice. On longer odd sides the last column is left out: 7 columns become 3,
        // which read columns 0 to 5.
        const auto at = [&](int sx, int sy) {
          return static_cast<unsigned>(
              src[(static_cast<std::size_t>(std::min(sy, sh - 1)) * sw + std::min(sx, sw - 1)) * bpp + b]);
        };
        const unsigned p[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
        std::uint8_t v;
        // Two channels share a byte here, so each nibble is averaged by itself and no carry
        // crosses between them.
        if (f == engine::TextureFormat::RGBA4444) {
          const unsigned hi = ((p[0] >> 4) + (p[1] >> 4) + (p[2] >> 4) + (p[3] >> 4) + 2) / 4;
          const unsigned lo = ((p[0] & 15) + (p[1] & 15) + (p[2] & 15) + (p[3] & 15) + 2) / 4;
          v = static_cast<std::uint8_t>(hi << 4 | lo);
        } else {
          v = static_cast<std::uint8_t>((p[0] + p[1] + p[2] + p[3] + 2) / 4);
        }
        out[(static_cast<std::size_t>(y) * dw + x) * bpp + b] = v;
      }
    }
  }
  return out;
}

TEST(PixelDownsample, EveryFormatAndOddSideMatchesThePlainBoxFilter) {
  using engine::TextureFormat;
  const TextureFormat formats[] = {TextureFormat::Alpha8, TextureFormat::RGB24, TextureFormat::ARGB32,
                                   TextureFormat::RGBA32, TextureFormat::RGBA4444};
  // The sides cover the clamped single texel, an exact halving, odd sides, and a height that
  // reaches 1 before the width does.
  const std::pair<int, int> sides[] = {{1, 1}, {2, 2}, {7, 5}, {33, 17}, {64, 3}};
  for (const TextureFormat f : formats) {
    for (const auto& [sw, sh] : sides) {
      const int bpp = engine::pixel::BytesPerPixel(f);
      std::vector<std::uint8_t> src(static_cast<std::size_t>(sw) * sh * bpp);
      for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>((i * 131 + 7) % 251);
      const int dw = engine::pixel::LevelSide(sw, 1), dh = engine::pixel::LevelSide(sh, 1);
      std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * bpp, 0);
      engine::pixel::DownsampleBox(f, src.data(), sw, sh, out.data(), dw, {0, 0, dw, dh});
      EXPECT_EQ(out, ReferenceDownsample(f, src, sw, sh, dw, dh))
          << engine::pixel::FormatName(f) << " " << sw << "x" << sh;
      // A rectangle inside the level writes the same bytes there and nothing elsewhere.
      if (dw >= 3) {
        std::vector<std::uint8_t> part(out.size(), 0);
        // The rectangle is in pixels of the smaller level and leaves out its first and last
        // column, which must keep their zeros. A width of at least 3 leaves a column to write.
        engine::pixel::DownsampleBox(f, src.data(), sw, sh, part.data(), dw, {1, 0, dw - 2, dh});
        for (int y = 0; y < dh; ++y) {
          for (int x = 0; x < dw; ++x) {
            for (int b = 0; b < bpp; ++b) {
              const std::size_t at = (static_cast<std::size_t>(y) * dw + x) * bpp + b;
              ASSERT_EQ(part[at], (x >= 1 && x < dw - 1) ? out[at] : 0) << engine::pixel::FormatName(f);
            }
          }
        }
      }
    }
  }
}

TEST(PixelConvert, RgbaToArgbRotatesEveryPixel) {
  const std::uint8_t rgba[] = {1, 2, 3, 4, 250, 251, 252, 253};
  std::uint8_t argb[8] = {};
  engine::pixel::Convert(engine::TextureFormat::RGBA32, rgba, engine::TextureFormat::ARGB32, argb, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(argb, argb + 8), (std::vector<std::uint8_t>{4, 1, 2, 3, 253, 250, 251, 252}));
  // Runs of four pixels at a time and the pixels after them, at an odd offset: the same as one pixel at a time.
  std::vector<std::uint8_t> src(4 * 39 + 1), fast(src.size()), slow(src.size());
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Three pixels make no full run of four, four make exactly one, and 38 make nine runs with two
  // left over.
  for (const std::size_t count : {std::size_t{3}, std::size_t{4}, std::size_t{38}}) {
    SCOPED_TRACE(count);
    engine::pixel::Convert(engine::TextureFormat::RGBA32, src.data() + 1, engine::TextureFormat::ARGB32,
                           fast.data() + 1, count);
    for (std::size_t i = 0; i < count; ++i)
      engine::pixel::Write(engine::TextureFormat::ARGB32, slow.data() + 1 + 4 * i,
                           engine::pixel::Read(engine::TextureFormat::RGBA32, src.data() + 1 + 4 * i));
    // Whole buffers are compared, including the byte before the first pixel and those after the
    // last, so a write outside the range shows as well.
    EXPECT_EQ(fast, slow);
  }
}

}  // namespace
