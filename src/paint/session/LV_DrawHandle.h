#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture2d.h"
#include "paint/model/ColorChannel.h"
#include "paint/model/LV_DrawTextureData.h"
#include "paint/model/PaintTexture_Alpha8.h"
#include "paint/model/PaintTexture_Color16.h"
#include "paint/model/PaintTexture_Color32.h"

// The CPU-side paint state of the picture being painted: which pixels show their colour (the 32-bit paint texture,
// or the 8-bit reveal mask when painting reveals the full-colour image), which rooms are highlighted and which
// pixels are in a running fill animation (the special mask). Writes go to the CPU arrays and only mark the textures
// dirty; Tick uploads at most once a frame. Main thread only.
//
// Texture contents (pixel index x + y * width, as in the grid):
// - "paintTex": alpha 255 = drawn in its colour, alpha 0 = a room not yet painted; line pixels and rooms that are not
//   valid carry the line colour with alpha 255 from the start.
// - "paintTex(8bit)": 255 where the full-colour image shows (lines, rooms that are not valid, painted rooms), else 0.
// - "specialMaskTex" (RGBA4444 nibbles): R = 15 on the highlighted group; G, B, A = levels of up to three fills.
class LV_DrawHandle {
 public:
  static constexpr std::uint8_t kHighlightOn = 15;

  LV_DrawHandle() = default;
  ~LV_DrawHandle();
  LV_DrawHandle(const LV_DrawHandle&) = delete;
  LV_DrawHandle& operator=(const LV_DrawHandle&) = delete;

  void Init() {}
  // Makes the textures for a processed picture (nothing but remembering it when null). A Create without Reset
  // replaces the textures without disposing the old ones: callers Reset first.
  void Create(LV_DrawTextureDataPtr data);
  // Uploads each texture that changed (32-bit, special mask, 8-bit); true if any did.
  bool Tick();
  bool Flush() { return Tick(); }

  // The first room, walking the groups in number order, that holds the pixel; null for line pixels, rooms in no
  // group and pixels outside the picture.
  RoomPtr FindPaintTargetRoom(std::int32_t gx, std::int32_t gy) const;
  void PaintRoom(const RoomPtr& targetRoom);
  void PaintPixel(std::int32_t index, engine::Color32 color);
  void PaintPixel(std::int32_t gx, std::int32_t gy, engine::Color32 color);
  void PaintRoomAndPaintMaskWithChannel(const RoomPtr& targetRoom, std::uint8_t maskValue, int maskChannel);
  void ClearRoomMaskWithChannel(const RoomPtr& targetRoom, int maskChannel);
  // highlightColor is not stored: the mask carries only the highlight flag, the material its tint.
  void ShowHighlightRoomGroup(std::int32_t groupID, engine::Color highlightColor);
  void HideHighlightRoomGroup();
  void RestartToInitialColor();

  engine::Texture2DPtr GetPaintTexture() const;
  engine::Texture2DPtr GetSpecialMaskTexture() const;
  // The paint texture object in use (the reveal mask or the 32-bit texture), null before Create.
  const PaintTexture* GetPaintTextureObject() const {
    return m_Use8BitPaintTex ? static_cast<const PaintTexture*>(m_Paint8BitTex.get()) : m_PaintTex.get();
  }
  const LV_DrawTextureDataPtr& GetPaintTextureData() const { return m_PaintTextureData; }
  bool IsHighlight() const { return m_IsHighlight; }
  std::int32_t HighlightGroupID() const { return m_HighlightGroupID; }

  void Reset(bool removePaintTextureData);
  void Destroy();

  // The initial contents, also used by the replay and the picture tool.
  static void FillInitialPaintColors(const LV_DrawTextureData& data, std::vector<engine::Color32>& colors);
  static void FillInitial8BitPaintColors(const LV_DrawTextureData& data, std::vector<std::uint8_t>& bytes);

 private:
  void SetMaskChannel(const Room& room, int channel, std::uint8_t value);
  bool BoundsCover(const Room& room) const;
  void ClearHighlightPixels();
  void DisposeTextures();

  std::unique_ptr<PaintTexture_Color32> m_PaintTex;
  std::unique_ptr<PaintTexture_Color16> m_SpecialMaskTex;
  std::unique_ptr<PaintTexture_Alpha8> m_Paint8BitTex;
  bool m_Use8BitPaintTex = false;
  LV_DrawTextureDataPtr m_PaintTextureData;
  bool m_IsHighlight = false;
  std::int32_t m_HighlightGroupID = -1;
  // Rooms whose highlight channel may be set: clearing the highlight rewrites only these, not every pixel.
  std::vector<RoomPtr> m_HighlightedRooms;
};
