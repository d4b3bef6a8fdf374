/*
 * Checks the helpers that scale, copy and draw textures through render targets, by comparing
 * single pixels with values worked out by hand. The fixture makes a small target active before
 * each test and expects the same one to be active afterwards, so each helper has to put back the
 * target it found. Static render state is cleared at the end so that tests do not affect one
 * another.
 */
#include "content/catalogue/TextureHelper.h"

#include <gtest/gtest.h>

#include "engine/render/builtin_programs.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/rasterizer.h"

namespace {

using engine::Color32;
using engine::RenderTarget;
using engine::Texture2D;
using engine::TextureFormat;

// Holds the target that must survive each test as the active one, plus helpers to make a plain
// texture and to read a drawn pixel.
class TextureHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The helpers draw with built-in shaders, so these have to be registered before the first
    // blit.
    engine::RegisterBuiltinShaderPrograms();
    previous_ = RenderTarget::Create(4, 4, 0, TextureFormat::ARGB32, "previous");
    RenderTarget::setActive(previous_);
  }
  void TearDown() override {
    // every operation restores the target that was active before it
    EXPECT_EQ(RenderTarget::active(), previous_);
    // The active target is static state and is cleared before previous_ goes away; the pool of
    // temporary targets and the GL state are emptied for the next test.
    RenderTarget::setActive(nullptr);
    RenderTarget::ClearTemporaryPool();
    engine::GL::Reset();
  }

  static engine::Texture2DPtr Solid(int w, int h, Color32 c) {
    auto tex = Texture2D::Create(w, h, TextureFormat::RGBA32);
    tex->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(w) * h, c));
    tex->Apply();
    return tex;
  }
  // Reads the target's own pixels, with no copy through a texture. At four bytes a pixel, (2, 4)
  // in a target 8 wide starts at (4 * 8 + 2) * 4 = 136.
  static Color32 At(RenderTarget& rt, int x, int y) {
    const engine::TextureImage img = rt.deviceImage();
    return engine::pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(y) * img.width + x) * 4);
  }

  engine::RenderTargetPtr previous_;
};

TEST_F(TextureHelperTest, CreateFromScalesA2048TextureTo512) {
  auto src = Texture2D::Create(2048, 2048, TextureFormat::RGBA32);
  auto raw = src->GetRawTextureData();
  for (int y = 0; y < 2048; ++y)  // left half red, right half blue; top quarter transparent
    for (int x = 0; x < 2048; ++x) {
      std::uint8_t* p = &raw[(static_cast<std::size_t>(y) * 2048 + x) * 4];
      // Scaled by four, the colour edge at x 1024 lands at 256 and the alpha edge at y 1536 lands
      // at 384. The pixels checked below, at 10 and 500, are far enough from both that filtering
      // cannot mix the halves.
      p[0] = x < 1024 ? 255 : 0, p[1] = 0, p[2] = x < 1024 ? 0 : 255, p[3] = y >= 1536 ? 0 : 255;
    }
  src->Apply();
  auto small = TextureHelper::CreateFrom(src, 512, 512, false);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width(), 512);
  EXPECT_EQ(small->format(), TextureFormat::ARGB32);
  EXPECT_FALSE(small->hasMipChain());
  EXPECT_EQ(small->GetPixel32(10, 10), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(small->GetPixel32(500, 10), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(small->GetPixel32(10, 500).a, 0);
  // ARGB32 stores alpha first, so offset 1 within a pixel is red. This reads the device image, not
  // the readable copy that GetPixel32 uses.
  EXPECT_EQ(small->deviceImage().data[(10 + 10 * 512) * 4 + 1], 255);  // uploaded

  auto dropped = TextureHelper::CreateFrom(src, 64, 64, true);
  EXPECT_FALSE(dropped->isReadable());
  EXPECT_EQ(TextureHelper::CreateFrom(nullptr, 8, 8, false), nullptr);
}

TEST_F(TextureHelperTest, GPUCopyIntoAnExistingTextureOfAnotherFormat) {
  auto src = Solid(8, 8, {10, 20, 30, 255});
  // The destination keeps its own size and format. RGB24 has no alpha, so a pixel reads back with
  // 255.
  auto dest = Texture2D::Create(3, 2, TextureFormat::RGB24);
  TextureHelper::GPUCopy(src, dest, false);
  EXPECT_EQ(dest->GetPixel32(2, 1), (Color32{10, 20, 30, 255}));
  TextureHelper::GPUCopy(nullptr, dest, false);  // nothing
  TextureHelper::GPUCopy(src, nullptr, false);
}

TEST_F(TextureHelperTest, RenderToTexture2DDrawsTheMaterialWithoutASource) {
  auto mat = engine::Material::Create("Engine/Unlit");
  mat->SetColor("_Color", {0, 1, 0, 1});
  auto tex = TextureHelper::RenderToTexture2D(mat.get(), 5, 3);
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->isReadable());
  EXPECT_EQ(tex->GetPixel32(4, 2), (Color32{0, 255, 0, 255}));
  // The last two numbers set the size of the result; the 100 by 100 before them does not.
  auto sized = TextureHelper::RenderToTexture2D_UseSizeMip(mat.get(), 100, 100, 2, 7);
  EXPECT_EQ(sized->width(), 2);
  EXPECT_EQ(sized->height(), 7);
  EXPECT_EQ(TextureHelper::RenderToTexture2D(nullptr, 4, 4), nullptr);
}

