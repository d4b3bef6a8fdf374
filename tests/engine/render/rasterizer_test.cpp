/*
 * Draws small quads and triangles through the immediate-mode GL calls into off-screen targets and
 * checks the pixels read back, either against values worked out by hand or byte for byte against a
 * second way of drawing the same picture. Each draw needs an active target, loaded matrices and a
 * SetPass before GL::Begin; the draw may only be recorded at GL::End and run later. For the byte
 * comparisons, a repeatable frame is drawn with the built-in sprite program and with a plain
 * per-pixel program. The active target, GL matrices, shader registry, worker count and row lane
 * limit are shared between tests, so a changed limit or count is set back.
 */
#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/material_view.h"
#include "engine/render/tex_color_rows.h"
#include "log_capture.h"
#include "render_fixture.h"

namespace engine {
namespace {

using RasterizerCoverage = RenderTest;

// A pixel belongs to the quad when its centre, at x + 0.5 and y + 0.5, lies inside. With edges at
// 2.5 and 5.5, the centres 2.5, 3.5 and 4.5 are in and 5.5 is out, so columns 2 to 4 are drawn.
// This half-open rule lets neighbouring quads share an edge without a gap or a pixel drawn twice.
TEST_F(RasterizerCoverage, QuadDrawsExactlyThePixelCentresInsideLeftAndBottomInclusive) {
  const struct {
    float x0, y0, x1, y1;
    int px0, py0, px1, py1;  // expected covered pixels [px0, px1) x [py0, py1)
  } cases[] = {
      {2, 3, 6, 7, 2, 3, 6, 7},              // whole pixels
      {2.5f, 3.5f, 5.5f, 6.5f, 2, 3, 5, 6},  // edges on centres: left/bottom in, right/top out
      {2.6f, 3.4f, 5.4f, 6.6f, 3, 3, 5, 7},
      {-4, -4, 3, 2, 0, 0, 3, 2},   // clipped at the target's edge
      {4, 4, 4.4f, 9, 0, 0, 0, 0},  // thinner than a centre: nothing
  };
  auto rt = RenderTarget::Create(10, 10);
  auto mat = Material::Create("Engine/Unlit");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " - " + std::to_string(c.x1) + "," +
                 std::to_string(c.y1));
    RenderTarget::setActive(rt);
    // Starting from alpha 0 makes alpha a coverage mask: the unlit colour is opaque, so a pixel
    // reads 255 where the quad was drawn and 0 elsewhere.
    GL::Clear(false, true, Color::Clear());
    GL::PushMatrix();
    GL::LoadOrtho();
    mat->SetPass(0);
    GL::Begin(GL::Quads);
    QuadPx(c.x0, c.y0, c.x1, c.y1, 10, 10);
    GL::End();
    GL::PopMatrix();
    // The whole target is checked, not just the expected rectangle, so a stray pixel outside the
    // quad fails as well as a missing one inside.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
        EXPECT_EQ(PixelOf(*rt, x, y).a, inside ? 255 : 0) << x << "," << y;
      }
  }
}

// Either diagonal of a 16 by 16 quad runs exactly through pixel centres, so both triangles could
// claim those pixels. White at alpha 0.5 over black gives 127.5, stored as 128; a second blend
// would leave about 191 along the diagonal.
TEST_F(RasterizerCoverage, TheSharedDiagonalOfAQuadIsBlendedOnce) {
  auto rt = RenderTarget::Create(16, 16);
  auto mat = Material::Create("Engine/Sprite");
  RenderTarget::setActive(rt);
  GL::Clear(false, true, Color{0, 0, 0, 1});
  GL::LoadOrtho();
  mat->SetPass(0);
  GL::Begin(GL::Quads);
  GL::Color({1, 1, 1, 0.5f});
  QuadPx(0, 0, 16, 16, 16, 16);
  GL::End();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(PixelOf(*rt, x, y), (Color32{128, 128, 128, 255})) << x << "," << y;
}

