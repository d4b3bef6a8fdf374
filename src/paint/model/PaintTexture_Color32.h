#pragma once

#include <vector>

#include "engine/render/color.h"
#include "paint/model/PaintTexture.h"

// The 32-bit paint texture: an ARGB32 texture fed from an array of RGBA colours (element i = pixel i).
class PaintTexture_Color32 final : public PaintTexture {
 public:
  // Creates its own texture of that size. `colors` must hold width * height entries (a wrong size is logged and the
  // array resized, zero-filled).
  PaintTexture_Color32(int width, int height, std::vector<engine::Color32> colors, const std::string& name);
  // Wraps a texture the owner keeps; Dispose leaves it alive.
  PaintTexture_Color32(engine::Texture2DPtr texture, std::vector<engine::Color32> colors);

  void SetPixel32(int index, engine::Color32 color) {
    m_Colors[index] = color;
    MarkWritten(index);
  }
  void SetPixel32(int x, int y, engine::Color32 color) { SetPixel32(x + m_Width * y, color); }
  void SetPixel32WithChannel_R(int index, std::uint8_t value) {
    m_Colors[index].r = value;
    MarkWritten(index);
  }
  void SetPixel32WithChannel_G(int index, std::uint8_t value) {
    m_Colors[index].g = value;
    MarkWritten(index);
  }
  void SetPixel32WithChannel_B(int index, std::uint8_t value) {
    m_Colors[index].b = value;
    MarkWritten(index);
  }
  void SetPixel32WithChannel_A(int index, std::uint8_t value) {
    m_Colors[index].a = value;
    MarkWritten(index);
  }

  // The CPU array itself, for bulk writes; call SetDirty afterwards.
  std::vector<engine::Color32>& GetPixelsReference() { return m_Colors; }
  bool needDestroyTex() const { return m_NeedDestroyTex; }

 private:
  void CopyToTexture(std::int64_t first, std::int64_t last) override;
  void DropArray() override { std::vector<engine::Color32>().swap(m_Colors); }
  void FitArray();

  std::vector<engine::Color32> m_Colors;
};
