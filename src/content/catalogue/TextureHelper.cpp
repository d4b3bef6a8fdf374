/*
 * Moves pixels between textures, render targets and materials by drawing into a target and reading
 * the active target back into a texture. The public methods check their arguments and then lean on
 * a few local helpers: Render for materials, LoadFrom for targets, NewTexture for results. The
 * read-back takes whatever target is active, so a blit or setActive has to come just before it. An
 * ActiveTargetScope opened ahead of each such switch puts the caller's target back on return.
 */
#include "content/catalogue/TextureHelper.h"

#include "content/catalogue/TransparentProgram.h"
#include "engine/render/render_target.h"
#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"

namespace {

using engine::RenderTarget;
using engine::RenderTargetPtr;
using engine::Texture2D;
using engine::Texture2DPtr;

Texture2DPtr NewTexture(int width, int height) {
  auto tex = Texture2D::Create(width, height, engine::TextureFormat::ARGB32, false);
  tex->SetFilterMode(engine::FilterMode::Bilinear);
  return tex;
}

// Reads the whole active target into tex (same size) and uploads it, keeping it readable.
void ReadActiveInto(Texture2D& tex, int width, int height) {
  tex.ReadPixels({0, 0, width, height}, 0, 0, false);
  tex.Apply(false, false);
}

// Gives null for a missing material or when no temporary target can be had, so callers must test
// the result.
Texture2DPtr Render(engine::Material* mat, int width, int height) {
  if (!mat) return nullptr;
  engine::ActiveTargetScope restore;
  auto tex = NewTexture(width, height);
  RenderTargetPtr rt = RenderTarget::GetTemporary(width, height, 0);
  if (!rt) return nullptr;
  // With no source, the material alone decides the pixels. The read-back that follows depends on
  // rt being the active target after this blit.
  engine::Graphics::Blit(nullptr, rt, *mat);
  ReadActiveInto(*tex, tex->width(), tex->height());
  RenderTarget::ReleaseTemporary(rt);
  return tex;
}

// Expects a live src and a tex that already has the expected size, because the read covers that
// whole area from 0, 0.
void LoadFrom(Texture2D& tex, const RenderTargetPtr& src, int expectedWidth, int expectedHeight) {
  engine::ActiveTargetScope restore;
  RenderTargetPtr used = src;
  RenderTargetPtr made;
  // With 256 x 256 expected, a 512 x 512 src is scaled through made, while a 256 x 256 src is read
  // directly with no extra blit.
  if (src->width() != expectedWidth || src->height() != expectedHeight) {
    made = RenderTarget::Create(expectedWidth, expectedHeight, 0);
    if (!made) return;
    engine::Graphics::Blit(src, made);
    used = made;
  }
  RenderTarget::setActive(used);
  ReadActiveInto(tex, used->width(), used->height());
  // Only the target created here is torn down; src still belongs to the caller.
  if (made) {
    made->Release();
    made->Destroy();
  }
}

}  // namespace

engine::MaterialPtr TextureHelper::MaterialSet::renderPatternMat() {
  static engine::MaterialPtr material;
  // The program must be registered before a material is created from its name. If creation gives
  // null, the static stays empty and the next call tries again.
  if (!material) {
    RegisterTransparentProgram();
    material = engine::Material::Create(kTransparentProgramName);
  }
  return material;
}

void TextureHelper::GPUCopy(const std::shared_ptr<engine::Texture>& src, const Texture2DPtr& dest,
                            bool makeDestNoLongerReadable) {
  if (!src || !dest || !src->alive() || !dest->alive()) return;
  engine::ActiveTargetScope restore;
  // The target takes dest's size, so the blit does the scaling and the read-back covers dest
  // completely.
  RenderTargetPtr rt = RenderTarget::GetTemporary(dest->width(), dest->height(), 0);
  if (!rt) return;
  engine::Graphics::Blit(src, rt);
  dest->ReadPixels({0, 0, dest->width(), dest->height()}, 0, 0, false);
  dest->Apply(false, makeDestNoLongerReadable);
  RenderTarget::ReleaseTemporary(rt);
}