// The colour changes inside one Begin/End with no second SetPass. The first quad has to keep the
// red it was issued with, even if it is rasterised after the change, while the second picks up
// blue.
TEST_F(RasterizerCoverage, AValueSetBetweenQuadsAppliesToTheNextQuad) {
  auto rt = RenderTarget::Create(8, 4);
  auto mat = Material::Create("Engine/Unlit");
  RenderTarget::setActive(rt);
  GL::LoadOrtho();
  mat->SetColor("_Color", {1, 0, 0, 1});
  mat->SetPass(0);
  GL::Begin(GL::Quads);
  QuadPx(0, 0, 4, 4, 8, 4);
  mat->SetColor("_Color", {0, 0, 1, 1});
  QuadPx(4, 0, 8, 4, 8, 4);
  GL::End();
  EXPECT_EQ(PixelOf(*rt, 1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelOf(*rt, 6, 1), (Color32{0, 0, 255, 255}));
}

TEST_F(RasterizerCoverage, AWriteToASharedTextureWaitsForTheDrawsRecordedBeforeIt) {
  auto rt = RenderTarget::Create(4, 4);
  auto tex = Texture2D::Create(1, 1, TextureFormat::RGBA32, false, "shared");
  // From here the texture's CPU pixels are also what a draw samples, so an edit could reach a draw
  // that is recorded but has not yet run.
  tex->ShareDeviceImageWithCpuCopy();
  auto mat = Material::Create("Engine/Unlit");
  mat->SetTexture("_MainTex", tex);
  RenderTarget::setActive(rt);
  GL::LoadOrtho();
  // Each way of writing the CPU copy runs the recorded draw first, so it samples the red it was recorded with.
  const std::function<void()> writes[] = {
      [&] {
        // The four writes are a single pixel, a whole array, the raw pointer and a raw load. For
        // the raw pointer, the pending draw must run when the pointer is handed out, because the
        // store through it is an ordinary memory write that nothing can intercept.
        tex->SetPixel32(0, 0, {0, 0, 255, 255});
      },
      [&] {
        (void)tex->SetPixels32(std::vector<Color32>{{0, 0, 255, 255}});
      },
      [&] { tex->GetRawTextureData()[0] = 0; },
      [&] {
        (void)tex->LoadRawTextureData(std::vector<std::uint8_t>{0, 0, 255, 255});
      },
  };
  for (const auto& write : writes) {
    // Puts the texel back to red, since the previous write left it another colour.
    tex->SetPixel32(0, 0, {255, 0, 0, 255});
    mat->SetPass(0);
    GL::Begin(GL::Quads);
    QuadPx(0, 0, 4, 4, 4, 4);
    GL::End();
    // The draw must still be waiting at this point. Had it already run at GL::End, the red pixel
    // below would prove nothing about the write.
    ASSERT_TRUE(Rasterizer::HasPending());
    write();
    EXPECT_EQ(PixelOf(*rt, 1, 1), (Color32{255, 0, 0, 255}));
  }
}

// The generic per-pixel form of the sprite program, without its row fast path.
Color SpriteGeneric(const FragmentIn& in, const DrawUniforms& u) {
  // tex[0] and vec[0] are the slots filled by the bind function in RegisterGenericSprite. Keep the
  // order of the products: float multiplication rounds after each step, and the results are
  // compared to the byte.
  return u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy) * in.color * u.vec[0];
}

// A frame of overlapping, scaled, rotated, translucent quads over a gradient texture.
void DrawBusyFrame(RenderTarget& rt, Material& mat) {
  GL::Clear(true, true, Color{0.1f, 0.2f, 0.3f, 1});
  GL::PushMatrix();
  GL::LoadOrtho();
  mat.SetPass(0);
  // The fixed seed makes every call draw the same frame, which the byte comparisons depend on. The
  // unsigned arithmetic wraps at 32 bits, and the top 24 bits divided by 2^24 give a float in [0,
  // 1) without rounding; the first value is 4032085 / 16777216, about 0.24. Adding or removing a
  // rnd() call changes every value after it.
  std::uint32_t seed = 11;
  auto rnd = [&] { return static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f; };
  GL::Begin(GL::Quads);
  for (int i = 0; i < 40; ++i) {
    const float cx = rnd(), cy = rnd(), w = 0.05f + rnd() * 0.5f, h = 0.05f + rnd() * 0.5f, a = rnd() * 6.28f;
    const float c = std::cos(a), s = std::sin(a);
    const float corners[4][2] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    // Coordinates run to 1.5, past the texture's edge, so the wrap mode takes part in the
    // comparison.
    const float uv[4][2] = {{0, 0}, {0, 1.5f}, {1.5f, 1.5f}, {1.5f, 0}};
    GL::Color({rnd(), rnd(), rnd(), 0.3f + 0.7f * rnd()});
    for (int k = 0; k < 4; ++k) {
      GL::TexCoord2(uv[k][0], uv[k][1]);
      // Every third quad is rotated and the others stay axis-aligned, so one frame mixes slanted
      // edges with upright ones. Centres lie in [0, 1) and half sizes reach 0.55, so some quads
      // can also hang over the target's edge.
      const float x = i % 3 == 0 ? corners[k][0] * c - corners[k][1] * s : corners[k][0];
      const float y = i % 3 == 0 ? corners[k][0] * s + corners[k][1] * c : corners[k][1];
      GL::Vertex3(cx + x, cy + y, 0);
    }
  }
  GL::End();
  GL::PopMatrix();
  (void)rt;
}

