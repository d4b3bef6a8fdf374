#include <gtest/gtest.h>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "paint/view/PaintPicturePrograms.h"

namespace {

using engine::Color;
using paint_programs::Compose;
using paint_programs::ComposeInputs;

void ExpectColor(const Color& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-5) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5) << what;
  EXPECT_EQ(got.a, 1.0f) << what;
}

TEST(PaintPicturePrograms, FormulaCases) {
  const Color red{0.8f, 0.1f, 0.1f, 1}, unpaintedRed{0.8f, 0.1f, 0.1f, 0};
  struct Case {
    const char* name;
    ComposeInputs in;
    Color want;
  };
  std::vector<Case> cases;
  const auto add = [&](const char* name, auto setup, Color want) {
    ComposeInputs in;
    setup(in);
    cases.push_back({name, in, want});
  };
  add("unpainted shows white", [&](ComposeInputs& c) { c.P = unpaintedRed; }, {1, 1, 1, 1});
  add(
      "painted shows its colour", [&](ComposeInputs& c) { c.P = red; }, red);
  add("a line in NONE mode is black", [&](ComposeInputs& c) { c.P = red, c.L = {1, 1, 1, 1}; }, {0, 0, 0, 1});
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
  add("CUSTOM wins over ORIGINAL",
      [&](ComposeInputs& c) {
        c.L = {0, 1, 0, 1}, c.lineOriginal = c.lineCustom = true, c.lineColor = {1, 0, 0, 1};
      },
      {1, 0, 0, 1});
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
  add("highlight is ignored by the saved pictures",
      [&](ComposeInputs& c) {
        c.P = unpaintedRed, c.M = {1, 0, 0, 0}, c.S = {0, 0, 0, 1};
      },
      {1, 1, 1, 1});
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
  paint->SetFilterMode(engine::FilterMode::Point);
  paint->SetPixel32(0, 0, {200, 20, 20, 255});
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
  engine::Graphics::Blit(nullptr, target, *material);
  auto out = engine::Texture2D::Create(2, 1, engine::TextureFormat::RGBA32, false, "out");
  out->ReadPixels({0, 0, 2, 1}, 0, 0);
  engine::RenderTarget::setActive(nullptr);
  EXPECT_EQ(out->GetPixel32(0, 0), (engine::Color32{200, 20, 20, 255}));
  EXPECT_EQ(out->GetPixel32(1, 0), (engine::Color32{0, 0, 255, 255}));
  for (auto* t : {paint.get(), line.get(), out.get()}) t->Destroy();
  target->Destroy();
}

}  // namespace
