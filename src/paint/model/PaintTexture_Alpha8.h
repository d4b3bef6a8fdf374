#pragma once

#include <vector>

#include "paint/model/PaintTexture.h"

// The 8-bit alpha paint texture; byte i is pixel i.
class PaintTexture_Alpha8 final : public PaintTexture {
 public:
  // The array becomes the CPU copy (moved, not copied). A wrong size is logged and the array resized, zero-filled.
  PaintTexture_Alpha8(int width, int height, std::vector<std::uint8_t> rawTexDatas, const std::string& name);

  void SetAlpha(int index, std::uint8_t a) {
    m_RawTexDatas[index] = a;
    MarkWritten(index);
  }
  void SetAlpha(int x, int y, std::uint8_t a) { SetAlpha(x + m_Width * y, a); }

  std::vector<std::uint8_t>& GetRawDataReference() { return m_RawTexDatas; }

 private:
  void CopyToTexture(std::int64_t first, std::int64_t last) override {
    CopyRawRange(m_RawTexDatas.data(), first, last);
  }
  void DropArray() override { std::vector<std::uint8_t>().swap(m_RawTexDatas); }

  std::vector<std::uint8_t> m_RawTexDatas;
};
