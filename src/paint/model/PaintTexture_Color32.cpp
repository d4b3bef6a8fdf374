/*
 * Keeps an array of RGBA colours beside a texture and converts ranges of it into the texture's own
 * format on upload. Both constructors settle the texture and its size first and then call
 * FitArray, so that array and texture have the same pixel count. A wrapped null texture leaves the
 * size as it was.
 */
#include "paint/model/PaintTexture_Color32.h"

#include "engine/core/log.h"

PaintTexture_Color32::PaintTexture_Color32(int width, int height, std::vector<engine::Color32> colors,
                                           const std::string& name)
    : m_Colors(std::move(colors)) {
  CreateTexture(width, height, engine::TextureFormat::ARGB32, name);
  FitArray();
}

PaintTexture_Color32::PaintTexture_Color32(engine::Texture2DPtr texture, std::vector<engine::Color32> colors)
    : m_Colors(std::move(colors)) {
  m_TargetTex = std::move(texture);
  m_NeedDestroyTex = false;
  if (m_TargetTex) {
    m_Width = m_TargetTex->width();
    m_Height = m_TargetTex->height();
  }
  FitArray();
}

void PaintTexture_Color32::FitArray() {
  const std::size_t count = static_cast<std::size_t>(m_Width) * m_Height;
  if (m_Colors.size() == count) return;
  LOG_ERROR("PaintTexture_Color32: " + std::to_string(m_Colors.size()) + " colours for a " + std::to_string(m_Width) +
            "x" + std::to_string(m_Height) + " texture");
  m_Colors.resize(count);
}

// Both ends are inclusive, hence the + 1. The array is offset in pixels and the texture in bytes:
// for a 4-byte format, first = 10 and last = 19 convert 10 pixels starting at byte 40.
void PaintTexture_Color32::CopyToTexture(std::int64_t first, std::int64_t last) {
  // The texture keeps its own format (ARGB32 when made here; whatever the owner chose when wrapped).
  std::span<std::uint8_t> raw = m_TargetTex->GetRawTextureData();
  if (raw.empty()) return;
  const engine::TextureFormat format = m_TargetTex->format();
  const int bpp = engine::pixel::BytesPerPixel(format);
  engine::pixel::Convert(engine::TextureFormat::RGBA32, reinterpret_cast<const std::uint8_t*>(m_Colors.data() + first),
                         format, raw.data() + first * bpp, static_cast<std::size_t>(last - first + 1));
}
