/*
 * Keeps the painted picture in CPU pixel arrays and hands it to the GPU in batches. Create fills
 * either a colour texture or an 8-bit mask from the picture data, plus a zeroed special mask, and
 * m_Use8BitPaintTex then steers every later paint, restart and lookup to the one in use. Painting
 * and highlighting write through the pixel setters, and nothing is uploaded until Tick.
 * m_HighlightedRooms ties the highlight calls together: whatever raises the R channel through them
 * records its room there, so that clearing touches just those rooms.
 */
#include "paint/session/LV_DrawHandle.h"

#include <algorithm>
#include <optional>

#include "engine/core/huge_pages.h"

namespace {
constexpr engine::Color32 kClear{0, 0, 0, 0};

// Needs colors already filled to width * height, since it writes by pixel index without resizing.
// keepOwnColors may be true only when lineTextureColors has one entry per pixel.
void PrefillLinesAndInvalidRooms(const LV_DrawTextureData& data, std::vector<engine::Color32>& colors,
                                 engine::Color32 lineColor, bool keepOwnColors) {
  if (data.lineLayer) {
    // Only alpha is raised, because the base fill has already put the line's RGB there: a custom
    // line pixel (10, 20, 30, 0) becomes (10, 20, 30, 255).
    for (const std::int32_t g : data.lineLayer->grids) colors[g].a = 255;
  }
  for (const auto& room : data.rooms) {
    if (room->isValid) continue;
    for (const std::int32_t g : room->grids) {
      colors[g] = keepOwnColors ? data.lineTextureColors[g] : lineColor;
      // Set after the copy, because both colour sources may carry another alpha, and a room that
      // is not valid has to be opaque from the start.
      colors[g].a = 255;
    }
  }
}
}  // namespace

LV_DrawHandle::~LV_DrawHandle() { DisposeTextures(); }

void LV_DrawHandle::FillInitialPaintColors(const LV_DrawTextureData& data, std::vector<engine::Color32>& colors) {
  const auto n = static_cast<std::size_t>(data.width) * data.height;
  if (colors.capacity() < n) {
    // Emptied first so that reserve has no old pixels to move into the new block. The advice is
    // given between reserve and the fills below, while the new block is still unwritten; the fills
    // need no more than n entries and so stay in it.
    colors = {};
    colors.reserve(n);
    engine::AdviseHugePages(colors.data(), n * sizeof(engine::Color32));
  }
  // Each case writes every pixel once (a resize followed by a fill wrote the picture twice).
  if (data.useOriginalLineTexColors && data.lineTextureColors.size() == n) {
    // The size test above is what allows indexing lineTextureColors by pixel here and in the
    // prefill. A line texture of another size falls through to the custom or the clear case.
    colors.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      colors[i] = {data.lineTextureColors[i].r, data.lineTextureColors[i].g, data.lineTextureColors[i].b, 0};
    PrefillLinesAndInvalidRooms(data, colors, {}, true);
  } else if (data.useCustomLineColor) {
    engine::Color32 line = data.customLineColor.To32();
    // Rooms not yet painted hold the line colour at alpha 0, so it stays invisible there; the
    // prefill then makes the line pixels and the rooms that are not valid opaque.
    line.a = 0;
    colors.assign(n, line);
    PrefillLinesAndInvalidRooms(data, colors, line, false);
  } else {
    colors.assign(n, kClear);
    PrefillLinesAndInvalidRooms(data, colors, {0, 0, 0, 0}, false);
  }
}

// Same rule as the colour version reduced to one byte per pixel. assign overwrites the old
// contents, so it serves a new array and a restart alike.
void LV_DrawHandle::FillInitial8BitPaintColors(const LV_DrawTextureData& data, std::vector<std::uint8_t>& bytes) {
  bytes.assign(static_cast<std::size_t>(data.width) * data.height, 0);
  if (data.lineLayer) {
    for (const std::int32_t g : data.lineLayer->grids) bytes[g] = 255;
  }
  for (const auto& room : data.rooms) {
    if (room->isValid) continue;
    for (const std::int32_t g : room->grids) bytes[g] = 255;
  }
}