// Each channel varies differently, so a swapped channel or shifted texel shows. The products stay
// within a byte (63 * 4 = 252, 47 * 5 = 235), x * y is masked, and alpha runs from 128 to 191 so
// that blending matters.
Texture2DPtr GradientTexture() {
  auto tex = Texture2D::Create(64, 48, TextureFormat::RGBA32, false, "gradient");
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      tex->SetPixel32(x, y,
                      {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                       static_cast<std::uint8_t>((x * y) & 255), static_cast<std::uint8_t>(128 + x)});
  tex->SetWrapMode(WrapMode::Repeat);
  tex->Apply();
  return tex;
}

// "Test/SpriteGeneric": the sprite program's blending through the per-pixel form only, the reference for its rows.
void RegisterGenericSprite() {
  // The registry outlives a single test and more than one test calls this, so later calls return
  // early.
  if (ShaderRegistry::Contains("Test/SpriteGeneric")) return;
  ShaderProgramDesc d;
  d.renderQueue = 3000;
  d.passes.push_back({BlendMode::AlphaOver, nullptr, SpriteGeneric, nullptr});
  d.bind = [](const MaterialView& view, DrawUniforms& u) {
    u.tex[0] = view.Texture(Shader::PropertyToID("_MainTex"));
    u.vec[0] = view.Vector(Shader::PropertyToID("_Color"), Color::White());
  };
  ShaderRegistry::Register("Test/SpriteGeneric", d);
}

// Copies the pixels out, because the targets are local to a loop pass and the bytes are compared
// after they are gone. The size assumes 4 bytes a pixel.
std::vector<std::uint8_t> Bytes(RenderTarget& rt) {
  const TextureImage img = rt.deviceImage();
  return {img.data, img.data + static_cast<std::size_t>(img.width) * img.height * 4};
}

TEST_F(RasterizerCoverage, TheRowFastPathGivesExactlyTheGenericResult) {
  RegisterGenericSprite();
  auto tex = GradientTexture();
  std::vector<std::uint8_t> results[2];
  const char* programs[2] = {"Engine/Sprite", "Test/SpriteGeneric"};
  for (int i = 0; i < 2; ++i) {
    auto rt = RenderTarget::Create(97, 61);
    auto mat = Material::Create(programs[i]);
    mat->SetMainTexture(tex);
    mat->SetColor("_Color", {0.9f, 1, 0.8f, 1});
    RenderTarget::setActive(rt);
    DrawBusyFrame(*rt, *mat);
    results[i] = Bytes(*rt);
  }
  EXPECT_EQ(results[0], results[1]);
}

