/*
 * Creates the RGB24 texture and a zeroed array of three bytes per pixel.
 */
#include "paint/model/PaintTexture_ColorRGB24.h"

PaintTexture_ColorRGB24::PaintTexture_ColorRGB24(int width, int height, const std::string& name) {
  CreateTexture(width, height, engine::TextureFormat::RGB24, name);
  m_RawDatas.assign(static_cast<std::size_t>(m_Width) * m_Height * 3, 0);
}