void LV_DrawHandle::Create(LV_DrawTextureDataPtr data) {
  m_PaintTextureData = std::move(data);
  if (!m_PaintTextureData) return;
  const LV_DrawTextureData& d = *m_PaintTextureData;
  // Revealing needs the full-colour image: without one the rooms fill with their own colours, as in the normal
  // mode (an 8-bit mask over nothing would paint every room white).
  m_Use8BitPaintTex = d.useOriginalPicColors && d.originalColorTex;
  if (m_Use8BitPaintTex) {
    std::vector<std::uint8_t> bytes;
    FillInitial8BitPaintColors(d, bytes);
    m_Paint8BitTex = std::make_unique<PaintTexture_Alpha8>(d.width, d.height, std::move(bytes), "paintTex(8bit)");
  } else {
    std::vector<engine::Color32> colors;
    FillInitialPaintColors(d, colors);
    m_PaintTex = std::make_unique<PaintTexture_Color32>(d.width, d.height, std::move(colors), "paintTex");
  }
  // A new 16-bit texture is zeroed: every channel starts at 0.
  m_SpecialMaskTex = std::make_unique<PaintTexture_Color16>(d.width, d.height, "specialMaskTex");
  // The new mask has no highlight, so the old state must go too: with the flag still set, showing
  // the same group again would return early and draw nothing.
  m_IsHighlight = false;
  m_HighlightGroupID = -1;
  m_HighlightedRooms.clear();
}

bool LV_DrawHandle::Tick() {
  bool any = false;
  // The |= form runs each ApplyIfNeed whatever the earlier ones returned. Joining them with ||
  // would skip the later uploads once one texture had changed.
  if (m_PaintTex) any |= m_PaintTex->ApplyIfNeed();
  if (m_SpecialMaskTex) any |= m_SpecialMaskTex->ApplyIfNeed();
  if (m_Paint8BitTex) any |= m_Paint8BitTex->ApplyIfNeed();
  return any;
}

RoomPtr LV_DrawHandle::FindPaintTargetRoom(std::int32_t gx, std::int32_t gy) const {
  if (!m_PaintTextureData || !m_PaintTextureData->gridData) return nullptr;
  // The pixel's own room id answers what walking every group's rooms would, at constant cost.
  const GridCoreData& grid = *m_PaintTextureData->gridData;
  // The size check covers a grid whose room ids were not filled in; without it the lookup below
  // could read past the array.
  if (!grid.InBounds(gx, gy) || grid.roomIDs.size() != static_cast<std::size_t>(grid.length)) return nullptr;
  const std::uint16_t id = grid.roomIDs[grid.GetGridIndex(gx, gy)];
  if (id == GridCoreData::kNoRoom) return nullptr;
  RoomPtr room = m_PaintTextureData->GetRoom(id);
  if (!room || room->groupID < 1) return nullptr;
  // A room is in a group only when its group number was set by that group.
  const auto& groups = m_PaintTextureData->roomGroups;
  // Group numbers start at 1 and are expected at position number - 1: a room with groupID 3 is
  // looked up in groups[2] and accepted only if that group's own number is 3. The test for less
  // than 1 above keeps the subtraction from wrapping.
  const auto gi = static_cast<std::size_t>(room->groupID - 1);
  if (gi >= groups.size() || groups[gi]->groupID != room->groupID) return nullptr;
  return room;
}

bool LV_DrawHandle::BoundsCover(const Room& room) const {
  // Uploads may stay inside a room's columns only when its bounds are plausible: a box at least as large as the
  // room that holds its first and last pixel. Rooms made without bounds upload whole rows.
  const RoomBounds& b = room.bounds;
  const std::int32_t width = m_PaintTextureData ? m_PaintTextureData->width : 0;
  if (width <= 0 || room.grids.empty() || b.left > b.right || b.down > b.up || b.left < 0 || b.right >= width)
    return false;
  // Both edges are inclusive, hence the + 1: left 2, right 5, down 1, up 3 gives 4 * 3 = 12, so a
  // room of 13 pixels cannot fit and is refused. The product is taken in 64 bits.
  const std::int64_t area = static_cast<std::int64_t>(b.right - b.left + 1) * (b.up - b.down + 1);
  if (area < static_cast<std::int64_t>(room.grids.size())) return false;
  // Testing two pixels keeps the cost constant for large rooms. With width 100, pixel 250 is x 50,
  // y 2.
  for (const std::int32_t g : {room.grids.front(), room.grids.back()}) {
    const std::int32_t x = g % width, y = g / width;
    if (x < b.left || x > b.right || y < b.down || y > b.up) return false;
  }
  return true;
}

