/*
 * Checks render targets by the bytes they hold and by which target is active: lazy storage, the
 * pool of temporaries, blits, pixel readback and loss of the active target. Clears and quads go to
 * the active target, which is shared state, and a blit leaves its destination active. The
 * fixture's teardown drops the active target and empties the pool, so a test starts without
 * another's temporaries. Expected colours come from sampling arithmetic worked out beside each
 * check, and are compared through PixelOf or the raw colour bytes.
 */
#include "engine/render/render_target.h"

#include <gtest/gtest.h>

#include "engine/render/graphics.h"
#include "log_capture.h"
#include "render_fixture.h"

namespace engine {
namespace {

using RenderTargets = RenderTest;

// A refused format gives null and one logged error on both the owned and the pooled route, hence
// two errors for the two calls.
TEST_F(RenderTargets, OnlyArgb32TargetsCanBeMade) {
  LogCapture log;
  EXPECT_EQ(RenderTarget::Create(4, 4, 0, TextureFormat::RGBA32), nullptr);
  EXPECT_EQ(RenderTarget::GetTemporary(4, 4, 0, TextureFormat::Alpha8), nullptr);
  EXPECT_EQ(log.Errors(), 2);
  auto rt = RenderTarget::Create(4, 4);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->filterMode(), FilterMode::Bilinear);
  EXPECT_EQ(rt->wrapMode(), WrapMode::Clamp);
}

TEST_F(RenderTargets, ReleaseFreesAndTheNextUseReadsZeros) {
  auto rt = RenderTarget::Create(4, 4);
  // Creating a target allocates nothing yet. The storage appears on first use, here the clear.
  EXPECT_FALSE(rt->IsCreated());
  RenderTarget::setActive(rt);
  GL::Clear(false, true, Color::White());
  EXPECT_EQ(PixelOf(*rt, 3, 3), (Color32{255, 255, 255, 255}));
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  // Reading the pixel goes through the device image, which brings the storage back filled with
  // zeros. That is why IsCreated is false before this line and true after it.
  EXPECT_EQ(PixelOf(*rt, 3, 3), (Color32{}));
  EXPECT_TRUE(rt->IsCreated());
}

TEST_F(RenderTargets, TemporariesAreReusedByDescriptorAndDoubleReleaseIsLogged) {
  LogCapture log;
  auto a = RenderTarget::GetTemporary(8, 8);
  RenderTarget::ReleaseTemporary(a);
  EXPECT_EQ(RenderTarget::GetTemporary(8, 8), a);      // same descriptor: reused
  // The line above took the target out again and nobody released it, so the pool has to make
  // another.
  EXPECT_NE(RenderTarget::GetTemporary(8, 8), a);      // in use: a new one
  EXPECT_NE(RenderTarget::GetTemporary(8, 8, 24), a);  // other depth
  auto point = RenderTarget::GetTemporary(16, 16);
  point->SetFilterMode(FilterMode::Point);
  RenderTarget::ReleaseTemporary(point);
  // The filter was changed while the target was held, so a request for the default bilinear one no
  // longer matches it. The target therefore stays in the pool, and releasing it again below is an
  // error.
  EXPECT_NE(RenderTarget::GetTemporary(16, 16), point);  // other filter
  EXPECT_EQ(log.Errors(), 0);
  RenderTarget::ReleaseTemporary(point);                       // already released
  RenderTarget::ReleaseTemporary(RenderTarget::Create(2, 2));  // not a temporary
  EXPECT_EQ(log.Errors(), 2);
}

TEST_F(RenderTargets, IdleTemporariesAreDestroyedAfterSixtyFrames) {
  auto kept = RenderTarget::GetTemporary(4, 4);
  auto idle = RenderTarget::GetTemporary(4, 4);
  RenderTarget::ReleaseTemporary(idle);
  const int pooled = RenderTarget::TemporaryPoolSize();
  // Age is counted in calls, not in time: 59 calls leave the released target alive and the 60th
  // destroys it. The target still held does not age.
  for (int frame = 0; frame < 59; ++frame) RenderTarget::EndFrameTemporaries();
  EXPECT_TRUE(idle->alive());
  RenderTarget::EndFrameTemporaries();
  EXPECT_FALSE(idle->alive());
  EXPECT_TRUE(kept->alive());
  EXPECT_EQ(RenderTarget::TemporaryPoolSize(), pooled - 1);
}

TEST_F(RenderTargets, BlitScalesWithTheSourceFilterAndLeavesTheDestinationActive) {
  // 2048 -> 512: destination pixel x samples u = (x + .5) / 512, i.e. source x' = 4x + 1.5, halfway between texels
  // 4x + 1 and 4x + 2 on both axes.
  auto src = Texture2D::Create(2048, 2048, TextureFormat::RGBA32);
  auto raw = src->GetRawTextureData();
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x) {
      std::uint8_t* p = &raw[(static_cast<std::size_t>(y) * 2048 + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 3), p[2] = 0, p[3] = 255;
    }
  src->Apply();
  auto dst = RenderTarget::Create(512, 512);
  Graphics::Blit(src, dst);
  EXPECT_EQ(RenderTarget::active(), dst);
  for (auto [x, y] : {std::pair{0, 0}, {17, 300}, {511, 511}, {200, 3}}) {
    // Red depends on x alone and green on y alone, so each is the mean of two texels. For x = 17
    // these are texels 69 and 70: 483 and 490 wrap to 227 and 234, mean 230.5.
    const float r = (static_cast<float>((4 * x + 1) * 7 % 256) + static_cast<float>((4 * x + 2) * 7 % 256)) / 2 / 255;
    const float g = (static_cast<float>((4 * y + 1) * 3 % 256) + static_cast<float>((4 * y + 2) * 3 % 256)) / 2 / 255;
    const Color32 got = PixelOf(*dst, x, y);
    // The two bytes always differ by an odd amount, so the mean ends in .5, and 0.51 accepts
    // rounding either way.
    EXPECT_NEAR(got.r, r * 255, 0.51) << x << "," << y;
    EXPECT_NEAR(got.g, g * 255, 0.51) << x << "," << y;
    EXPECT_EQ(got.a, 255);
  }
  src->SetFilterMode(FilterMode::Point);
  Graphics::Blit(src, dst);
  // Here u * 2048 is exactly 70, the edge between two texels, and the floor takes the upper one:
  // 490 wraps to 234.
  EXPECT_EQ(PixelOf(*dst, 17, 300).r, static_cast<std::uint8_t>((4 * 17 + 2) * 7));  // floor(u * 2048) = 4x + 2
}

// A point-filtered target scaled onto another (the room's half-size view onto the screen) gives every output pixel
// the exact bytes of the texel its centre falls in, whether the scale is whole or not.
TEST_F(RenderTargets, APointBlitOfATargetCopiesTheTexelUnderEachPixelCentre) {
  auto src = RenderTarget::Create(3, 2);
  src->SetFilterMode(FilterMode::Point);
  std::uint8_t* px = src->colorData();
  // Each byte differs from texel to texel, so a copy from the wrong texel shows. The first byte,
  // alpha, stays below 255, so blending with the destination would show too.
  for (int i = 0; i < 6; ++i) {
    px[4 * i] = static_cast<std::uint8_t>(200 + i), px[4 * i + 1] = static_cast<std::uint8_t>(10 * i);
    px[4 * i + 2] = static_cast<std::uint8_t>(7 * i + 1), px[4 * i + 3] = static_cast<std::uint8_t>(255 - i);
  }
  for (auto [w, h] : {std::pair{6, 4}, {7, 5}, {3, 2}, {2, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto dst = RenderTarget::Create(w, h);
    Graphics::Blit(src, dst);
    const std::uint8_t* out = dst->colorData();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // This is floor((x + .5) / w * 3) in whole numbers, free of float error. With w = 7, x = 3
        // gives 21 / 14 = 1, the middle column. With h = 1 the centre lies on the edge between the
        // rows and gives row 1.
        const int sx = (2 * x + 1) * 3 / (2 * w), sy = (2 * y + 1) * 2 / (2 * h);
        for (int k = 0; k < 4; ++k)
          ASSERT_EQ(out[(y * w + x) * 4 + k], px[(sy * 3 + sx) * 4 + k]) << x << "," << y << " byte " << k;
      }
  }
}

TEST_F(RenderTargets, BlitWithAMaterialRunsItsPassOverTheWholeTarget) {
  auto src = Texture2D::Create(2, 2, TextureFormat::RGBA32);
  src->SetPixels32(std::vector<Color32>(4, {200, 100, 50, 255}));
  src->Apply();
  auto mat = Material::Create("Engine/Unlit");
  mat->SetColor("_Color", {0.5f, 1, 1, 1});
  auto dst = RenderTarget::Create(6, 6);
  Graphics::Blit(src, dst, *mat);
  // The blit hands the source to the material as its main texture, and the material keeps it
  // afterwards.
  EXPECT_EQ(mat->mainTexture(), src);
  EXPECT_EQ(RenderTarget::active(), dst);
  // Red is 200 * 0.5 = 100 and the other channels are multiplied by 1. Two opposite corners show
  // that the pass reached the whole target.
  EXPECT_EQ(PixelOf(*dst, 0, 0), (Color32{100, 100, 50, 255}));
  EXPECT_EQ(PixelOf(*dst, 5, 5), (Color32{100, 100, 50, 255}));
}

TEST_F(RenderTargets, ReadPixelsCopiesFromTheBottomLeftAndClips) {
  auto rt = RenderTarget::Create(4, 4);
  RenderTarget::setActive(rt);
  GL::Clear(false, true, Color::Black());
  auto mat = Material::Create("Engine/Unlit");
  mat->SetColor("_Color", {1, 0, 0, 1});
  GL::LoadOrtho();
  mat->SetPass(0);
  GL::Begin(GL::Quads);
  QuadPx(0, 0, 1, 1, 4, 4);  // pixel (0, 0) red
  GL::End();
  for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::ARGB32}) {
    auto tex = Texture2D::Create(4, 4, f);
    ASSERT_TRUE(tex->ReadPixels({0, 0, 4, 4}, 0, 0));
    EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex->GetPixel32(1, 0), (Color32{0, 0, 0, 255}));
    // ReadPixels fills the CPU copy only. The first device byte would be 255 in all three formats
    // had it been uploaded.
    EXPECT_EQ(tex->deviceImage().data[0], 0);  // no Apply
  }
  auto small = Texture2D::Create(3, 3, TextureFormat::RGBA32);
  ASSERT_TRUE(small->ReadPixels({-1, -1, 4, 4}, 1, 1));  // (0, 0) of the target lands at (2, 2)
  EXPECT_EQ(small->GetPixel32(2, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(small->GetPixel32(1, 1), (Color32{}));  // its source (-1, -1) lies outside the target
}

TEST_F(RenderTargets, ADestroyedActiveTargetFallsBackToTheScreen) {
  auto rt = RenderTarget::Create(4, 4);
  RenderTarget::setActive(rt);
  rt->Destroy();
  // Null stands for the screen, so drawing after the loss still has a target to go to.
  EXPECT_EQ(RenderTarget::active(), nullptr);
  EXPECT_EQ(&RenderTarget::Current(), &ScreenTarget::Get());
}

}  // namespace
}  // namespace engine
