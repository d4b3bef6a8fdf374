/*
 * Checks how pixel writes travel from a paint texture's own buffer to the image on the device.
 * Setters change the buffer and mark what was written, ApplyIfNeed carries it over and reports
 * whether it did, and the tests then compare exact bytes. The later tests cover which rows are
 * copied and who destroys the engine texture at the end.
 */
#include <gtest/gtest.h>

#include "paint/model/Color16_BARG4444.h"
#include "paint/model/PaintTexture_Alpha8.h"
#include "paint/model/PaintTexture_Color16.h"
#include "paint/model/PaintTexture_Color32.h"
#include "paint/model/PaintTexture_ColorRGB24.h"

namespace {

using engine::Color32;

// Points into the uploaded image, not into the paint texture's buffer, so a write shows here only
// after ApplyIfNeed. The pointer is borrowed and must not be used after Dispose.
const std::uint8_t* Device(const PaintTexture& t) { return t.GetTexture()->deviceImage().data; }

TEST(Color16BARG4444, FromColor32TruncatesEachChannelToANibble) {
  // Each channel is divided by 17 and the fraction dropped: 128 gives 7, where a shift by four
  // bits would give 8, and 254 gives 14. Blue and red take the high nibbles, alpha and green the
  // low ones.
  const struct {
    Color32 in;
    std::uint8_t b4a4, r4g4;
  } cases[] = {
      {{255, 128, 0, 255}, 0x0F, 0xF7},
      {{254, 16, 255, 0}, 0xF0, 0xE0},
      {{0, 0, 0, 0}, 0x00, 0x00},
      {{17 * 3, 17 * 9, 17 * 12, 17 * 5}, 0xC5, 0x39},
  };
  for (const auto& c : cases) {
    const Color16_BARG4444 v = Color16_BARG4444::FromColor32(c.in);
    EXPECT_EQ(v.b4a4, c.b4a4);
    EXPECT_EQ(v.r4g4, c.r4g4);
  }
}

TEST(PaintTextureKinds, CreateTexturesOfTheirFormatBilinearClampedWithoutMips) {
  PaintTexture_Color32 c32(4, 3, std::vector<Color32>(12), "paint");
  PaintTexture_Color16 c16(4, 3, "mask");
  PaintTexture_Alpha8 a8(4, 3, std::vector<std::uint8_t>(12), "reveal");
  PaintTexture_ColorRGB24 c24(4, 3, "rgb");
  const struct {
    const PaintTexture* t;
    engine::TextureFormat format;
    const char* name;
  } cases[] = {{&c32, engine::TextureFormat::ARGB32, "paint"},
               {&c16, engine::TextureFormat::RGBA4444, "mask"},
               {&a8, engine::TextureFormat::Alpha8, "reveal"},
               {&c24, engine::TextureFormat::RGB24, "rgb"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& tex = c.t->GetTexture();
    EXPECT_EQ(tex->format(), c.format);
    EXPECT_EQ(tex->name(), c.name);
    EXPECT_EQ(tex->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(tex->wrapMode(), engine::WrapMode::Clamp);
    EXPECT_FALSE(tex->hasMipChain());
    EXPECT_EQ(c.t->width(), 4);
    EXPECT_EQ(c.t->height(), 3);
    // A new texture starts dirty, so its first ApplyIfNeed uploads the initial pixels even when
    // nothing was written.
    EXPECT_TRUE(c.t->isDirty());
  }
}

TEST(PaintTextureKinds, WritesReachTheDeviceInTheTexturesByteLayout) {
  PaintTexture_Color32 c32(2, 2, std::vector<Color32>(4), "c32");
  // Pixel (1, 1) of a 2 wide texture is index 3, so its four bytes start at 12. Alpha comes first
  // in this layout, which is why the alpha write to pixel 0 lands in byte 0.
  c32.SetPixel32(1, 1, {10, 20, 30, 40});
  c32.SetPixel32WithChannel_A(0, 99);
  ASSERT_TRUE(c32.ApplyIfNeed());
  EXPECT_EQ(std::vector<std::uint8_t>(Device(c32) + 12, Device(c32) + 16), (std::vector<std::uint8_t>{40, 10, 20, 30}));
  EXPECT_EQ(Device(c32)[0], 99);

  PaintTexture_ColorRGB24 c24(2, 1, "c24");
  c24.SetPixel24(1, 0, 1, 2, 3);
  c24.SetPixel24WithChannel_G(0, 7);
  ASSERT_TRUE(c24.ApplyIfNeed());
  EXPECT_EQ(std::vector<std::uint8_t>(Device(c24), Device(c24) + 6), (std::vector<std::uint8_t>{0, 7, 0, 1, 2, 3}));

  PaintTexture_Alpha8 a8(3, 1, {5, 6, 7}, "a8");
  a8.SetAlpha(2, 0, 200);
  ASSERT_TRUE(a8.ApplyIfNeed());
  EXPECT_EQ(std::vector<std::uint8_t>(Device(a8), Device(a8) + 3), (std::vector<std::uint8_t>{5, 6, 200}));
}

TEST(PaintTextureKinds, Color16ChannelWritesKeepTheOtherNibble) {
  PaintTexture_Color16 t(2, 1, "mask");
  // Pixel 1 owns bytes 2 (blue, alpha) and 3 (red, green). Writing red 3 and then 5 proves that
  // the nibble is replaced, since merging the bits of both would leave 7.
  t.SetPixel16(1, Color16_BARG4444{0xAB, 0xCD});
  t.SetPixel16WithChannel_R(1, 3);
  t.SetPixel16WithChannel_R(1, 5);
  EXPECT_EQ(t.GetRawDataReference()[3], 0x5D);  // G nibble untouched
  t.SetPixel16WithChannel_G(1, 0x1F);           // only the low 4 bits count
  EXPECT_EQ(t.GetRawDataReference()[3], 0x5F);
  t.SetPixel16WithChannel_B(1, 2);
  t.SetPixel16WithChannel_A(1, 9);
  EXPECT_EQ(t.GetRawDataReference()[2], 0x29);
  EXPECT_EQ(t.GetRawDataReference()[0], 0);
  ASSERT_TRUE(t.ApplyIfNeed());
  EXPECT_EQ(t.GetTexture()->deviceImage().data[3], 0x5F);
}

TEST(PaintTextureUpload, UploadsOnceUntilTheNextWrite) {
  PaintTexture_Alpha8 t(4, 4, std::vector<std::uint8_t>(16), "a");
  EXPECT_TRUE(t.ApplyIfNeed());  // created dirty
  EXPECT_FALSE(t.ApplyIfNeed());
  t.SetAlpha(5, 1);
  EXPECT_TRUE(t.ApplyIfNeed());
  EXPECT_FALSE(t.ApplyIfNeed());
}

TEST(PaintTextureUpload, OnlyWrittenRowsAreCopiedUntilSetDirty) {
  PaintTexture_Alpha8 t(4, 4, std::vector<std::uint8_t>(16), "a");
  // This upload clears the dirty state from construction. Without it the next one would copy the
  // whole buffer and the row check would prove nothing.
  t.ApplyIfNeed();
  t.GetRawDataReference()[0] = 50;  // a bulk write, not yet announced
  // Index 3 * 4 + 1 = 13 lies in row 3, so the raw write in row 0 stays behind until SetDirty asks
  // for a full copy.
  t.SetAlpha(1, 3, 60);             // row 3 only
  t.ApplyIfNeed();
  EXPECT_EQ(Device(t)[13], 60);
  EXPECT_EQ(Device(t)[0], 0);
  t.SetDirty();
  EXPECT_TRUE(t.ApplyIfNeed());
  EXPECT_EQ(Device(t)[0], 50);
}

TEST(PaintTextureLife, DisposeDestroysOnlyTexturesItMade) {
  // The live count is shared by the whole process, so the test compares against its starting value
  // instead of a fixed number.
  const int before = engine::Texture::LiveCount();
  auto given = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, "given");
  PaintTexture_Color32 wrapped(given, std::vector<Color32>(4));
  EXPECT_FALSE(wrapped.needDestroyTex());
  EXPECT_EQ(wrapped.width(), 2);
  wrapped.Dispose();
  EXPECT_TRUE(given->alive());
  EXPECT_EQ(wrapped.GetTexture(), nullptr);
  EXPECT_FALSE(wrapped.ApplyIfNeed());

  PaintTexture_Color32 own(2, 2, std::vector<Color32>(4), "own");
  // This extra reference keeps the texture object reachable after Dispose, so that its alive flag
  // can still be read.
  auto texture = own.GetTexture();
  EXPECT_TRUE(own.needDestroyTex());
  own.Dispose();
  EXPECT_FALSE(texture->alive());
  EXPECT_TRUE(own.isDisposed());
  EXPECT_FALSE(own.ApplyIfNeed());
  EXPECT_EQ(engine::Texture::LiveCount(), before + 1);  // only the given one
  { PaintTexture_Color16 forgotten(2, 2, "never disposed"); }
  // Leaving the block ran the destructor, which released the texture without a call to Dispose.
  EXPECT_EQ(engine::Texture::LiveCount(), before + 1);
}

}  // namespace
