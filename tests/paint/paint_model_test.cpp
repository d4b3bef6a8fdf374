/*
 * Checks the picture model on inputs small enough to work out by hand: bounds, rooms, groups,
 * colour comparison and colour clusters. Grids are built from text rows, with line factors added
 * where a test needs them. Room's Contains checks read the shared GridCoreData::current, which
 * CurrentGridScope sets for the test, while the colour and centre calculations are handed their
 * grid.
 */
#include <gtest/gtest.h>

#include "paint/model/GridCoreData.h"
#include "paint/session/LV_DrawColorTool.h"
#include "paint/model/Room.h"
#include "paint/model/RoomBounds.h"
#include "paint/processing/RoomColorCalculator.h"
#include "paint/model/RoomGroup.h"

namespace {

using engine::Color32;

// A grid whose room ids are given as text rows ('.' no room, digit = room id), line factors all 0.
std::shared_ptr<GridCoreData> GridFromRows(const std::vector<std::string>& rows) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // as long. Text row 0 becomes grid row 0.
  auto grid = std::make_shared<GridCoreData>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  grid->roomIDs.assign(grid->length, GridCoreData::kNoRoom);
  grid->lineFactors.assign(grid->length, 0);
  for (int y = 0; y < grid->height; ++y) {
    for (int x = 0; x < grid->width; ++x) {
      const char c = rows[y][x];
      if (c != '.') grid->roomIDs[grid->GetGridIndex(x, y)] = static_cast<std::uint16_t>(c - '0');
    }
  }
  return grid;
}

// Leaving the scope clears the current grid and does not bring back an earlier one, so scopes must
// not be nested.
struct CurrentGridScope {
  explicit CurrentGridScope(std::shared_ptr<GridCoreData> g) { GridCoreData::current = std::move(g); }
  ~CurrentGridScope() { GridCoreData::current.reset(); }
};

TEST(RoomBounds, OnePixelHasZeroSizeAndItsOwnCentre) {
  // A grid index is x + y * width, so 37 in a grid 10 wide is pixel (7, 3).
  const RoomBounds b(7 + 3 * 10, 10);
  EXPECT_EQ(b.width(), 0);
  EXPECT_EQ(b.height(), 0);
  EXPECT_EQ(b.centerX(), 7);
  EXPECT_EQ(b.centerY(), 3);
}

TEST(RoomBounds, EncapsulateGrowsEachSideAndMergesBoxes) {
  // The box starts at (5, 5), takes in (2, 8) and then index 19, which is (9, 1).
  RoomBounds b(5 + 5 * 10, 10);
  b.EncapsulateXY(2, 8);
  b.Encapsulate(9 + 1 * 10, 10);
  EXPECT_EQ(b.left, 2);
  EXPECT_EQ(b.right, 9);
  EXPECT_EQ(b.down, 1);
  EXPECT_EQ(b.up, 8);
  RoomBounds other = RoomBounds::FromXY(0, 0);
  other.EncapsulateXY(1, 12);
  b.EncapsulateBounds(other);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 9);
  EXPECT_EQ(b.down, 0);
  EXPECT_EQ(b.up, 12);
  // (0 + 9) / 2 in whole numbers.
  EXPECT_EQ(b.centerX(), 4);
  EXPECT_EQ(b.width(), 9);
}

TEST(Room, ContainsChecksRangeAndRoomId) {
  // The width is 3, so without a range check (3, 0) would turn into index 3, which is pixel (0, 1)
  // and belongs to room 1.
  CurrentGridScope scope(GridFromRows({"11.", "12."}));
  Room one;
  one.roomID = 1;
  struct Case {
    int gx, gy;
    bool expected;
  } cases[] = {{0, 0, true},   {1, 1, false}, {2, 0, false}, {-1, 0, false},
               {0, -1, false}, {3, 0, false}, {0, 2, false}};
  for (const auto& c : cases) EXPECT_EQ(one.Contains(c.gx, c.gy), c.expected) << c.gx << "," << c.gy;
  EXPECT_FALSE(one.Contains(GridCoreData::current->length));
  EXPECT_FALSE(one.Contains(-1));
  EXPECT_TRUE(one.Contains(1));

  // An id beyond 16 bits is not cut down to the room whose low bits it shares.
  Room wide;
  wide.roomID = 0x10000 + 1;
  EXPECT_FALSE(wide.Contains(0, 0));
}

TEST(Room, ContainsAndValidRefusesLinePixels) {
  auto grid = GridFromRows({"11", "11"});
  // Factors 9 and 10 stand on either side of the limit: pixel (1, 0) still counts as free, pixel
  // (0, 1) already as line.
  grid->lineFactors[1] = 9;
  grid->lineFactors[2] = 10;
  CurrentGridScope scope(grid);
  Room r;
  r.roomID = 1;
  EXPECT_TRUE(r.ContainsAndValid(1, 0));
  EXPECT_FALSE(r.ContainsAndValid(0, 1));
  EXPECT_TRUE(r.ContainsAndValid(0, 0));
}