TEST_F(TextureHelperTest, CreateFromRTReadsATargetOfTheExpectedSizeDirectly) {
  auto rt = RenderTarget::Create(6, 4);
  engine::Graphics::Blit(Solid(2, 2, {1, 2, 3, 255}), rt);
  // The blit above is called directly, not through the helper, so the active target is put back by
  // hand before the helper is tested.
  RenderTarget::setActive(previous_);
  const int live = engine::Texture::LiveCount();
  // Ids are handed out in sequence. If the next texture gets probe + 1, CreateFromRT made no other
  // object on the way, which holds only when the sizes already match.
  const std::uint64_t probe = Texture2D::Create(1, 1)->InstanceId();
  auto direct = TextureHelper::CreateFromRT(rt, 6, 4);
  EXPECT_EQ(direct->InstanceId(), probe + 1);  // nothing else was made on the way
  EXPECT_EQ(direct->GetPixel32(5, 3), (Color32{1, 2, 3, 255}));

  auto scaled = TextureHelper::CreateFromRT(rt, 3, 2);
  EXPECT_EQ(scaled->width(), 3);
  EXPECT_EQ(scaled->GetPixel32(2, 1), (Color32{1, 2, 3, 255}));
  // The two extra objects are direct and scaled. Scaling needs a target in between, and one left
  // alive would make it three.
  EXPECT_EQ(engine::Texture::LiveCount(), live + 2);  // the in-between target is destroyed

  auto into = Texture2D::Create(6, 4, TextureFormat::RGBA32);
  TextureHelper::LoadFromRT(into, rt);
  EXPECT_EQ(into->GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
}

TEST_F(TextureHelperTest, RenderPatternDrawsThePictureThenThePatternInItsRectangle) {
  auto target = RenderTarget::Create(8, 8);
  auto picture = Solid(4, 4, {200, 0, 0, 255});
  auto pattern = Texture2D::Create(2, 1, TextureFormat::RGBA32);
  pattern->SetPixel32(0, 0, {0, 0, 255, 255});  // opaque half, transparent half
  pattern->SetPixel32(1, 0, {0, 255, 0, 0});
  // Point filtering keeps the two texels apart. Stretched over the rectangle at (2, 2), 4 wide and
  // 2 high, the blue one covers x 2 to 3 and the transparent one x 4 to 5, on rows 2 and 3.
  pattern->SetFilterMode(engine::FilterMode::Point);
  pattern->Apply();
  TextureHelper::RenderPattern(target, picture, pattern, {2, 2, 4, 2});
  EXPECT_EQ(At(*target, 0, 0), (Color32{200, 0, 0, 255}));
  EXPECT_EQ(At(*target, 2, 2), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(*target, 5, 3), (Color32{200, 0, 0, 255}));  // the picture shows through
  EXPECT_EQ(At(*target, 2, 4), (Color32{200, 0, 0, 255}));
  // The material is shared between calls, so its texture is taken off after drawing and is not
  // kept alive by it.
  EXPECT_EQ(TextureHelper::MaterialSet::renderPatternMat()->mainTexture(), nullptr);

  auto untouched = RenderTarget::Create(8, 8);
  TextureHelper::RenderPattern(untouched, picture, pattern, {2, 2, 4, 2});
  // A rectangle wholly outside the 8 by 8 target must not wrap or be clamped onto an edge, so the
  // pixels outside the first rectangle are compared with the picture.
  TextureHelper::RenderPattern(untouched, picture, pattern, {20, 30, 4, 4});  // outside: nothing more
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool in_pattern = x >= 2 && x < 6 && y >= 2 && y < 4;
      if (!in_pattern) {
        EXPECT_EQ(At(*untouched, x, y), (Color32{200, 0, 0, 255})) << x << "," << y;
      }
    }
}

// A null on either side makes the call do nothing. The valid blit comes last, and its pixel shows
// that the earlier calls left things usable.
TEST_F(TextureHelperTest, SafeBlitNeedsBoth) {
  auto dest = RenderTarget::Create(2, 2);
  TextureHelper::SafeBlit(nullptr, dest);
  TextureHelper::SafeBlit(Solid(1, 1, {9, 9, 9, 255}), nullptr);
  TextureHelper::SafeBlit(Solid(1, 1, {9, 9, 9, 255}), dest);
  EXPECT_EQ(At(*dest, 1, 1), (Color32{9, 9, 9, 255}));
}

}  // namespace
