/*
 * Turns PNG and JPEG bytes into pixels and back, and checks size, format, row order and failure.
 * The testimg writers and the texture encoders produce the files, DecodeImage or LoadImage reads
 * them, and At fetches pixels for comparison. One rule runs through the tests: a file stores its
 * top row first and a decoded image stores it last, so the file's first row is y = height - 1.
 * Input that cannot be decoded must give an error text and no pixels, and must leave a texture
 * that tried to load it as it was.
 */
#include "engine/render/image_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "image_files.h"
#include "log_capture.h"

namespace engine {
namespace {

using testimg::PngSpec;

// The position is not checked, so x and y must lie inside the image. The pixel stride comes from
// the format, so RGB24 works as well as ARGB32.
Color32 At(const DecodedImage& img, int x, int y) {
  return pixel::Read(
      img.format, img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * pixel::BytesPerPixel(img.format));
}

// For JPEG results, where lossy coding can shift a channel by a few steps; alpha counts too.
bool Near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

// The chunk types of a PNG file, in order.
std::vector<std::string> Chunks(const std::vector<std::uint8_t>& png) {
  std::vector<std::string> names;
  // Starts after the 8-byte signature. A chunk is a 4-byte big-endian length, a 4-byte type, the
  // data and a 4-byte CRC, hence 12 + len: IHDR at 8 with 13 data bytes puts the next chunk at 33.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t len = png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    names.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
    at += 12 + len;
  }
  return names;
}

struct PngCase {
  const char* what;
  PngSpec picture;
  Color32 topLeft, topRight;
};

TEST(ImageDecode, AnyPngBecomesArgb32WithTheTopRowLast) {
  // In the palette case index 0 takes alpha 128 from tRNS, while index 1 has no entry there and
  // stays opaque. The 16-bit sample 0x8000 becomes 128. In the 1-bit case 0x40 is binary 01000000:
  // the first pixel is black, the second white.
  const PngCase cases[] = {
      {"grey", {2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {10, 20, 30, 40}, {}, {}}, {10, 10, 10, 255}, {20, 20, 20, 255}},
      {"grey+alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {50, 60}, {}, {}}, {50, 50, 50, 60}, {50, 50, 50, 60}},
      {"palette+tRNS",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {255, 0, 0, 0, 0, 255}, {128}},
       {255, 0, 0, 128},
       {0, 0, 255, 255}},
      {"16-bit RGB",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}, {}, {}},
       {255, 128, 0, 255},
       {255, 128, 0, 255}},
      {"interlaced RGBA",
       {2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {}},
       {1, 2, 3, 4},
       {5, 6, 7, 8}},
      {"1-bit grey", {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0x40}, {}, {}}, {0, 0, 0, 255}, {255, 255, 255, 255}},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.what);
    DecodeResult r = DecodeImage(testimg::WritePng(c.picture));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image.format, TextureFormat::ARGB32);
    EXPECT_EQ(r.image.width, c.picture.width);
    const int top = c.picture.height - 1;
    EXPECT_EQ(At(r.image, 0, top), c.topLeft);
    EXPECT_EQ(At(r.image, c.picture.width - 1, top), c.topRight);
  }
  // ARGB32: raw byte 0 of every pixel is alpha
  DecodeResult r = DecodeImage(testimg::WritePng(cases[2].picture));
  // Case 2 is the palette picture, whose first pixel has alpha 128.
  EXPECT_EQ(r.image.pixels[0], 128);
}

TEST(ImageDecode, RedTopRowOfAFileIsRowHeightMinusOne) {
  // 2 wide, 3 high; file rows top first: red, green, blue
  PngSpec picture{
      2, 3, PNG_COLOR_TYPE_RGB, 8, false, {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255}, {}, {}};
  DecodeResult png = DecodeImage(testimg::WritePng(picture));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(At(png.image, 0, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(png.image, 1, 0), (Color32{0, 0, 255, 255}));

  std::vector<std::uint8_t> rows(16 * 16 * 3, 0);
  for (int x = 0; x < 16 * 8 * 3; x += 3) rows[x] = 255;  // top half red (whole blocks), the rest black
  DecodeResult jpg = DecodeImage(testimg::WriteJpeg(16, 16, 3, rows));
  ASSERT_TRUE(jpg.ok()) << jpg.error;
  EXPECT_EQ(jpg.image.format, TextureFormat::RGB24);
  // JPEG is lossy, so these are bounds and not exact values.
  EXPECT_GT(At(jpg.image, 8, 15).r, 200);
  EXPECT_LT(At(jpg.image, 8, 0).r, 30);
}

TEST(ImageDecode, JpegGreyAndCmykBecomeRgb24) {
  DecodeResult grey = DecodeImage(testimg::WriteJpeg(8, 8, 1, std::vector<std::uint8_t>(64, 100)));
  ASSERT_TRUE(grey.ok()) << grey.error;
  EXPECT_TRUE(Near(At(grey.image, 3, 3), {100, 100, 100, 255}, 2));
  // Adobe (inverted) CMYK: stored 0 = full ink, so (0, 255, 255, 255) is cyan
  std::vector<std::uint8_t> cmyk;
  for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {0, 255, 255, 255});
  DecodeResult cyan = DecodeImage(testimg::WriteJpeg(8, 8, 4, cmyk));
  ASSERT_TRUE(cyan.ok()) << cyan.error;
  EXPECT_EQ(cyan.image.format, TextureFormat::RGB24);
  EXPECT_TRUE(Near(At(cyan.image, 4, 4), {0, 255, 255, 255}, 3));
}