// Writes the room's own colour to every pixel it holds, or just that colour's alpha in mask mode.
// It leaves the special mask alone.
void LV_DrawHandle::PaintRoom(const RoomPtr& targetRoom) {
  if (!targetRoom) return;
  const RoomBounds& b = targetRoom->bounds;
  const bool known = BoundsCover(*targetRoom);
  if (m_Use8BitPaintTex) {
    if (!m_Paint8BitTex) return;
    // The optional lets the scope exist only for usable bounds while still lasting through the
    // pixel loop; declared inside the if, it would end before the first write.
    std::optional<PaintTexture::ColumnScope> columns;
    if (known) columns.emplace(*m_Paint8BitTex, b.left, b.right);
    for (const std::int32_t g : targetRoom->grids) m_Paint8BitTex->SetAlpha(g, targetRoom->color.a);
  } else {
    if (!m_PaintTex) return;
    std::optional<PaintTexture::ColumnScope> columns;
    if (known) columns.emplace(*m_PaintTex, b.left, b.right);
    for (const std::int32_t g : targetRoom->grids) m_PaintTex->SetPixel32(g, targetRoom->color);
  }
}

void LV_DrawHandle::PaintPixel(std::int32_t index, engine::Color32 color) {
  if (m_Use8BitPaintTex) {
    if (m_Paint8BitTex) m_Paint8BitTex->SetAlpha(index, color.a);
  } else if (m_PaintTex) {
    m_PaintTex->SetPixel32(index, color);
  }
}

void LV_DrawHandle::PaintPixel(std::int32_t gx, std::int32_t gy, engine::Color32 color) {
  if (!m_PaintTextureData) return;
  // The coordinates must lie inside the picture, as no check is made here: with width 100, (3, 2)
  // is index 203, but gx 100 would land on the next row.
  PaintPixel(gx + m_PaintTextureData->width * gy, color);
}

// Callers must have checked m_SpecialMaskTex, which is dereferenced at once. It changes one
// channel of the room's pixels, and a channel outside 0 to 3 writes nothing.
void LV_DrawHandle::SetMaskChannel(const Room& room, int channel, std::uint8_t value) {
  PaintTexture_Color16& mask = *m_SpecialMaskTex;
  std::optional<PaintTexture::ColumnScope> columns;
  if (BoundsCover(room)) columns.emplace(mask, room.bounds.left, room.bounds.right);
  switch (channel) {
    case 0:
      for (const std::int32_t g : room.grids) mask.SetPixel16WithChannel_R(g, value);
      break;
    case 1:
      for (const std::int32_t g : room.grids) mask.SetPixel16WithChannel_G(g, value);
      break;
    case 2:
      for (const std::int32_t g : room.grids) mask.SetPixel16WithChannel_B(g, value);
      break;
    case 3:
      for (const std::int32_t g : room.grids) mask.SetPixel16WithChannel_A(g, value);
      break;
    default: break;
  }
}

void LV_DrawHandle::PaintRoomAndPaintMaskWithChannel(const RoomPtr& targetRoom, std::uint8_t maskValue,
                                                     int maskChannel) {
  // Everything both steps need is checked before the first write, so a room is not painted without
  // its mask value.
  if (!targetRoom || !m_SpecialMaskTex || (m_Use8BitPaintTex ? !m_Paint8BitTex : !m_PaintTex)) return;
  if (maskChannel >= 0 && maskChannel <= 3) {
    PaintRoom(targetRoom);
    // A channel holds four bits, so the value is cut to 0 to 15: 15 stays 15, while 16 becomes 0.
    SetMaskChannel(*targetRoom, maskChannel, static_cast<std::uint8_t>(maskValue & 0x0F));
    // R is the highlight channel, so the room is remembered for ClearHighlightPixels. A room
    // listed twice is simply zeroed twice.
    if (maskChannel == static_cast<int>(ColorChannel::R)) m_HighlightedRooms.push_back(targetRoom);
  }
  // The writes above mark their own pixels dirty: marking whole textures would upload every pixel per animated tap.
}

