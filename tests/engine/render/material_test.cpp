/*
 * Tests how materials store inputs and how a draw sees them through MaterialView: the material's
 * own value first, then the global one, then the caller's default. Further tests cover keywords,
 * textures, copying, math types and the immediate-mode matrix stack. Globals are shared by all
 * materials, so tests that set them depend on resets to keep values from leaking into later
 * checks.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/material_view.h"
#include "log_capture.h"
#include "render_fixture.h"

namespace engine {
namespace {

using Materials = RenderTest;

int Id(const char* name) { return Shader::PropertyToID(name); }

// The capture starts before the first failing call so that no message is missed. The built-in
// queues are read last, the one for Engine/Unlit after the refused registration, so it must still
// be 2000.
TEST_F(Materials, UnknownProgramsAndDuplicateRegistrationsAreLogged) {
  LogCapture log;
  EXPECT_EQ(Material::Create("No/Such"), nullptr);
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  ShaderProgramDesc d;
  d.passes.push_back(
      {BlendMode::Replace, nullptr, [](const FragmentIn&, const DrawUniforms&) { return Color{}; }, nullptr});
  d.bind = [](const MaterialView&, DrawUniforms&) {};
  EXPECT_FALSE(ShaderRegistry::Register("Engine/Unlit", d));
  // Three calls above fail, yet exactly two errors are expected in the log.
  EXPECT_EQ(log.Errors(), 2);
  EXPECT_EQ(Shader::Find("Engine/Sprite")->renderQueue(), 3000);
  EXPECT_EQ(Material::Create("Engine/Unlit")->renderQueue(), 2000);
}

// The three sources use different numbers (material 1, global 2, default 7), so the result tells
// which one answered.
TEST_F(Materials, InputsResolveToMaterialThenGlobalThenDefault) {
  auto mat = Material::Create("Engine/Sprite");
  const MaterialView view(mat.get());
  const struct {
    const char* what;
    bool material, global;
    float expected;
  } cases[] = {{"default", false, false, 7},
               {"global", false, true, 2},
               {"material", true, false, 1},
               {"material beats global", true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Material::Create("Engine/Sprite");
    // Clears the global left by the previous row; otherwise the "material" row would still have a
    // global value of 2 behind it.
    Shader::ResetGlobals();
    if (c.material) m->SetFloat("_Amount", 1);
    if (c.global) Shader::SetGlobalFloat("_Amount", 2);
    EXPECT_EQ(MaterialView(m.get()).Float(Id("_Amount"), 7), c.expected);
  }
  Shader::SetGlobalColor("_Tint", {0.25f, 0.5f, 0.75f, 1});
  // The view was built before this global was set and still finds it, so inputs are looked up when
  // asked for, not captured at construction.
  EXPECT_EQ(view.Vector(Id("_Tint"), Color{}), (Color{0.25f, 0.5f, 0.75f, 1}));
  Shader::ResetGlobals();
  EXPECT_EQ(view.Vector(Id("_Tint"), Color{}), (Color{}));
}

TEST_F(Materials, KeywordsAreOnWhenTheMaterialOrTheGlobalsEnableThem) {
  auto a = Material::Create("Engine/Sprite");
  auto b = Material::Create("Engine/Sprite");
  a->EnableKeyword("USE_NOISE");
  EXPECT_TRUE(MaterialView(a.get()).Keyword(Id("USE_NOISE")));
  EXPECT_FALSE(MaterialView(b.get()).Keyword(Id("USE_NOISE")));  // per material
  Shader::EnableKeyword("USE_NOISE");
  // b never enabled the keyword itself; the view reports it because the global switch is on.
  EXPECT_TRUE(MaterialView(b.get()).Keyword(Id("USE_NOISE")));
  EXPECT_FALSE(b->IsKeywordEnabled("USE_NOISE"));  // the material itself is unchanged
  Shader::DisableKeyword("USE_NOISE");
  a->DisableKeyword("USE_NOISE");
  EXPECT_FALSE(MaterialView(a.get()).Keyword(Id("USE_NOISE")));
}

TEST_F(Materials, TextureInputsGiveScaleOffsetAndTexelSizeAndAGoneTextureIsMissing) {
  auto mat = Material::Create("Engine/Sprite");
  auto tex = Texture2D::Create(8, 4);
  mat->SetTexture("_MaskTex", tex);
  mat->SetTextureScale("_MaskTex", 2, 3);
  mat->SetTextureOffset("_MaskTex", 0.5f, 0.25f);
  const MaterialView view(mat.get());
  // The _ST input packs scale x, scale y, offset x, offset y in that order.
  EXPECT_EQ(view.Vector(Id("_MaskTex_ST"), Color{}), (Color{2, 3, 0.5f, 0.25f}));
  // Texel size is 1/width, 1/height, width, height: for 8 by 4 that is 0.125, 0.25, 8, 4.
  EXPECT_EQ(view.Vector(Id("_MaskTex_TexelSize"), Color{}), (Color{0.125f, 0.25f, 8, 4}));
  Sampler s = view.Texture(Id("_MaskTex"), Color::Clear());
  EXPECT_TRUE(s.present());
  EXPECT_EQ(s.scaleU, 2);
  EXPECT_EQ(s.offsetV, 0.25f);
  // The test still holds the pointer after this, but the material must treat the destroyed texture
  // as unset, and sampling must yield the fallback colour passed to Texture.
  tex->Destroy();
  EXPECT_EQ(mat->GetTexture("_MaskTex"), nullptr);
  s = view.Texture(Id("_MaskTex"), Color::Clear());
  EXPECT_FALSE(s.present());
  EXPECT_EQ(s.Sample(0.5f, 0.5f), Color::Clear());
  // a global texture fills in for a material without one
  auto global = Texture2D::Create(2, 2);
  Shader::SetGlobalTexture("_MaskTex", global);
  // No other texture was assigned to mat, so the destroyed one must not block the global.
  EXPECT_TRUE(view.Texture(Id("_MaskTex")).present());
}

TEST_F(Materials, CopyKeepsValuesKeywordsAndQueue) {
  auto mat = Material::Create("Engine/Unlit");
  mat->SetFloat("_F", 3);
  mat->SetInt("_I", 4);
  // Components above 1 are used on purpose: they must come back unclamped.
  mat->SetColor("_C", {1, 2, 3, 4});
  const float v[4] = {5, 6, 7, 8};
  mat->SetVector("_V", v);
  float m[16] = {};
  m[3] = 9;
  mat->SetMatrix("_M", m);
  auto tex = Texture2D::Create(2, 2);
  mat->SetMainTexture(tex);
  mat->EnableKeyword("K");
  mat->SetRenderQueue(2450);
  auto copy = Material::Copy(*mat);
  // Changes the source after copying; the copy must keep 3, which shows that it does not share its
  // values with the original.
  mat->SetFloat("_F", 0);
  EXPECT_EQ(copy->GetFloat("_F"), 3);
  EXPECT_EQ(copy->GetInt("_I"), 4);
  EXPECT_EQ(copy->GetColor("_C"), (Color{1, 2, 3, 4}));
  float got[4];
  copy->GetVector(Id("_V"), got);
  EXPECT_EQ(got[3], 8);
  float gm[16];
  copy->GetMatrix(Id("_M"), gm);
  EXPECT_EQ(gm[3], 9);
  EXPECT_EQ(copy->mainTexture(), tex);
  EXPECT_TRUE(copy->IsKeywordEnabled("K"));
  EXPECT_EQ(copy->renderQueue(), 2450);
  // Never set on either material, so a declared input counts as present even without a value.
  EXPECT_TRUE(copy->HasProperty("_Color"));  // declared by the program
  EXPECT_TRUE(copy->HasProperty("_F"));
  EXPECT_FALSE(copy->HasProperty("_Nothing"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Materials, VectorsAndMatricesOfTheEngineMathTypesRoundTrip) {
  auto mat = Material::Create("Engine/Unlit");
  mat->SetVector("_Center", Vector4{0.25f, 0.75f, 1, 2});
  EXPECT_EQ(mat->GetVector("_Center"), (Vector4{0.25f, 0.75f, 1, 2}));
  const Matrix4x4 move = Matrix4x4::Translate({3, 4, 5});
  mat->SetMatrix("_AreaNumberMoveMatrix", move);
  EXPECT_EQ(mat->GetMatrix("_AreaNumberMoveMatrix"), move);
  float row_major[16];
  mat->GetMatrix(Shader::PropertyToID("_AreaNumberMoveMatrix"), row_major);
  // Row-major index is row * 4 + column, so 0 * 4 + 3 holds the x translation, 3.
  EXPECT_EQ(row_major[3], 3);  // m[0][3]: the translation column
  Shader::SetGlobalVector("_PaintScaleParams", Vector4{1, 2, 3, 0});
  EXPECT_EQ(MaterialView(mat.get()).Vector(Shader::PropertyToID("_PaintScaleParams"), Color{}), (Color{1, 2, 3, 0}));
}

TEST_F(Materials, GLMultMatrixMovesTheQuadsThatFollow) {
  auto rt = RenderTarget::Create(8, 8);
  auto mat = Material::Create("Engine/Unlit");
  RenderTarget::setActive(rt);
  GL::LoadOrtho();
  GL::LoadIdentity();
  GL::PushMatrix();
  // With the orthographic matrix the target spans 0 to 1, so a shift of 0.5 is 0.5 * 8 = 4 pixels.
  // It must come before the vertices are issued to affect them.
  GL::MultMatrix(Matrix4x4::Translate({0.5f, 0.5f, 0}));
  mat->SetPass(0);
  GL::Begin(GL::Quads);
  QuadPx(0, 0, 2, 2, 8, 8);  // lands at (4..6, 4..6)
  GL::End();
  GL::PopMatrix();
  EXPECT_EQ(PixelOf(*rt, 5, 5).a, 255);
  // Pixel (1, 1) is where the quad would land unmoved; it must stay empty.
  EXPECT_EQ(PixelOf(*rt, 1, 1).a, 0);
}

}  // namespace
}  // namespace engine