TEST(ImageDecode, BrokenFilesFailWithAReason) {
  PngSpec picture{4, 4, PNG_COLOR_TYPE_RGB, 8, false, std::vector<std::uint8_t>(48, 77), {}, {}};
  const std::vector<std::uint8_t> png = testimg::WritePng(picture);
  const std::vector<std::uint8_t> jpg = testimg::WriteJpeg(32, 32, 3, std::vector<std::uint8_t>(32 * 32 * 3, 9));
  std::vector<std::uint8_t> bad_crc = png;
  // IEND takes the last 12 bytes and the CRC of IDAT the 4 before them, so this byte is compressed
  // data and no longer matches the CRC.
  bad_crc[bad_crc.size() - 20] ^= 0x55;  // inside IDAT
  PngSpec wide{
      kMaxImageSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<std::uint8_t>(kMaxImageSide + 1), {}, {}};
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"png signature only", {png.begin(), png.begin() + 8}},
      {"truncated png", {png.begin(), png.begin() + static_cast<long>(png.size()) - 30}},
      {"png with a damaged chunk", bad_crc},
      {"png 8193 wide", testimg::WritePng(wide)},
      {"jpeg marker only", {0xFF, 0xD8, 0xFF}},
      {"truncated jpeg", {jpg.begin(), jpg.begin() + static_cast<long>(jpg.size()) / 2}},
      {"jpeg 8193 wide", testimg::WriteJpeg(kMaxImageSide + 1, 1, 1, std::vector<std::uint8_t>(kMaxImageSide + 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DecodeResult r = DecodeImage(c.bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.image.pixels.empty());

    // A fresh capture for each case, so the one error counted belongs to this load.
    LogCapture log;
    // A 3 by 5 RGBA32 texture matches none of the inputs, so a load that changed it before failing
    // would show.
    auto tex = Texture2D::Create(3, 5, TextureFormat::RGBA32, false, "keep");
    tex->SetPixel32(1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(tex->LoadImage(c.bytes));
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("'keep'"));
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 5);
    EXPECT_EQ(tex->format(), TextureFormat::RGBA32);
    EXPECT_EQ(tex->GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
  }
}

TEST(ImageDecode, TheDeclaredSizeIsReadFromTheHeaderAlone) {
  PngSpec picture{5, 3, PNG_COLOR_TYPE_RGB, 8, false, std::vector<std::uint8_t>(45, 77), {}, {}};
  const std::vector<std::uint8_t> png = testimg::WritePng(picture);
  const std::vector<std::uint8_t> jpg = testimg::WriteJpeg(12, 7, 3, std::vector<std::uint8_t>(12 * 7 * 3, 9));
  PngSpec wide{
      kMaxImageSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<std::uint8_t>(kMaxImageSide + 1), {}, {}};
  // The PNG size stands in IHDR, which ends at byte 8 + 25 = 33, so the file cut off there still
  // gives an answer. The picture one pixel over the limit yields no size, though its header is
  // whole.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int width, height;  // 0: no size
  } cases[] = {
      {"png", png, 5, 3},
      {"png header only, the pixels cut off", {png.begin(), png.begin() + 33}, 5, 3},
      {"jpeg", jpg, 12, 7},
      {"png signature only", {png.begin(), png.begin() + 8}, 0, 0},
      {"png 8193 wide", testimg::WritePng(wide), 0, 0},
      {"jpeg marker only", {0xFF, 0xD8, 0xFF}, 0, 0},
      {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 0},
      {"empty", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ImageSizeResult r = ReadImageSize(c.bytes);
    EXPECT_EQ(r.ok(), c.width > 0) << r.error;
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
  }
}

TEST(ImageEncode, PngRoundTripKeepsPixelsAndRowOrderForEveryFormat) {
  for (TextureFormat f : {TextureFormat::ARGB32, TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::Alpha8,
                          TextureFormat::RGBA4444}) {
    SCOPED_TRACE(std::string(pixel::FormatName(f)));
    auto src = Texture2D::Create(5, 4, f);
    std::uint32_t seed = 3;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        // Unsigned arithmetic wraps by definition, so the pixels are the same on every run.
        seed = seed * 1664525u + 1013904223u;
        src->SetPixel32(x, y,
                        {static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 16),
                         static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 4)});
      }
    src->SetPixel32(0, 3, {255, 0, 255, 255});  // the top-left pixel, marked
    const std::vector<std::uint8_t> png = src->EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Just these three chunks are written, and the next line expects a second encode to give the
    // same bytes.
    EXPECT_EQ(Chunks(png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(png, src->EncodeToPNG());

    // the marked pixel is the first pixel of the file
    DecodeResult direct = DecodePng(png);
    ASSERT_TRUE(direct.ok());
    // Compared with what the texture returns, not with the values set, since a format such as
    // RGBA4444 keeps less than was written.
    EXPECT_EQ(At(direct.image, 0, 3), src->GetPixel32(0, 3));

    // Starts with another size and format, which LoadImage replaces; the name stays.
    auto back = Texture2D::Create(2, 2, TextureFormat::RGBA32, false, "back");
    ASSERT_TRUE(back->LoadImage(png));
    EXPECT_EQ(back->format(), TextureFormat::ARGB32);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 4);
    EXPECT_EQ(back->name(), "back");
    EXPECT_EQ(back->GetPixels32(), src->GetPixels32());
  }
}

