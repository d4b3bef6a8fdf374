/*
 * Checks the colours of the picture and label programs at three levels. Compose is called directly
 * on single pixels, the registered save program is drawn through a material, and the programs' row
 * forms are compared with per-pixel twins. PerPixelTwin makes such a twin by registering a copy
 * without row functions, and Pattern supplies repeatable textures. Both row tests draw the same
 * scene twice and demand identical bytes, so a change to one form of a program must be matched in
 * the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/builtin_programs.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "paint/labels/NumberLabelProgram.h"
#include "paint/view/PaintPicturePrograms.h"

namespace {

using engine::Color;
using paint_programs::Compose;
using paint_programs::ComposeInputs;

// The colour channels allow for float rounding, but alpha must be exactly 1: the composed picture
// is opaque whatever the alpha of its inputs.
void ExpectColor(const Color& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-5) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5) << what;
  EXPECT_EQ(got.a, 1.0f) << what;
}

TEST(PaintPicturePrograms, FormulaCases) {
  // The two reds differ only in alpha, which is what tells a painted pixel from an unpainted one.
  const Color red{0.8f, 0.1f, 0.1f, 1}, unpaintedRed{0.8f, 0.1f, 0.1f, 0};
  struct Case {
    const char* name;
    ComposeInputs in;
    Color want;
  };
  std::vector<Case> cases;
  // Starts from default inputs, so a case sets only what it is about and relies on the defaults
  // for the rest.
  const auto add = [&](const char* name, auto setup, Color want) {
    ComposeInputs in;
    setup(in);
    cases.push_back({name, in, want});
  };
  add("unpainted shows white", [&](ComposeInputs& c) { c.P = unpaintedRed; }, {1, 1, 1, 1});
  add(
      "painted shows its colour", [&](ComposeInputs& c) { c.P = red; }, red);
  add("a line in NONE mode is black", [&](ComposeInputs& c) { c.P = red, c.L = {1, 1, 1, 1}; }, {0, 0, 0, 1});
  // The alpha of L is the strength of the line. At 0.5 the red 0.8 is mixed half and half with
  // black, giving 0.4.
  add("a half line blends", [&](ComposeInputs& c) { c.P = red, c.L = {1, 1, 1, 0.5f}; }, {0.4f, 0.05f, 0.05f, 1});
  add("CUSTOM lines take the line colour",
      [&](ComposeInputs& c) {
        c.L = {1, 1, 1, 1}, c.lineCustom = true, c.lineColor = {0, 0, 1, 1};
      },
      {0, 0, 1, 1});
  add("ORIGINAL lines keep their own colour",
      [&](ComposeInputs& c) {
        c.L = {0, 1, 0, 1}, c.lineOriginal = true;
      },
      {0, 1, 0, 1});
  // Both flags are set here, which fixes their order of precedence: the result is the red line
  // colour and not the line's own green.
  add("CUSTOM wins over ORIGINAL",
      [&](ComposeInputs& c) {
        c.L = {0, 1, 0, 1}, c.lineOriginal = c.lineCustom = true, c.lineColor = {1, 0, 0, 1};
      },
      {1, 0, 0, 1});
  // In this mode the alpha of P only decides whether the image shows; the white in P does not
  // reach the result.
  add("reveal shows the image where the mask is set",
      [&](ComposeInputs& c) {
        c.P = {1, 1, 1, 1}, c.O = {0.2f, 0.3f, 0.4f, 1}, c.useOriginalPicColor = true;
      },
      {0.2f, 0.3f, 0.4f, 1});
  add("reveal is white where the mask is clear",
      [&](ComposeInputs& c) {
        c.P = {1, 1, 1, 0}, c.O = {0.2f, 0.3f, 0.4f, 1}, c.useOriginalPicColor = true;
      },
      {1, 1, 1, 1});
  // The red channel of M marks the highlighted area. The pattern is multiplied by the tint, so
  // green becomes 0.5 * 0.5 = 0.25.
  add("highlight with blink 1 shows the tinted pattern",
      [&](ComposeInputs& c) {
        c.live = true, c.P = unpaintedRed, c.M = {1, 0, 0, 0}, c.S = {0.5f, 0.5f, 0.5f, 1}, c.tint = {1, 0.5f, 1, 1};
      },
      {0.5f, 0.25f, 0.5f, 1});
  add("highlight with blink 0 is plain white",
      [&](ComposeInputs& c) {
        c.live = true, c.P = unpaintedRed, c.M = {1, 0, 0, 0}, c.S = {0.5f, 0.5f, 0.5f, 1}, c.blink = 0;
      },
      {1, 1, 1, 1});
  add(
      "a painted room shows no highlight",
      [&](ComposeInputs& c) {
        c.live = true, c.P = red, c.M = {1, 0, 0, 0}, c.S = {0, 0, 0, 1};
      },
      red);
  // The same kind of highlight inputs as above, but live is not set. The black pattern would show
  // at once if it leaked into a saved picture.
  add("highlight is ignored by the saved pictures",
      [&](ComposeInputs& c) {
        c.P = unpaintedRed, c.M = {1, 0, 0, 0}, c.S = {0, 0, 0, 1};
      },
      {1, 1, 1, 1});
  // The green channel of M marks the area being filled and that of T how far the fill has come.
  // With T at 0 the pixel stays white although P is already painted.
  add("a running fill stays hidden until its mask covers the pixel",
      [&](ComposeInputs& c) {
        c.live = true, c.paintTween = true, c.P = red, c.M = {0, 1, 0, 0}, c.T = {0, 0, 0, 0};
      },
      {1, 1, 1, 1});
  add(
      "a covered fill shows its colour",
      [&](ComposeInputs& c) {
        c.live = true, c.paintTween = true, c.P = red, c.M = {0, 1, 0, 0}, c.T = {0, 1, 0, 0};
      },
      red);
  // The mask inputs are those of the hidden fill, but paintTween is not set, so the colour shows
  // in full.
  add(
      "without PAINT_TWEEN the fill mask is not read",
      [&](ComposeInputs& c) {
        c.live = true, c.P = red, c.M = {0, 1, 0, 0}, c.T = {0, 0, 0, 0};
      },
      red);
  for (const auto& c : cases) ExpectColor(Compose(c.in), c.want, c.name);
}

// The registered program draws the formula through a material: a 2 x 1 picture, left pixel painted, right one a line.
TEST(PaintPicturePrograms, RegisteredProgramDrawsThroughAMaterial) {
  RegisterPaintPicturePrograms();
  RegisterPaintPicturePrograms();  // harmless twice
  for (const char* name :
       {paint_programs::kPaintTexSave, paint_programs::kPicPlaybackRenderer, paint_programs::kPaintPicture}) {
    ASSERT_TRUE(engine::Shader::Find(name)) << name;
  }
  auto paint = engine::Texture2D::Create(2, 1, engine::TextureFormat::RGBA32, false, "paint");
  // Point filtering gives each of the two target pixels exactly one texel, so the results can be
  // compared without tolerance.
  paint->SetFilterMode(engine::FilterMode::Point);
  paint->SetPixel32(0, 0, {200, 20, 20, 255});
  // Painted black, so the blue expected at this pixel can only come from the line colour.
  paint->SetPixel32(1, 0, {0, 0, 0, 255});
  paint->Apply();
  auto line = engine::Texture2D::Create(2, 1, engine::TextureFormat::Alpha8, false, "line");
  line->SetFilterMode(engine::FilterMode::Point);
  line->SetPixel32(1, 0, {255, 255, 255, 255});
  line->Apply();
  auto material = engine::Material::Create(paint_programs::kPaintTexSave);
  ASSERT_TRUE(material);
  material->SetTexture("_ColorTex", paint);
  material->SetTexture("_LineTex", line);
  material->EnableKeyword("_LINECOLORMODE_CUSTOM");
  material->SetColor("_LineColor", {0, 0, 1, 1});
  auto target = engine::RenderTarget::Create(2, 1);
  // No source texture is passed; the material already holds the textures the program reads.
  engine::Graphics::Blit(nullptr, target, *material);
  auto out = engine::Texture2D::Create(2, 1, engine::TextureFormat::RGBA32, false, "out");
  // ReadPixels copies from the active target, so this relies on the blit leaving its target
  // active.
  out->ReadPixels({0, 0, 2, 1}, 0, 0);
  engine::RenderTarget::setActive(nullptr);
  EXPECT_EQ(out->GetPixel32(0, 0), (engine::Color32{200, 20, 20, 255}));
  EXPECT_EQ(out->GetPixel32(1, 0), (engine::Color32{0, 0, 255, 255}));
  for (auto* t : {paint.get(), line.get(), out.get()}) t->Destroy();
  target->Destroy();
}

// A program with its row forms taken away, under a name of its own: the per-pixel reference for its rows.
std::string PerPixelTwin(const char* program, const std::vector<const char*>& properties) {
  const std::string name = std::string("Test/PerPixel/") + program;
  // A second call returns the twin already registered, and the property list of the first call
  // stays in force.
  if (engine::ShaderRegistry::Contains(name)) return name;
  // The result is used unchecked, so the program must be registered before its twin is asked for.
  const engine::Shader* shader = engine::Shader::Find(program);
  engine::ShaderProgramDesc d;
  d.renderQueue = shader->renderQueue();
  // Taken by value, so clearing the row functions leaves the original program as it is. Only pass
  // 0 is carried over.
  engine::ShaderPass pass = shader->pass(0);
  // Both row functions have to go; with one left, the twin could draw by rows too and the
  // comparison would prove nothing.
  pass.span = nullptr;
  pass.spanBlend = nullptr;
  d.passes.push_back(pass);
  d.bind = shader->bind();
  for (const char* p : properties) d.properties.emplace_back(p);
  engine::ShaderRegistry::Register(name, d);
  return name;
}

std::shared_ptr<engine::Texture2D> Pattern(int w, int h, engine::TextureFormat format, engine::FilterMode filter,
                                           int seed) {
  auto t = engine::Texture2D::Create(w, h, format, true, "pattern");
  // The texels depend only on position and seed, so both runs see the same data. Alpha is 0
  // wherever (x / 3 + y / 2 + seed) % 3 is 0, which mixes empty blocks with varied values. With
  // seed 3 the texel (0, 0) has alpha 0, while (3, 0) has 3 * 17 = 51.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(
          x, y,
          {static_cast<std::uint8_t>((x * 11 + y * seed) & 255), static_cast<std::uint8_t>((x * seed + y * 5) & 255),
           static_cast<std::uint8_t>((x * y + seed) & 255),
           static_cast<std::uint8_t>((x / 3 + y / 2 + seed) % 3 == 0 ? 0 : (x * 17 + y * 29) & 255)});
  t->SetFilterMode(filter);
  // Odd seeds repeat and even ones clamp, so one drawing combines both wrap modes: seeds 3, 5 and
  // 7 against 4, 6 and 8.
  t->SetWrapMode(seed % 2 ? engine::WrapMode::Repeat : engine::WrapMode::Clamp);
  t->Apply();
  return t;
}

// The picture drawn by rows and pixel by pixel, magnified and minified, on a target with depth where a nearer quad
// hides part of every row: the same bytes (rows split around the hidden pixels, each texture's level chosen once).
TEST(PaintPicturePrograms, RowsGiveExactlyThePerPixelPicture) {
  engine::RegisterBuiltinShaderPrograms();
  RegisterPaintPicturePrograms();
  struct Case {
    const char* what;
    int texW, texH, targetW, targetH;
    engine::FilterMode filter;
    bool tween, original;
  };
  // The sizes are chosen so that the ratios are not whole: 71 / 23 is about 3.1 and 96 / 37 about
  // 2.6. Texel and pixel edges then meet at changing offsets along a row.
  const Case cases[] = {
      {"magnified about x3", 23, 17, 71, 50, engine::FilterMode::Trilinear, true, false},
      {"magnified, bilinear, original colours", 16, 12, 90, 61, engine::FilterMode::Bilinear, false, true},
      {"minified between levels", 96, 80, 37, 29, engine::FilterMode::Trilinear, true, false},
      {"minified, bilinear", 96, 80, 40, 33, engine::FilterMode::Bilinear, false, false},
      {"minified, point", 64, 64, 27, 25, engine::FilterMode::Point, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto paint = Pattern(c.texW, c.texH, engine::TextureFormat::RGBA32, c.filter, 3);
    const auto line = Pattern(c.texW, c.texH, engine::TextureFormat::Alpha8, c.filter, 7);
    const auto mask = Pattern(c.texW, c.texH, engine::TextureFormat::RGBA4444, c.filter, 4);
    const auto tween = Pattern(c.texW, c.texH, engine::TextureFormat::ARGB32, c.filter, 6);
    const auto original = Pattern(c.texW, c.texH, engine::TextureFormat::RGB24, c.filter, 8);
    const auto highlight = Pattern(9, 9, engine::TextureFormat::RGBA32, engine::FilterMode::Bilinear, 5);
    std::vector<std::uint8_t> bytes[2];
    const std::string twin = PerPixelTwin(
        paint_programs::kPaintPicture,
        {paint_material::kColorTex, paint_material::kLineTex, paint_material::kOriginalColorTex,
         paint_material::kLineColor, paint_material::kSpecialMaskTex, paint_material::kTweenMask,
         paint_material::kHighlightTexSample, paint_material::kHighlightTintColor, paint_material::kBlinkFactor});
    const char* programs[2] = {paint_programs::kPaintPicture, twin.c_str()};
    // The two runs must stay alike in everything but the program, or a difference in the bytes
    // would say nothing about the rows.
    for (int run = 0; run < 2; ++run) {
      auto m = engine::Material::Create(programs[run]);
      ASSERT_TRUE(m);
      m->SetTexture(paint_material::kColorTex, paint);
      m->SetTexture(paint_material::kLineTex, line);
      m->SetTexture(paint_material::kSpecialMaskTex, mask);
      m->SetTexture(paint_material::kTweenMask, tween);
      m->SetTexture(paint_material::kOriginalColorTex, original);
      m->SetTexture(paint_material::kHighlightTexSample, highlight);
      // The 9 x 9 pattern is repeated across the picture. Its odd seed gave it the repeating wrap
      // mode this needs.
      m->SetTextureScale(paint_material::kHighlightTexSample, 5, 4);
      m->SetColor(paint_material::kHighlightTintColor, {0.9f, 0.7f, 1, 0.8f});
      m->SetFloat(paint_material::kBlinkFactor, 0.6f);
      m->EnableKeyword(paint_material::kModeOriginal);
      if (c.tween) m->EnableKeyword(paint_material::kPaintTween);
      if (c.original) m->EnableKeyword(paint_material::kUseOriginalPicColor);
      auto occluder = engine::Material::Create("Engine/Unlit");
      auto target = engine::RenderTarget::Create(c.targetW, c.targetH, 24);
      engine::RenderTarget::setActive(target);
      engine::GL::Clear(true, true, {0.2f, 0.4f, 0.6f, 1});
      const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      // With both matrices at identity the vertices are clip coordinates, so corners at -1 and 1
      // cover the whole target.
      engine::GL::LoadProjectionMatrix(identity);
      engine::GL::LoadIdentity();
      occluder->SetPass(0);
      engine::GL::Begin(engine::GL::Quads);
      // Drawn first and at depth -0.5, in front of the picture at 0.5. It spans -0.3 to 0.41
      // across and -0.5 to 0.2 in height, so the rows it crosses are left with a visible piece on
      // both sides, while the rows beyond it stay whole.
      const float hidden[4][2] = {{-0.3f, -0.5f}, {-0.3f, 0.2f}, {0.41f, 0.2f}, {0.41f, -0.5f}};
      for (const auto& v : hidden) engine::GL::Vertex3(v[0], v[1], -0.5f);
      engine::GL::End();
      m->SetPass(0);
      engine::GL::Begin(engine::GL::Quads);
      const float corners[4][4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}};
      for (const auto& v : corners) {
        engine::GL::TexCoord2(v[2], v[3]);
        engine::GL::Vertex3(v[0], v[1], 0.5f);
      }
      engine::GL::End();
      // Drawing may still be queued, so it is finished before the target's memory is read.
      engine::Rasterizer::Flush();
      const engine::TextureImage img = target->deviceImage();
      // Four bytes per pixel, copied out because the target that holds them is destroyed below.
      bytes[run].assign(img.data, img.data + static_cast<std::size_t>(img.width) * img.height * 4);
      engine::RenderTarget::setActive(nullptr);
      target->Destroy();
    }
    EXPECT_EQ(bytes[0], bytes[1]);
    // The nearer quad stays in front: its pixel is the unlit white, not the picture.
    const std::size_t middle = (static_cast<std::size_t>(c.targetH / 2 - 2) * c.targetW + c.targetW / 2) * 4;
    // Equal bytes alone would also pass if both runs had drawn over the quad. For the 71 x 50
    // target the pixel is column 35 of row 23, near the centre and inside the quad.
    EXPECT_EQ(bytes[0][middle + 1], 255);
    EXPECT_EQ(bytes[0][middle + 2], 255);
    EXPECT_EQ(bytes[0][middle + 3], 255);
  }
  // The identity projection was loaded without being pushed, so the drawing state is reset for
  // whatever test runs next.
  engine::GL::Reset();
}

// Number labels drawn by rows and pixel by pixel, glyphs magnified and minified, tinted, with and without the fade:
// the same bytes.
TEST(PaintPicturePrograms, LabelRowsGiveExactlyThePerPixelLabels) {
  RegisterNumberLabelProgram();
  // Besides the common properties the list names the two that belong to the label program, so the
  // twin declares what the material below may set.
  const std::string twin = PerPixelTwin(number_label_program::kAreaNumber,
                                        {"_MainTex", "_Color", number_label_program::kMoveMatrix, "_PaintScaleParams"});
  const auto glyphs = Pattern(24, 20, engine::TextureFormat::Alpha8, engine::FilterMode::Trilinear, 9);
  struct Case {
    const char* what;
    float side;  // of each label quad, in pixels
    bool fade;
  };
  // The glyph texture is 24 x 20 and a label is 0.8 times as high as it is wide. A side of 61
  // enlarges it about 2.5 times, and a side of 9.5 shrinks it by about as much.
  const Case cases[] = {{"magnified", 61, false}, {"magnified, fading", 47, true}, {"minified", 9.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes[2];
    const char* programs[2] = {number_label_program::kAreaNumber, twin.c_str()};
    for (int run = 0; run < 2; ++run) {
      auto m = engine::Material::Create(programs[run]);
      ASSERT_TRUE(m);
      m->SetTexture("_MainTex", glyphs);
      m->SetColor("_Color", {0.2f, 0.3f, 0.9f, 0.95f});
      m->SetVector("_PaintScaleParams", engine::Vector4{1, 10, 4, 0});
      if (c.fade) m->EnableKeyword(number_label_program::kFadeKeyword);
      auto target = engine::RenderTarget::Create(130, 90);
      engine::RenderTarget::setActive(target);
      engine::GL::Clear(false, true, {0.9f, 0.8f, 0.7f, 1});
      engine::GL::PushMatrix();
      // The orthographic view runs from 0 to 1, which is why the pixel positions below are divided
      // by 130 and 90.
      engine::GL::LoadOrtho();
      m->SetPass(0);
      engine::GL::Begin(engine::GL::Quads);
      for (int k = 0; k < 5; ++k) {
        // The fractional starts and steps put the label edges at different places within a pixel.
        // At side 61 the labels overlap, so blending order counts, and the last one runs from 95.7
        // to 156.7, past the right edge at 130, which also tests clipped rows.
        const float x0 = 3.3f + 23.1f * k, y0 = 2.6f + 13.7f * k, x1 = x0 + c.side, y1 = y0 + c.side * 0.8f;
        // Alternates plain white with a translucent tint, so the vertex colour has to be carried
        // through both forms as well as the material's.
        engine::GL::Color(k % 2 ? engine::Color::White() : engine::Color{1, 0.6f, 0.8f, 0.7f});
        const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
        for (const auto& v : corners) {
          engine::GL::TexCoord2(v[2], v[3]);
          engine::GL::Vertex3(v[0] / 130, v[1] / 90, 0);
        }
      }
      engine::GL::End();
      // Undoes the push above, so the orthographic view of one run does not pile up on the next.
      engine::GL::PopMatrix();
      engine::Rasterizer::Flush();
      const engine::TextureImage img = target->deviceImage();
      bytes[run].assign(img.data, img.data + static_cast<std::size_t>(img.width) * img.height * 4);
      engine::RenderTarget::setActive(nullptr);
      target->Destroy();
    }
    // Exact equality, with no tolerance: the row form has to round as the per-pixel form does.
    EXPECT_EQ(bytes[0], bytes[1]);
  }
  engine::GL::Reset();
}

}  // namespace