// Axis-aligned sprites from 0.4x to 3x the texture's size (up to about two texel columns a pixel and beyond), with
// texels of alpha 0, drawn by the sprite program with its widest rows, with 8-lane rows, with the SSE2 rows only, and
// by the per-pixel form: all must agree to the byte, for both 4-byte texture formats and Alpha8 glyphs (down to rows
// of one pixel), white and other tints.
TEST_F(RasterizerCoverage, TheWideRowsGiveExactlyTheBaselineAndGenericResult) {
  RegisterGenericSprite();
  const struct {
    TextureFormat format;
    WrapMode wrap;
    Color tint;
  } cases[] = {
      {TextureFormat::RGBA32, WrapMode::Clamp, Color::White()},
      {TextureFormat::RGBA32, WrapMode::Repeat, Color{0.9f, 1, 0.8f, 0.7f}},
      {TextureFormat::ARGB32, WrapMode::Clamp, Color{1, 0.5f, 1, 1}},
      {TextureFormat::Alpha8, WrapMode::Clamp, Color{0.2f, 0.3f, 0.9f, 1}},  // glyphs
      {TextureFormat::Alpha8, WrapMode::Repeat, Color::White()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    auto tex = Texture2D::Create(40, 30, c.format, false, "rows");
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        // Blocks of 5 by 5 texels, so a row crosses between clear and visible texels several
        // times, also partway through a group of lanes.
        const bool clear = (x / 5 + y / 5) % 3 == 0;  // blocks of alpha 0
        tex->SetPixel32(x, y,
                        {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(255 - y * 8),
                         static_cast<std::uint8_t>((x * y) & 255), static_cast<std::uint8_t>(clear ? 0 : 90 + x * 4)});
      }
    tex->SetWrapMode(c.wrap);
    tex->Apply();
    // 0 lifts the limit, 8 and 4 cap the lanes handled at once.
    const int laneLimits[] = {0, 8, 4, 0};  // the last run is the per-pixel program
    std::vector<std::uint8_t> results[4];
    for (int run = 0; run < 4; ++run) {
      rows::LimitRowLanes(laneLimits[run]);
      auto rt = RenderTarget::Create(211, 93);
      auto mat = Material::Create(run == 3 ? "Test/SpriteGeneric" : "Engine/Sprite");
      mat->SetMainTexture(tex);
      mat->SetColor("_Color", c.tint);
      RenderTarget::setActive(rt);
      GL::Clear(false, true, Color{0.1f, 0.2f, 0.3f, 0.6f});
      GL::PushMatrix();
      GL::LoadOrtho();
      mat->SetPass(0);
      GL::Begin(GL::Quads);
      const float widths[] = {16, 37, 61, 80, 97, 120, 150, 203};
      float y = 0;
      bool white = false;  // every other quad is untinted (the products by 1 are left out there)
      for (float w : widths) {
        GL::Color(white ? Color::White() : Color{1, 0.8f, 0.9f, 0.85f});
        white = !white;
        // The w / 17 shift starts each quad at a different fraction of a pixel. The widest begins
        // near 15.2 and ends near 218.2, past the 211-pixel target, so clipping on the right is
        // covered too.
        QuadPx(3.3f + w / 17, y, 3.3f + w / 17 + w, y + 11.5f, 211, 93);
        y += 11;
      }
      for (int k = 0; k < 12; ++k) {  // glyph-sized quads, 1..23 pixels wide, over the others
        GL::Color(k % 2 ? Color::White() : Color{0.5f, 0.8f, 1, 0.9f});
        // At k = 0 the quad spans 180 to 181.4 and holds only the centre 180.5, a row of one
        // pixel; each step widens it by 2.2 pixels.
        QuadPx(180 - 2.1f * k, 2.0f + 7.3f * k, 181.4f + 0.1f * k, 9.5f + 7.3f * k, 211, 93);
      }
      GL::End();
      GL::PopMatrix();
      results[run] = Bytes(*rt);
    }
    // The lane limit is global, so it is lifted again before later tests draw.
    rows::LimitRowLanes(0);
    EXPECT_EQ(results[0], results[3]);
    EXPECT_EQ(results[1], results[3]);
    EXPECT_EQ(results[2], results[3]);
  }
}

TEST(RasterizerThreads, OutputIsByteIdenticalForAnyThreadCount) {
  RegisterBuiltinShaderPrograms();
  auto tex = GradientTexture();
  std::vector<std::uint8_t> reference;
  for (int threads : {1, 2, 3, 8}) {
    SCOPED_TRACE(threads);
    RenderWorkers::SetThreadCount(threads);
    auto rt = RenderTarget::Create(203, 157, 24);
    auto mat = Material::Create("Engine/Sprite");
    mat->SetMainTexture(tex);
    RenderTarget::setActive(rt);
    DrawBusyFrame(*rt, *mat);
    const std::vector<std::uint8_t> bytes = Bytes(*rt);
    // Only the first pass, with one thread, finds this empty; its bytes become the reference for
    // 2, 3 and 8 threads.
    if (reference.empty()) {
      reference = bytes;
    } else {
      EXPECT_EQ(bytes, reference);
    }
  }
  // This test runs without the fixture, so it resets the shared target, worker count and GL state
  // itself.
  RenderTarget::setActive(nullptr);
  RenderWorkers::SetThreadCount(0);
  GL::Reset();
}