void LV_DrawHandle::ClearRoomMaskWithChannel(const RoomPtr& targetRoom, int maskChannel) {
  if (!targetRoom || !m_SpecialMaskTex) return;
  SetMaskChannel(*targetRoom, maskChannel, 0);
}

void LV_DrawHandle::ClearHighlightPixels() {
  if (m_SpecialMaskTex) {
    for (const auto& room : m_HighlightedRooms) SetMaskChannel(*room, static_cast<int>(ColorChannel::R), 0);
  }
  m_HighlightedRooms.clear();
}

void LV_DrawHandle::ShowHighlightRoomGroup(std::int32_t groupID, engine::Color highlightColor) {
  (void)highlightColor.To32();
  if (m_IsHighlight && m_HighlightGroupID == groupID) return;
  // The old group must be cleared before the new one is written, because both use the R channel
  // and the same list.
  if (m_IsHighlight) ClearHighlightPixels();
  if (m_PaintTextureData && m_SpecialMaskTex) {
    for (const auto& group : m_PaintTextureData->roomGroups) {
      if (group->groupID != groupID) continue;
      for (const auto& room : group->rooms) {
        SetMaskChannel(*room, static_cast<int>(ColorChannel::R), kHighlightOn);
        m_HighlightedRooms.push_back(room);
      }
      break;
    }
  }
  m_IsHighlight = true;
  m_HighlightGroupID = groupID;
}

void LV_DrawHandle::HideHighlightRoomGroup() {
  ClearHighlightPixels();
  // The group number is kept; it has no effect on the next show call, which compares it only while
  // the flag is set.
  m_IsHighlight = false;
}

void LV_DrawHandle::RestartToInitialColor() {
  if (!m_PaintTextureData) return;
  if (m_Use8BitPaintTex && m_Paint8BitTex) {
    FillInitial8BitPaintColors(*m_PaintTextureData, m_Paint8BitTex->GetRawDataReference());
    // The fill writes straight into the array and bypasses the setters that mark pixels dirty, so
    // the whole texture has to be marked by hand or the restart would not reach the screen.
    m_Paint8BitTex->SetDirty();
  } else if (m_PaintTex) {
    FillInitialPaintColors(*m_PaintTextureData, m_PaintTex->GetPixelsReference());
    m_PaintTex->SetDirty();
  }
}

engine::Texture2DPtr LV_DrawHandle::GetPaintTexture() const {
  if (m_Use8BitPaintTex) return m_Paint8BitTex ? m_Paint8BitTex->GetTexture() : nullptr;
  return m_PaintTex ? m_PaintTex->GetTexture() : nullptr;
}

engine::Texture2DPtr LV_DrawHandle::GetSpecialMaskTexture() const {
  return m_SpecialMaskTex ? m_SpecialMaskTex->GetTexture() : nullptr;
}

// Shared by the destructor, Reset and Destroy. Each pointer is disposed before it is released and
// is null afterwards, so a second call does nothing. The picture data is left for the caller to
// keep or drop.
void LV_DrawHandle::DisposeTextures() {
  if (m_PaintTex) m_PaintTex->Dispose();
  if (m_SpecialMaskTex) m_SpecialMaskTex->Dispose();
  if (m_Paint8BitTex) m_Paint8BitTex->Dispose();
  m_PaintTex.reset();
  m_SpecialMaskTex.reset();
  m_Paint8BitTex.reset();
  m_HighlightedRooms.clear();
}

void LV_DrawHandle::Reset(bool removePaintTextureData) {
  DisposeTextures();
  if (removePaintTextureData) m_PaintTextureData.reset();
}

void LV_DrawHandle::Destroy() {
  DisposeTextures();
  m_PaintTextureData.reset();
}
