/*
 * Builds a tiny hand-made picture and drives LV_DrawHandle through creation, painting,
 * highlighting and teardown, checking single pixels of its two textures. Painting and mask calls
 * leave changes pending, Tick uploads them and returns whether there was anything to upload, and
 * the tests then read the textures back. Nibble ticks before it reads the mask, whereas
 * PaintPixels does not, so a fresh paint change needs a Tick or a Nibble call before PaintPixels
 * can be relied on. Each test builds its own picture and handle, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "paint/session/LV_DrawHandle.h"

namespace {

using engine::Color32;

// A 4 x 2 picture: pixel 0 is a line, rooms 1 (pixels 1, 2) and 2 (pixels 4, 5) in groups 1 and 2, room 3
// (pixel 6) not valid, room 4 (pixel 7) valid but in no group, pixel 3 in no room.
LV_DrawTextureDataPtr SmallPicture() {
  auto d = std::make_shared<LV_DrawTextureData>();
  d->width = 4;
  d->height = 2;
  d->gridData = std::make_shared<GridCoreData>(4, 2);
  // Pixels start out in no room; the room lambda below overwrites its own pixels, which leaves the
  // line pixel 0 and the stray pixel 3 on kNoRoom.
  d->gridData->roomIDs.assign(8, GridCoreData::kNoRoom);
  d->gridData->lineFactors.assign(8, 0);
  d->gridData->lineFactors[0] = 255;
  d->lineLayer = std::make_shared<LineLayer>();
  d->lineLayer->Add(0);
  const auto room = [&](int id, std::vector<int> grids, bool valid, Color32 c) {
    auto r = std::make_shared<Room>();
    r->roomID = id;
    r->grids.assign(grids.begin(), grids.end());
    r->isValid = valid;
    r->color = c;
    // Membership is stored twice, as the room's pixel list and as a room id per pixel, and the two
    // must agree for lookups by position and fills by room to match.
    for (const int g : grids) d->gridData->roomIDs[g] = static_cast<std::uint16_t>(id);
    d->rooms.push_back(r);
    return r;
  };
  auto r1 = room(1, {1, 2}, true, {200, 10, 10, 255});
  auto r2 = room(2, {4, 5}, true, {10, 200, 10, 255});
  room(3, {6}, false, {0, 0, 0, 255});
  room(4, {7}, true, {1, 2, 3, 255});
  for (int i = 0; i < 2; ++i) {
    auto g = std::make_shared<RoomGroup>();
    g->groupID = i + 1;
    g->color = (i == 0 ? r1 : r2)->color;
    g->Add(i == 0 ? r1 : r2);
    g->UpdateRoomsData();
    d->roomGroups.push_back(g);
  }
  // Runs last, so that it sees the finished rooms, groups and line layer.
  d->ProcessData();
  return d;
}

std::vector<Color32> PaintPixels(LV_DrawHandle& h) { return h.GetPaintTexture()->GetPixels32(); }

// Reads one 4-bit channel of a mask pixel. A pixel takes two bytes, the second holding R in its
// high half and G in its low half, the first B and A likewise: pixel 4 is raw[8] and raw[9], and
// its R is raw[9] >> 4. The Tick uploads pending changes first, and so also uses up the "changed"
// answer a later Tick would have given.
int Nibble(LV_DrawHandle& h, int index, ColorChannel ch) {
  h.Tick();
  const auto raw = h.GetSpecialMaskTexture()->GetRawTextureData();
  const std::uint8_t b0 = raw[2 * index], b1 = raw[2 * index + 1];
  switch (ch) {
    case ColorChannel::R: return b1 >> 4;
    case ColorChannel::G: return b1 & 15;
    case ColorChannel::B: return b0 >> 4;
    case ColorChannel::A: return b0 & 15;
  }
  return -1;
}

TEST(LV_DrawHandle, InitialFillsForEachLineMode) {
  struct Case {
    const char* name;
    bool own, custom;
    Color32 line;       // colour of line and invalid-room pixels
    Color32 unpainted;  // colour of room pixels
  } cases[] = {
      {"plain", false, false, {0, 0, 0, 255}, {0, 0, 0, 0}},
      {"custom", false, true, {51, 102, 255, 255}, {51, 102, 255, 0}},
      {"own colours", true, false, {9, 9, 9, 255}, {9, 9, 9, 0}},
  };
  for (const auto& c : cases) {
    auto d = SmallPicture();
    d->useCustomLineColor = c.custom;
    // As bytes this is 0.2 * 255 = 51, 0.4 * 255 = 102 and 255, the line colour the "custom" case
    // expects.
    d->customLineColor = {0.2f, 0.4f, 1.0f, 1.0f};
    d->useOriginalLineTexColors = c.own;
    // The alpha of 77 must not come through: drawn pixels get 255 and unpainted ones 0, while the
    // red, green and blue are kept.
    if (c.own) d->lineTextureColors.assign(8, {9, 9, 9, 77});
    LV_DrawHandle h;
    h.Create(d);
    EXPECT_TRUE(h.Tick());
    const auto px = PaintPixels(h);
    EXPECT_EQ(px[0], c.line) << c.name;
    EXPECT_EQ(px[6], c.line) << c.name << ": a room that is not valid is drawn from the start";
    EXPECT_EQ(px[1], c.unpainted) << c.name;
    EXPECT_EQ(px[7], c.unpainted) << c.name << ": valid rooms in no group stay unpainted";
    EXPECT_FALSE(h.IsHighlight());
    EXPECT_EQ(h.HighlightGroupID(), -1);
    EXPECT_EQ(Nibble(h, 1, ColorChannel::R), 0);
  }
}

TEST(LV_DrawHandle, FindPaintTargetRoomOnlyAnswersRoomsInGroups) {
  LV_DrawHandle h;
  h.Create(SmallPicture());
  // The index is gx + gy * 4, so (2, 1) is pixel 6, the room that is not valid, and (3, 1) is
  // pixel 7, the room in no group. Range has to be checked per axis: (4, 0) would otherwise wrap
  // to pixel 4 and answer room 2.
  struct Case {
    int gx, gy, room;  // -1: none
  } cases[] = {{1, 0, 1},  {2, 0, 1},  {0, 1, 2},  {0, 0, -1},  {3, 0, -1},
               {2, 1, -1}, {3, 1, -1}, {4, 0, -1}, {-1, 0, -1}, {0, 2, -1}};
  for (const auto& c : cases) {
    const auto room = h.FindPaintTargetRoom(c.gx, c.gy);
    EXPECT_EQ(room ? room->roomID : -1, c.room) << c.gx << "," << c.gy;
  }
}

TEST(LV_DrawHandle, PaintingAndRestart) {
  auto d = SmallPicture();
  LV_DrawHandle h;
  h.Create(d);
  h.PaintRoom(d->GetRoom(1));
  // A null room is accepted and changes nothing.
  h.PaintRoom(nullptr);
  EXPECT_TRUE(h.Tick());
  EXPECT_FALSE(h.Tick()) << "nothing changed since the last upload";
  auto px = PaintPixels(h);
  EXPECT_EQ(px[1], d->GetRoom(1)->color);
  EXPECT_EQ(px[2], d->GetRoom(1)->color);
  EXPECT_EQ(px[4].a, 0);
  h.RestartToInitialColor();
  h.Tick();
  px = PaintPixels(h);
  EXPECT_EQ(px[1].a, 0);
  EXPECT_EQ(px[0], (Color32{0, 0, 0, 255})) << "lines stay drawn";
}

TEST(LV_DrawHandle, RevealMaskInEightBitMode) {
  auto d = SmallPicture();
  d->useOriginalPicColors = true;
  d->originalColorTex = engine::Texture2D::Create(4, 2, engine::TextureFormat::RGBA32, false, "originCol");
  LV_DrawHandle h;
  h.Create(d);
  ASSERT_TRUE(h.GetPaintTexture());
  EXPECT_EQ(h.GetPaintTexture()->format(), engine::TextureFormat::Alpha8);
  h.PaintRoom(d->GetRoom(2));
  h.Tick();
  auto raw = h.GetPaintTexture()->GetRawTextureData();
  // Alpha8 has one byte per pixel, 255 where the picture shows. Pixel 0 is the line, 4 and 5 are
  // the room just painted, and 6 belongs to the room that is not valid and shows from the start.
  EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.begin() + 8),
            (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 255, 255, 0}));
  h.RestartToInitialColor();
  h.Tick();
  raw = h.GetPaintTexture()->GetRawTextureData();
  // The restart hides the painted room again but keeps pixel 6, which was part of the initial
  // fill.
  EXPECT_EQ(raw[4], 0);
  EXPECT_EQ(raw[6], 255);
  d->originalColorTex->Destroy();
}

TEST(LV_DrawHandle, RevealWithoutAColourImagePaintsTheRoomsColours) {
  auto d = SmallPicture();
  d->useOriginalPicColors = true;
  LV_DrawHandle h;
  h.Create(d);
  ASSERT_TRUE(h.GetPaintTexture());
  EXPECT_NE(h.GetPaintTexture()->format(), engine::TextureFormat::Alpha8) << "a mask over no image paints white";
  h.PaintRoom(d->GetRoom(1));
  h.Tick();
  EXPECT_EQ(PaintPixels(h)[1], d->GetRoom(1)->color);
}

TEST(LV_DrawHandle, HighlightSwitching) {
  auto d = SmallPicture();
  LV_DrawHandle h;
  h.Create(d);
  const engine::Color grey{0.7f, 0.7f, 0.7f, 1};
  h.ShowHighlightRoomGroup(1, grey);
  EXPECT_EQ(Nibble(h, 1, ColorChannel::R), 15);
  EXPECT_EQ(Nibble(h, 4, ColorChannel::R), 0);
  h.ShowHighlightRoomGroup(1, grey);
  // The Nibble calls above have already uploaded the first highlight, so a true here could only
  // come from the repeated call.
  EXPECT_FALSE(h.Tick()) << "the same group again changes nothing";
  h.ShowHighlightRoomGroup(2, grey);
  // Switching has to clear the old group's pixels as well as set the new ones, since both share
  // the R channel.
  EXPECT_EQ(Nibble(h, 1, ColorChannel::R), 0);
  EXPECT_EQ(Nibble(h, 2, ColorChannel::R), 0);
  EXPECT_EQ(Nibble(h, 5, ColorChannel::R), 15);
  // A number no group has: nothing highlighted, the state still on.
  h.ShowHighlightRoomGroup(9, grey);
  EXPECT_TRUE(h.IsHighlight());
  EXPECT_EQ(h.HighlightGroupID(), 9);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Nibble(h, i, ColorChannel::R), 0) << i;
  h.ShowHighlightRoomGroup(1, grey);
  h.HideHighlightRoomGroup();
  EXPECT_FALSE(h.IsHighlight());
  EXPECT_EQ(Nibble(h, 1, ColorChannel::R), 0);
}

TEST(LV_DrawHandle, MaskChannelsAreIndependent) {
  auto d = SmallPicture();
  LV_DrawHandle h;
  h.Create(d);
  h.ShowHighlightRoomGroup(1, {0.7f, 0.7f, 0.7f, 1});
  h.PaintRoomAndPaintMaskWithChannel(d->GetRoom(1), 9, static_cast<int>(ColorChannel::G));
  EXPECT_EQ(Nibble(h, 1, ColorChannel::R), 15);
  EXPECT_EQ(Nibble(h, 1, ColorChannel::G), 9);
  EXPECT_EQ(PaintPixels(h)[1], d->GetRoom(1)->color);
  // 0x1A & 15 is 10; the upper bits must not spill into B, which shares the byte with A.
  h.PaintRoomAndPaintMaskWithChannel(d->GetRoom(1), 0x1A, static_cast<int>(ColorChannel::A));
  EXPECT_EQ(Nibble(h, 2, ColorChannel::A), 10) << "only the low 4 bits";
  h.ClearRoomMaskWithChannel(d->GetRoom(1), static_cast<int>(ColorChannel::G));
  EXPECT_EQ(Nibble(h, 1, ColorChannel::G), 0);
  EXPECT_EQ(Nibble(h, 1, ColorChannel::A), 10);
  EXPECT_EQ(Nibble(h, 1, ColorChannel::R), 15);
  h.PaintRoomAndPaintMaskWithChannel(d->GetRoom(2), 5, 4);  // no such channel: nothing written
  EXPECT_EQ(PaintPixels(h)[4].a, 0);
  EXPECT_EQ(Nibble(h, 4, ColorChannel::B), 0);
}

TEST(LV_DrawHandle, ResetAndDestroyFreeEveryTexture) {
  // Counted before anything is created, so the checks compare differences and do not depend on
  // textures other tests left alive.
  const int before = engine::Texture::LiveCount();
  auto d = SmallPicture();
  LV_DrawHandle h;
  h.Create(d);
  EXPECT_EQ(engine::Texture::LiveCount(), before + 2);
  // Reset frees both textures but keeps the picture data, and the handle can be created again
  // afterwards; Destroy lets go of the data too.
  h.Reset(false);
  EXPECT_EQ(engine::Texture::LiveCount(), before);
  EXPECT_EQ(h.GetPaintTextureData(), d);
  EXPECT_FALSE(h.GetPaintTexture());
  h.Create(d);
  h.Destroy();
  EXPECT_EQ(engine::Texture::LiveCount(), before);
  EXPECT_FALSE(h.GetPaintTextureData());
}

}  // namespace