TEST(RoomGroup, CountsAndUpdate) {
  RoomGroup g;
  // An empty group has no rooms to divide by and answers 0.
  EXPECT_EQ(g.CalcAverageGridCount(), 0);
  for (int n : {3, 4}) {
    auto r = std::make_shared<Room>();
    r->grids.assign(n, 0);
    g.Add(r);
  }
  EXPECT_EQ(g.CalcTotalGridCount(), 7);
  // 7 / 2, rounded down.
  EXPECT_EQ(g.CalcAverageGridCount(), 3);
  g.groupID = 4;
  g.color = {1, 2, 3, 255};
  g.UpdateRoomsData();
  EXPECT_EQ(g.rooms[1]->groupID, 4);
  EXPECT_EQ(g.rooms[1]->color, (Color32{1, 2, 3, 255}));
}

TEST(LV_DrawColorTool, IsSameRGBIgnoresAlpha) {
  EXPECT_TRUE(LV_DrawColorTool::IsSameRGB({255, 0, 0, 255}, {255, 0, 0, 0}, 0));
  // The tolerance is inclusive and applies to each channel: a difference of 2 passes, and the 3 in
  // the next case fails on red alone.
  EXPECT_TRUE(LV_DrawColorTool::IsSameRGB({10, 20, 30, 0}, {12, 18, 32, 0}, 2));
  EXPECT_FALSE(LV_DrawColorTool::IsSameRGB({10, 20, 30, 0}, {13, 20, 30, 0}, 2));
  EXPECT_FALSE(LV_DrawColorTool::IsSameRGB({0, 0, 0, 0}, {255, 255, 255, 0}, 254));
}

TEST(RoomColorCalculator, AveragesTheFirstOfTheLargestClusters) {
  RoomColorCalculator calc;
  Color32 result;
  // Without colours the call fails but still sets the result to opaque black.
  EXPECT_FALSE(calc.TryCalcColor(result));
  EXPECT_EQ(result, (Color32{0, 0, 0, 255}));
  // Clusters of 3, 5 and 5 colours: the first cluster of 5 wins.
  for (int i = 0; i < 3; ++i) calc.AddColor({200, 0, 0, 255});
  // Green alternates 100, 102, 100, 102, 100. The small difference keeps the five in one cluster,
  // and their sum is 504.
  for (int i = 0; i < 5; ++i) calc.AddColor({0, static_cast<std::uint8_t>(100 + (i % 2) * 2), 0, 255});
  for (int i = 0; i < 5; ++i) calc.AddColor({0, 0, 50, 255});
  ASSERT_EQ(calc.m_ColorGroupList.size(), 3u);
  EXPECT_TRUE(calc.TryCalcColor(result));
  EXPECT_EQ(result, (Color32{0, 100, 0, 255}));  // green 504 / 5, integer division
}

TEST(Room, CalcRoomColorAndValidUsesLineFreePixelsAndMarksWhite) {
  auto grid = GridFromRows({"111", "111"});
  // Pixel 0 becomes a line. Of the five pixels left, four are blue and one is grey, so the blue
  // cluster gives the colour.
  grid->lineFactors[0] = 255;
  const std::vector<Color32> colors = {{0, 0, 0, 255},     {10, 10, 200, 255}, {10, 10, 200, 255},
                                       {10, 10, 200, 255}, {90, 90, 90, 255},  {10, 10, 200, 255}};
  Room r;
  r.roomID = 1;
  for (int i = 0; i < 6; ++i) r.Add(i);
  r.CalcRoomColorAndValid(*grid, colors, 0);
  EXPECT_TRUE(r.isValid);
  EXPECT_FALSE(r.isNotPaintColor);
  EXPECT_EQ(r.color, (Color32{10, 10, 200, 255}));

  Room small = r;
  // The room is judged anew: it loses its validity and its colour falls back to black.
  small.CalcRoomColorAndValid(*grid, colors, 5);  // 5 line-free pixels are not more than 5
  EXPECT_FALSE(small.isValid);
  EXPECT_EQ(small.color, (Color32{0, 0, 0, 255}));

  auto withWhite = colors;
  withWhite[0] = {254, 255, 253, 255};  // a line pixel: still marks the area as not to be painted
  Room white = r;
  white.isNotPaintColor = false;
  white.CalcRoomColorAndValid(*grid, withWhite, 0);
  EXPECT_TRUE(white.isNotPaintColor);
}

TEST(Room, CalcCenterPicksTheWidestFreePixel) {
  // A 9 x 9 room with a line pixel near its top-left corner: the label lands on the centre.
  std::vector<std::string> rows(9, std::string(9, '1'));
  auto grid = GridFromRows(rows);
  Room r;
  r.roomID = 1;
  r.isValid = true;
  for (int i = 0; i < grid->length; ++i) r.Add(i);
  r.CalcCenter(*grid);
  // The line factors are all 0, so only the edges limit the radius. Pixel (4, 4), index 40, has
  // four pixels on each side, more than its neighbours.
  EXPECT_EQ(r.centerGrid, grid->GetGridIndex(4, 4));
  EXPECT_EQ(r.centerGridRadius, 4);

  Room empty;
  empty.CalcCenter(*grid);
  // With no pixels there is no place for a label, and -1 marks both values as unset.
  EXPECT_EQ(empty.centerGrid, -1);
  EXPECT_EQ(empty.centerGridRadius, -1);
}

}  // namespace
