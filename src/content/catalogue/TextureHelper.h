#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/rect.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"

// Texture operations shared by the data layer, the paint engine and sharing: copies through render targets,
// rendering a material into a texture, read-backs, and the pattern (watermark) drawing. Textures made here are ARGB32,
// bilinear, without mipmaps. Every operation that makes another target active restores the previously active one
// before it returns. Main thread only.
class TextureHelper {
 public:
  struct MaterialSet {
    // Made on first use from "ZeruvOvoz/Transparent" and kept for the run.
    static engine::MaterialPtr renderPatternMat();
  };

  // Scales src into dest (dest's size) through a temporary target; uploads dest without mips, dropping its CPU copy
  // when asked. Nothing when either is missing.
  static void GPUCopy(const std::shared_ptr<engine::Texture>& src, const engine::Texture2DPtr& dest,
                      bool makeDestNoLongerReadable);
  // A new texture of that size holding src scaled; none when src is missing.
  static engine::Texture2DPtr CreateFrom(const std::shared_ptr<engine::Texture>& src, int newTexWidth, int newTexHeight,
                                         bool makeDestNoLongerReadable);
  // The material drawn over a whole target of that size (no source texture), read into a new readable texture.
  static engine::Texture2DPtr RenderToTexture2D(engine::Material* mat, int width, int height);
  // The same at destWidth x destHeight; the source sizes are not used.
  static engine::Texture2DPtr RenderToTexture2D_UseSizeMip(engine::Material* mat, int srcWidth, int srcHeight,
                                                           int destWidth, int destHeight);
  // src read into a new readable texture; when src's size differs from the expected one it is first blitted into a
  // target of the expected size, which is destroyed afterwards.
  static engine::Texture2DPtr CreateFromRT(const engine::RenderTargetPtr& src, int expectedWidth, int expectedHeight);
  // As CreateFromRT, into tex at tex's size.
  static void LoadFromRT(const engine::Texture2DPtr& tex, const engine::RenderTargetPtr& src);
  // Draws srcTex over the whole target, then patternTex over patternRect (target pixels), both through the
  // transparent program, and clears the material's main texture afterwards.
  static void RenderPattern(const engine::RenderTargetPtr& target, const std::shared_ptr<engine::Texture>& srcTex,
                            const std::shared_ptr<engine::Texture>& patternTex, const engine::Rect& patternRect);
  // Blits src into dest when both exist.
  static void SafeBlit(const std::shared_ptr<engine::Texture>& src, const engine::RenderTargetPtr& dest);
};
