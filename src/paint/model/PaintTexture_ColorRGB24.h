/*
 * Stores colour writes in a tightly packed byte array and reports each written pixel through
 * MarkWritten, while CopyToTexture hands a pixel range of that array to CopyRawRange. The setters
 * check no index, so callers must stay within the picture.
 */
#pragma once

#include <vector>

#include "paint/model/PaintTexture.h"

// The 24-bit colour paint texture; pixel i is bytes 3i (R), 3i + 1 (G), 3i + 2 (B).
class PaintTexture_ColorRGB24 final : public PaintTexture {
 public:
  PaintTexture_ColorRGB24(int width, int height, const std::string& name);

  void SetPixel24(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    m_RawDatas[3 * index] = r;
    m_RawDatas[3 * index + 1] = g;
    m_RawDatas[3 * index + 2] = b;
    MarkWritten(index);
  }
  void SetPixel24(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SetPixel24(x + m_Width * y, r, g, b);
  }
  void SetPixel24WithChannel_R(int index, std::uint8_t value) { SetByte(3 * index, value, index); }
  void SetPixel24WithChannel_G(int index, std::uint8_t value) { SetByte(3 * index + 1, value, index); }
  void SetPixel24WithChannel_B(int index, std::uint8_t value) { SetByte(3 * index + 2, value, index); }

  // Writes made through this reference bypass MarkWritten, so they are not reported pixel by
  // pixel.
  std::vector<std::uint8_t>& GetRawDataReference() { return m_RawDatas; }

 private:
  void SetByte(int byte, std::uint8_t value, int index) {
    m_RawDatas[byte] = value;
    MarkWritten(index);
  }
  void CopyToTexture(std::int64_t first, std::int64_t last) override { CopyRawRange(m_RawDatas.data(), first, last); }
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  void DropArray() override { std::vector<std::uint8_t>().swap(m_RawDatas); }

  std::vector<std::uint8_t> m_RawDatas;
};
