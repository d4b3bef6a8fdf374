#include "paint/model/PaintTexture_Color16.h"

PaintTexture_Color16::PaintTexture_Color16(int width, int height, const std::string& name) {
  CreateTexture(width, height, engine::TextureFormat::RGBA4444, name);
  m_RawDatas = engine::ZeroedBytes(static_cast<std::size_t>(m_Width) * m_Height * 2);
  m_SameAsTexture = true;  // a new texture is zeroed too: the first upload has nothing to copy
}
