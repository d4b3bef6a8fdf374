/*
 * Builds a replay's paint texture from a picture's line art and writes rooms or single pixels into
 * it as the replay advances. Create chooses between an alpha mask and a colour texture, and the
 * later writes follow that choice. A write sets pixels and adds their rectangle to m_Changed; Tick
 * uploads the pixels, and TakeChangedArea hands over the area gathered so far, so a redraw can be
 * limited to it.
 */
#include "paint/replay/LV_DrawPlaybackHandle.h"

#include <algorithm>
#include <optional>

#include "paint/session/LV_DrawHandle.h"

// Alpha ends up 255 on line pixels and on rooms that are not valid, 0 elsewhere. The line art's
// colours are taken only when there is exactly one per pixel: a 4 x 2 picture with 7 colours
// starts black.
void LV_DrawPlaybackHandle::FillInitialColors(const LV_DrawTextureData& data, std::vector<engine::Color32>& colors) {
  const auto n = static_cast<std::size_t>(data.width) * static_cast<std::size_t>(data.height);
  const bool ownColors = data.useOriginalLineTexColors && data.lineTextureColors.size() == n;
  colors.resize(n);
  if (ownColors) {
    for (std::size_t i = 0; i < n; ++i) {
      const engine::Color32 c = data.lineTextureColors[i];
      colors[i] = {c.r, c.g, c.b, 0};
    }
  } else {
    std::fill(colors.begin(), colors.end(), engine::Color32{0, 0, 0, 0});
  }
  if (data.lineLayer) {
    // The cast turns a negative index into a huge one, so this one comparison rejects both ends of
    // the range.
    for (const std::int32_t g : data.lineLayer->grids)
      if (static_cast<std::size_t>(g) < n) colors[g].a = 255;
  }
  for (const auto& room : data.rooms) {
    if (room->isValid) continue;
    for (const std::int32_t g : room->grids) {
      if (static_cast<std::size_t>(g) >= n) continue;
      colors[g] = ownColors ? data.lineTextureColors[g] : engine::Color32{0, 0, 0, 0};
      colors[g].a = 255;
    }
  }
}

void LV_DrawPlaybackHandle::Create(LV_DrawTextureDataPtr data) {
  m_PaintTextureData = std::move(data);
  if (!m_PaintTextureData) return;
  DisposeTextures();
  const LV_DrawTextureData& d = *m_PaintTextureData;
  // Revealing needs the full-colour image: without one the rooms fill with their own colours, as in the normal
  // mode (an 8-bit mask over nothing would paint every room white).
  m_Use8BitPaintTex = d.useOriginalPicColors && d.originalColorTex;
  if (m_Use8BitPaintTex) {
    std::vector<std::uint8_t> bytes;
    LV_DrawHandle::FillInitial8BitPaintColors(d, bytes);
    m_Paint8BitTex =
        std::make_unique<PaintTexture_Alpha8>(d.width, d.height, std::move(bytes), "playbackPaintTex(8bit)");
  } else {
    std::vector<engine::Color32> colors;
    FillInitialColors(d, colors);
    m_PaintTex = std::make_unique<PaintTexture_Color32>(d.width, d.height, std::move(colors), "playbackPaintTex");
  }
  m_IsClear = false;
  m_Changed.SetPictureSize(d.width, d.height);
  m_Changed.MarkAll();
}

void LV_DrawPlaybackHandle::PaintRoom(const Room& room) {
  // Reset and Destroy drop textures and picture data together, so this return also keeps null data
  // from being read below.
  if (m_Use8BitPaintTex ? !m_Paint8BitTex : !m_PaintTex) return;
  const std::int32_t width = m_PaintTextureData->width;
  const std::int64_t n = static_cast<std::int64_t>(width) * m_PaintTextureData->height;
  // The box starts inside out, so the first pixel sets all four edges and a room without usable
  // pixels leaves x1 below x0 and reports nothing. At width 10, pixels 12 and 23 lie at (2, 1) and
  // (3, 2) and give the rectangle {2, 1, 2, 2}.
  std::int32_t x0 = width, x1 = -1, y0 = m_PaintTextureData->height, y1 = -1;
  for (const std::int32_t g : room.grids) {
    if (g < 0 || g >= n) continue;
    if (m_Use8BitPaintTex) m_Paint8BitTex->SetAlpha(g, 255);
    else m_PaintTex->SetPixel32(g, room.color);
    const std::int32_t y = g / width, x = g - y * width;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  if (x1 >= x0) m_Changed.Add({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
}

void LV_DrawPlaybackHandle::PaintPixel(std::int32_t index, engine::Color32 color) {
  if (m_Use8BitPaintTex ? !m_Paint8BitTex : !m_PaintTex) return;
  // The mask takes only the colour's alpha; red, green and blue are ignored.
  if (m_Use8BitPaintTex) m_Paint8BitTex->SetAlpha(index, color.a);
  else m_PaintTex->SetPixel32(index, color);
  const std::int32_t width = std::max(m_PaintTextureData->width, 1);
  m_Changed.Add({index % width, index / width, 1, 1});
}

void LV_DrawPlaybackHandle::PaintPixel(std::int32_t gx, std::int32_t gy, engine::Color32 color) {
  const std::int32_t width = m_PaintTextureData ? m_PaintTextureData->width : 0;
  PaintPixel(gx + gy * width, color);
}

bool LV_DrawPlaybackHandle::Tick() {
  bool any = false;
  if (m_PaintTex) any |= m_PaintTex->ApplyIfNeed();
  if (m_Paint8BitTex) any |= m_Paint8BitTex->ApplyIfNeed();
  return any;
}

LV_DrawPlaybackArea LV_DrawPlaybackHandle::TakeChangedArea() {
  // Copy and clear go together: a change is reported once, and later writes start a new area.
  LV_DrawPlaybackArea taken = m_Changed;
  m_Changed.Clear();
  return taken;
}

engine::Texture2DPtr LV_DrawPlaybackHandle::GetPaintTexture() const {
  if (m_Use8BitPaintTex) return m_Paint8BitTex ? m_Paint8BitTex->GetTexture() : nullptr;
  return m_PaintTex ? m_PaintTex->GetTexture() : nullptr;
}

void LV_DrawPlaybackHandle::DisposeTextures() {
  // Both pointers end up null, so the destructor can run this again after Reset or Destroy.
  if (m_PaintTex) m_PaintTex->Dispose();
  if (m_Paint8BitTex) m_Paint8BitTex->Dispose();
  m_PaintTex.reset();
  m_Paint8BitTex.reset();
}

void LV_DrawPlaybackHandle::Reset() {
  DisposeTextures();
  m_Changed.Clear();
  m_PaintTextureData.reset();
  m_IsClear = true;
}

void LV_DrawPlaybackHandle::Destroy() {
  DisposeTextures();
  m_PaintTextureData.reset();
  m_IsClear = true;
}
