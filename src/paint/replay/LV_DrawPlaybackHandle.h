#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/color.h"
#include "engine/render/texture2d.h"
#include "paint/replay/LV_DrawPlaybackArea.h"
#include "paint/model/LV_DrawTextureData.h"
#include "paint/model/PaintTexture_Alpha8.h"
#include "paint/model/PaintTexture_Color32.h"

// The replay's paint textures: the paint processor's fill rules without special mask or highlight. Pictures that
// reveal their full-colour image get an 8-bit reveal mask ("playbackPaintTex(8bit)"), the others a 32-bit paint
// texture ("playbackPaintTex") that starts from the line art's own colours when the line art keeps them, else
// from the black case: a custom line colour is the material's alone. Writes only mark the texture dirty; Tick
// uploads. Main thread.
class LV_DrawPlaybackHandle {
 public:
  LV_DrawPlaybackHandle() = default;
  ~LV_DrawPlaybackHandle() { DisposeTextures(); }
  LV_DrawPlaybackHandle(const LV_DrawPlaybackHandle&) = delete;
  LV_DrawPlaybackHandle& operator=(const LV_DrawPlaybackHandle&) = delete;

  // Remembers the picture (nothing more for null) and makes its texture, disposing any it still holds.
  void Create(LV_DrawTextureDataPtr data);
  // The room's colour (or reveal 255) on every pixel of the room.
  void PaintRoom(const Room& room);
  void PaintPixel(std::int32_t index, engine::Color32 color);
  void PaintPixel(std::int32_t gx, std::int32_t gy, engine::Color32 color);
  // Uploads the 32-bit then the 8-bit texture if dirty; true if either did.
  bool Tick();
  bool Flush() { return Tick(); }
  // What the writes since the last call changed (everything after Create), and forgets it.
  LV_DrawPlaybackArea TakeChangedArea();
  void Reset();
  void Destroy();

  // The texture in use, null while clear.
  engine::Texture2DPtr GetPaintTexture() const;
  const LV_DrawTextureDataPtr& paintTextureData() const { return m_PaintTextureData; }
  bool IsClear() const { return m_IsClear; }
  bool uses8BitTexture() const { return m_Use8BitPaintTex; }

  // The 32-bit texture's starting colours (pixel index x + y * width).
  static void FillInitialColors(const LV_DrawTextureData& data, std::vector<engine::Color32>& colors);

 private:
  void DisposeTextures();

  std::unique_ptr<PaintTexture_Color32> m_PaintTex;
  std::unique_ptr<PaintTexture_Alpha8> m_Paint8BitTex;
  bool m_Use8BitPaintTex = false;
  LV_DrawTextureDataPtr m_PaintTextureData;
  bool m_IsClear = true;
  LV_DrawPlaybackArea m_Changed;
};