Texture2DPtr TextureHelper::CreateFrom(const std::shared_ptr<engine::Texture>& src, int newTexWidth, int newTexHeight,
                                       bool makeDestNoLongerReadable) {
  if (!src || !src->alive()) return nullptr;
  auto tex = NewTexture(newTexWidth, newTexHeight);
  GPUCopy(src, tex, makeDestNoLongerReadable);
  return tex;
}

Texture2DPtr TextureHelper::RenderToTexture2D(engine::Material* mat, int width, int height) {
  return Render(mat, width, height);
}

Texture2DPtr TextureHelper::RenderToTexture2D_UseSizeMip(engine::Material* mat, int, int, int destWidth,
                                                         int destHeight) {
  return Render(mat, destWidth, destHeight);
}

Texture2DPtr TextureHelper::CreateFromRT(const RenderTargetPtr& src, int expectedWidth, int expectedHeight) {
  if (!src || !src->alive()) return nullptr;
  auto tex = NewTexture(expectedWidth, expectedHeight);
  LoadFrom(*tex, src, expectedWidth, expectedHeight);
  return tex;
}

void TextureHelper::LoadFromRT(const Texture2DPtr& tex, const RenderTargetPtr& src) {
  if (!tex || !src || !tex->alive() || !src->alive()) return;
  LoadFrom(*tex, src, tex->width(), tex->height());
}

void TextureHelper::RenderPattern(const RenderTargetPtr& target, const std::shared_ptr<engine::Texture>& srcTex,
                                  const std::shared_ptr<engine::Texture>& patternTex, const engine::Rect& patternRect) {
  if (!target || !srcTex || !patternTex || !target->alive()) return;
  engine::MaterialPtr mat = MaterialSet::renderPatternMat();
  if (!mat) return;
  using engine::GL;
  engine::ActiveTargetScope restore;
  const float w = static_cast<float>(target->width()), h = static_cast<float>(target->height());
  RenderTarget::setActive(target);
  GL::PushMatrix();
  // After this, 0 to 1 spans the whole target on both axes, so the quads below are given in
  // fractions rather than pixels.
  GL::LoadOrtho();
  auto quad = [](float x0, float y0, float x1, float y1) {
    GL::Begin(GL::Quads);
    GL::Color(engine::Color::White());
    GL::TexCoord2(0, 0), GL::Vertex3(x0, y0, 0);
    GL::TexCoord2(0, 1), GL::Vertex3(x0, y1, 0);
    GL::TexCoord2(1, 1), GL::Vertex3(x1, y1, 0);
    GL::TexCoord2(1, 0), GL::Vertex3(x1, y0, 0);
    GL::End();
  };
  mat->SetMainTexture(srcTex);
  // The material is shared between calls, so scale and offset are put back to neutral before
  // drawing.
  mat->SetTextureScale("_MainTex", 1, 1);
  mat->SetTextureOffset("_MainTex", 0, 0);
  mat->SetPass(0);
  quad(0, 0, 1, 1);
  mat->SetMainTexture(patternTex);
  // The pass is set again after the texture change so that the second quad is drawn with
  // patternTex.
  mat->SetPass(0);
  // Pixels become fractions of the target: at 200 x 100, a rect from 50, 0 to 150, 25 gives a quad
  // from 0.25, 0 to 0.75, 0.25.
  quad(patternRect.xMin() / w, patternRect.yMin() / h, patternRect.xMax() / w, patternRect.yMax() / h);
  GL::PopMatrix();
  mat->SetMainTexture(nullptr);
}

void TextureHelper::SafeBlit(const std::shared_ptr<engine::Texture>& src, const RenderTargetPtr& dest) {
  if (!src || !dest) return;
  engine::ActiveTargetScope restore;
  engine::Graphics::Blit(src, dest);
}
