/*
 * Takes over the caller's alpha bytes, creates the texture and then fits the array to exactly one
 * byte per pixel, because the setters index it by pixel without a range check.
 */
#include "paint/model/PaintTexture_Alpha8.h"

#include "engine/core/log.h"

PaintTexture_Alpha8::PaintTexture_Alpha8(int width, int height, std::vector<std::uint8_t> rawTexDatas,
                                         const std::string& name)
    : m_RawTexDatas(std::move(rawTexDatas)) {
  CreateTexture(width, height, engine::TextureFormat::Alpha8, name);
  const std::size_t count = static_cast<std::size_t>(m_Width) * m_Height;
  if (m_RawTexDatas.size() != count) {
    LOG_ERROR("PaintTexture_Alpha8: " + std::to_string(m_RawTexDatas.size()) + " bytes for a " +
              std::to_string(m_Width) + "x" + std::to_string(m_Height) + " texture");
    m_RawTexDatas.resize(count);
  }
}
