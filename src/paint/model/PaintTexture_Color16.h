#pragma once

#include <span>

#include "engine/core/zeroed_bytes.h"
#include "paint/model/Color16_BARG4444.h"
#include "paint/model/PaintTexture.h"

// The 16-bit paint texture (RGBA4444); pixel i is bytes 2i (B<<4 | A) and 2i + 1 (R<<4 | G). The channel setters
// write one nibble and keep the other.
class PaintTexture_Color16 final : public PaintTexture {
 public:
  PaintTexture_Color16(int width, int height, const std::string& name);

  void SetPixel16(int index, Color16_BARG4444 color) {
    m_RawDatas[2 * index] = color.b4a4;
    m_RawDatas[2 * index + 1] = color.r4g4;
    MarkWritten(index);
  }
  void SetPixel16(int x, int y, Color16_BARG4444 color) { SetPixel16(x + m_Width * y, color); }
  void SetPixel16WithChannel_R(int index, std::uint8_t value) { SetNibble(2 * index + 1, true, value, index); }
  void SetPixel16WithChannel_G(int index, std::uint8_t value) { SetNibble(2 * index + 1, false, value, index); }
  void SetPixel16WithChannel_B(int index, std::uint8_t value) { SetNibble(2 * index, true, value, index); }
  void SetPixel16WithChannel_A(int index, std::uint8_t value) { SetNibble(2 * index, false, value, index); }

  std::span<std::uint8_t> GetRawDataReference() { return m_RawDatas.span(); }

 private:
  void SetNibble(int byte, bool high, std::uint8_t value, int index) {
    std::uint8_t& b = m_RawDatas[byte];
    b = high ? static_cast<std::uint8_t>((b & 0x0F) | (value & 0x0F) << 4)
             : static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F));
    MarkWritten(index);
  }
  void CopyToTexture(std::int64_t first, std::int64_t last) override { CopyRawRange(m_RawDatas.data(), first, last); }
  void DropArray() override { m_RawDatas.Release(); }

  engine::ZeroedBytes m_RawDatas;  // starts as zero pages: a mask never written costs no memory
};