TEST(ImageEncode, LoadImageKeepsSettingsRebuildsMipsAndCanDropTheCpuCopy) {
  auto src = Texture2D::Create(8, 4, TextureFormat::RGB24);
  // Only the top row is coloured, so the mip average below mixes it with an empty row.
  for (int x = 0; x < 8; ++x) src->SetPixel32(x, 3, {200, 100, 50, 255});
  auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, true, "art");
  tex->SetFilterMode(FilterMode::Point);
  tex->SetWrapMode(WrapMode::Repeat);
  // The second argument drops the CPU copy: the texture is no longer readable, yet deviceImage()
  // still has the pixels. The mip chain is rebuilt for the new size.
  ASSERT_TRUE(tex->LoadImage(src->EncodeToPNG(), true));
  EXPECT_EQ(tex->filterMode(), FilterMode::Point);
  EXPECT_EQ(tex->wrapMode(), WrapMode::Repeat);
  EXPECT_EQ(tex->mipmapCount(), 4);  // 8x4 4x2 2x1 1x1
  EXPECT_FALSE(tex->isReadable());
  const TextureImage img = tex->deviceImage();
  EXPECT_EQ(img.width, 8);
  EXPECT_EQ(img.data[(0 + 3 * 8) * 4 + 1], 200);  // ARGB: R is byte 1
  const std::uint8_t* level1 = img.data + pixel::LevelOffset(img.format, 8, 4, 1);
  // Level 1 is 4 by 2. Its pixel (0, 1) averages columns 0 and 1 of rows 2 and 3: 402 / 4 gives
  // 100, where the added 2 makes the integer division round to nearest.
  EXPECT_EQ(level1[(0 + 1 * 4) * 4 + 1], (200 + 200 + 0 + 0 + 2) / 4);
}

TEST(ImageEncode, JpegUsesTheQualitySettingAndKeepsRowOrder) {
  auto tex = Texture2D::Create(16, 16, TextureFormat::RGBA32);
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tex->SetPixel32(x, y, {255, 0, 0, 255});
  const std::vector<std::uint8_t> q75 = tex->EncodeToJPG(75);
  // The default quality is 75; a call without an argument follows the setting.
  EXPECT_EQ(tex->EncodeToJPG(), q75);
  RenderSettings::Get().jpegQuality = 30;
  EXPECT_EQ(tex->EncodeToJPG(), tex->EncodeToJPG(30));
  EXPECT_NE(tex->EncodeToJPG(), q75);
  // The settings are shared, so the change must not outlast this test.
  RenderSettings::Reset();
  DecodeResult r = DecodeJpeg(q75);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_GT(At(r.image, 3, 15).r, 200);
  EXPECT_LT(At(r.image, 3, 0).r, 40);
}

}  // namespace
}  // namespace engine
