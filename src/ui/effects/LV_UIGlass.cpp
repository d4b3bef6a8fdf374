/*
 * Copies the camera's image into a quarter-size texture that a blur material on a raw image reads.
 * Awake builds the material, Start only checks the parent window, OnPostprocessing refreshes the
 * copy and OnDestroy drops both. If the shader is not found there is no material, and
 * OnPostprocessing returns at once.
 */
#include "ui/effects/LV_UIGlass.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/rasterizer.h"
#include "ui/LV_AWindow.h"
#include "ui/effects/LV_AUIShaderEffect.h"
#include "ui/effects/UiEffectPrograms.h"

void LV_UIGlass::Awake() {
  // A raw image assigned beforehand is kept; the lookup covers the unset case.
  if (!m_RawImage) m_RawImage = engine::Handle<engine::RawImage>(sceneObject()->GetComponent<engine::RawImage>());
  const engine::Shader* shader = engine::Shader::Find(ui_fx::kFrostedGlass);
  if (!shader) {
    LOG_ERROR(std::string("can't find shader named \"") + ui_fx::kFrostedGlass + "\"");
    return;
  }
  m_RawImageMat = engine::Material::Create(shader);
  m_RawImageMat->SetFloat("_BlurSize", 1.f);  // texels of the quarter-size copy
  if (engine::RawImage* img = m_RawImage.Get()) img->set_material(m_RawImageMat);
}

void LV_UIGlass::Start() {
  LV_AWindow* window = sceneObject()->GetComponentInParent<LV_AWindow>();
  if (!window) {
    LOG_ERROR("UIFrostedGlass: can't find BaseWindow!");
    return;
  }
  if (window->WindowProperty().windowType != UIWindowType::SpecialEffect) {
    LOG_ERROR(
        "UIFrostedGlass: windowType is not UIWindowType.SpecialEffect, you should set UIWindowType.SpecialEffect if "
        "use this effect!, window = " +
        window->className());
  }
}

void LV_UIGlass::OnPostprocessing(const engine::RenderTargetPtr& rt) {
  if (!rt || !m_RawImageMat) return;
  engine::Rasterizer::Flush();  // the frame's recorded draws land in the target first
  const engine::TextureImage src = rt->deviceImage();
  // The loop below moves 4 bytes per pixel, so another format is skipped and the previous snapshot
  // stays in use.
  if (src.empty() || src.format != engine::TextureFormat::ARGB32) return;
  const int w = std::max(1, src.width / kDownsample), h = std::max(1, src.height / kDownsample);
  // A 1920 x 1080 image gives a 480 x 270 copy. The texture is made anew only when that size
  // changes, and the material is given it just then, since later frames refill the same one. The
  // lower limit of 1 covers sources under 4 pixels.
  if (!m_Snapshot || m_Snapshot->width() != w || m_Snapshot->height() != h) {
    m_Snapshot = engine::Texture2D::Create(w, h, engine::TextureFormat::ARGB32, false, "UIFrostedGlass copy");
    m_Snapshot->SetWrapMode(engine::WrapMode::Clamp);
    m_Snapshot->SetFilterMode(engine::FilterMode::Bilinear);
    m_RawImageMat->SetTexture("_UIPostprocessTex", m_Snapshot);
  }
  // One texel of each 4 x 4 block (its centre): the blur in the program smooths the rest.
  const std::span<std::uint8_t> dst = m_Snapshot->GetRawTextureData();
  // The loop writes w x h x 4 bytes through raw pointers, so a smaller buffer must stop here.
  if (dst.size() < static_cast<std::size_t>(w) * h * 4) return;
  for (int y = 0; y < h; ++y) {
    // Row y reads source row 4y + 2, so 0 reads 2 and 269 reads 1078. The limit matters for
    // sources under three rows high, where row 2 does not exist.
    const int sy = std::min(src.height - 1, y * kDownsample + kDownsample / 2);
    // The offset assumes source rows packed at width x 4 bytes, with no padding between them.
    const std::uint8_t* row = src.data + static_cast<std::size_t>(sy) * src.width * 4;
    std::uint8_t* out = dst.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(src.width - 1, x * kDownsample + kDownsample / 2);
      std::copy_n(row + static_cast<std::size_t>(sx) * 4, 4, out + static_cast<std::size_t>(x) * 4);
    }
  }
  m_Snapshot->Apply(false);
}

void LV_UIGlass::OnDestroy() {
  LV_AUIPostprocess::OnDestroy();
  // Takes the material as an argument, so it has to come before the reset.
  ReleaseEffectMaterial(m_RawImage.Get(), m_RawImageMat);
  m_RawImageMat.reset();
  m_Snapshot.reset();
}
