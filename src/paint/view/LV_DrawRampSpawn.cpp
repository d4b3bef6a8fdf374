/*
 * Hands out gradient textures one texel high, built at the first request for a key and kept until
 * OnDestroy. The key does not cover the gradient, so a later change of colorGradient leaves cached
 * textures as they were.
 */
#include "paint/view/LV_DrawRampSpawn.h"

std::shared_ptr<engine::Texture2D> LV_DrawRampSpawn::GetTexture(const std::string& key) {
  if (tempTexture) return tempTexture;
  if (key.empty()) return nullptr;
  if (auto it = m_Cache.find(key); it != m_Cache.end()) {
    // A texture destroyed elsewhere is dropped from the cache and built anew.
    if (it->second && it->second->alive()) return it->second;
    m_Cache.erase(it);
  }
  auto tex = CreateNewRampTexture(kWidth);
  m_Cache[key] = tex;
  return tex;
}

std::shared_ptr<engine::Texture2D> LV_DrawRampSpawn::CreateNewRampTexture(int width) const {
  auto tex = engine::Texture2D::Create(width, 1, engine::TextureFormat::RGBA32, false, "Ramp");
  tex->SetFilterMode(engine::FilterMode::Bilinear);
  tex->SetWrapMode(engine::WrapMode::Clamp);
  // Position is i / width: of 256 texels, number 128 reads 0.5 and the last about 0.996.
  for (int i = 0; i < width; ++i)
    tex->SetPixel(i, 0, colorGradient.Evaluate(static_cast<float>(i) / static_cast<float>(width)));
  tex->Apply(false);
  return tex;
}

void LV_DrawRampSpawn::OnDestroy() {
  for (auto& [key, tex] : m_Cache)
    if (tex) tex->Destroy();
  m_Cache.clear();
}