TEST_F(RasterizerCoverage, OpaquePassesDepthTestOnTargetsWithDepth) {
  auto mat = Material::Create("Engine/Unlit");
  for (int depthBits : {0, 24}) {
    SCOPED_TRACE(depthBits);
    auto rt = RenderTarget::Create(4, 4, depthBits);
    RenderTarget::setActive(rt);
    GL::Clear(true, true, Color::Clear());
    // With identity matrices the vertices are already clip coordinates: -1 to 1 spans the target,
    // and the smaller z is nearer.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GL::LoadProjectionMatrix(identity);
    GL::LoadIdentity();
    const float z[2] = {-0.5f, 0.5f};  // near first, then far
    const Color colours[2] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    for (int i = 0; i < 2; ++i) {
      mat->SetColor("_Color", colours[i]);
      mat->SetPass(0);
      GL::Begin(GL::Quads);
      GL::Vertex3(-1, -1, z[i]);
      GL::Vertex3(-1, 1, z[i]);
      GL::Vertex3(1, 1, z[i]);
      GL::Vertex3(1, -1, z[i]);
      GL::End();
    }
    // With a depth buffer the far green quad fails the test against the near red one. Without one
    // there is nothing to test against, so the last quad drawn wins.
    EXPECT_EQ(PixelOf(*rt, 2, 2), depthBits ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255));
  }
}

TEST_F(RasterizerCoverage, DrawingWithoutAPassIsLoggedAndDrawsNothing) {
  LogCapture log;
  // Drops any pass left set by an earlier test; otherwise the quad could be drawn and no error
  // logged.
  GL::Reset();
  auto rt = RenderTarget::Create(4, 4);
  RenderTarget::setActive(rt);
  GL::LoadOrtho();
  GL::Begin(GL::Quads);
  QuadPx(0, 0, 4, 4, 4, 4);
  GL::End();
  EXPECT_EQ(log.Errors(), 1);
  // Nothing clears this target, so the check also relies on a new target starting out as
  // Color32{}.
  EXPECT_EQ(PixelOf(*rt, 1, 1), (Color32{}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RasterizerCoverage, BrokenOrFarGeometryDrawsNothingWrongAndNeverCrashes) {
  auto rt = RenderTarget::Create(16, 16);
  auto mat = Material::Create("Engine/Unlit");
  RenderTarget::setActive(rt);
  GL::Clear(false, true, Color::Clear());
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  GL::LoadProjectionMatrix(identity);
  GL::LoadIdentity();
  mat->SetPass(0);
  // In the third quad, adding 1 to -1e30f is lost to rounding, so its corners coincide as well as
  // lying far outside. In the last, z = 5 exceeds w = 1.
  const float quads[][4][3] = {
      {{nan, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
      {{-inf, -1, 0}, {-1, 1, 0}, {inf, 1, 0}, {1, -1, 0}},
      {{-1e30f, -1e30f, 0}, {-1e30f, -1e30f + 1, 0}, {-1e30f + 1, -1e30f, 0}, {-1e30f, -1e30f, 0}},  // far outside
      {{0, 0, 5}, {0, 1, 5}, {1, 1, 5}, {1, 0, 5}},  // beyond the far plane
  };
  GL::Begin(GL::Quads);
  for (const auto& q : quads)
    for (const auto& v : q) GL::Vertex3(v[0], v[1], v[2]);
  GL::End();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(PixelOf(*rt, x, y).a, 0) << x << "," << y;
  // A huge triangle that covers the target is clipped to the guard band and still fills it.
  GL::Begin(GL::Triangles);
  // The long side lies on x + y = 9e6, far beyond the target's corner at (1, 1), so every pixel is
  // inside. The pass set earlier is still in force, which also shows that the broken quads did not
  // upset later drawing.
  GL::Vertex3(-1e6f, -1e6f, 0);
  GL::Vertex3(-1e6f, 1e7f, 0);
  GL::Vertex3(1e7f, -1e6f, 0);
  GL::End();
  EXPECT_EQ(PixelOf(*rt, 0, 0).a, 255);
  EXPECT_EQ(PixelOf(*rt, 15, 15).a, 255);
}

}  // namespace
}  // namespace engine
