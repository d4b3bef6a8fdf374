/*
 * Feeds PictureBuilder small pixel pictures made in memory and checks the rooms, colour groups and
 * refusals that come back. The first half draws pictures from text rows or from SyntheticPicture.
 * The second half paints a grid of square cells, sets a few Options and builds from that, so the
 * expected counts follow from plain arithmetic on cell sizes. No state is shared between tests:
 * each one makes its own pixels and options.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "engine/render/image_codec.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"

namespace {

using engine::Color32;

// MakeGrid draws its lines in this exact colour, and the backdrop test compares against it to skip
// them.
constexpr Color32 kLine{26, 26, 26, 255};
constexpr Color32 kRed{220, 60, 60, 255}, kBlue{60, 60, 220, 255}, kDark{40, 30, 20, 255};

// Text rows to pixels: '#' line, 'r' red, 'b' blue, 'd' a dark fill colour, 'a' a grey between line and red.
std::vector<Color32> Pixels(const std::vector<std::string>& rows) {
  // Pixels are appended row by row, so the one at (x, y) ends up at x + y * width, the layout used
  // in the rest of the tests. Any letter without a case of its own turns into the grey.
  std::vector<Color32> px;
  for (const auto& row : rows) {
    for (const char c : row) {
      px.push_back(c == '#'   ? kLine
                   : c == 'r' ? kRed
                   : c == 'b' ? kBlue
                   : c == 'd' ? kDark
                              : Color32{120, 90, 90, 255});
    }
  }
  return px;
}

// Width is taken from the first row, so there must be at least one row and all rows must be
// equally long. The floor defaults to 1 so that even a region of one or two pixels counts as a
// room.
PictureBuilder::Result BuildRows(const std::vector<std::string>& rows, int minRoom = 1) {
  PictureBuilder::Options o;
  o.minRoom = minRoom;
  return PictureBuilder::Build(Pixels(rows), static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), o);
}

TEST(PictureBuilder, CellsBecomeRoomsWithSeedsInsideAndGroupsByColour) {
  const auto pic = SyntheticPicture::Cells(120, 90, 6, 5, 3, 4);
  const auto built = PictureBuilder::Build(pic.pixels, pic.width, pic.height, {});
  ASSERT_TRUE(built.ok()) << built.error;
  const auto& meta = *built.data.metaData;
  ASSERT_EQ(meta.roomDatas.size(), 30u);
  EXPECT_EQ(meta.lineFactorDiff, PictureBuilder::kLineFactorDiff);
  // Summing the group sizes and comparing with 30 shows that no room is missing from the groups. A
  // room id doubles as its index in roomDatas.
  std::size_t grouped = 0;
  for (const auto& g : meta.roomGroupsData) {
    grouped += g.roomIds.size();
    for (const int id : g.roomIds) {
      const auto& r = meta.roomDatas[id];
      EXPECT_EQ(r.R, g.R);
      EXPECT_EQ(r.G, g.G);
    }
  }
  EXPECT_EQ(grouped, 30u);
  EXPECT_LE(meta.roomGroupsData.size(), 4u);
  for (const auto& r : meta.roomDatas) {
    // Rooms are numbered along the rows of a grid six cells wide: id 7 is column 1, row 1. The
    // pixel at the room's seed must therefore have that cell's colour.
    const int cx = r.id % 6, cy = r.id / 6;
    EXPECT_EQ(pic.pixels[r.px + r.py * pic.width], SyntheticPicture::CellColour(cx, cy, 6, 3, 4)) << r.id;
    EXPECT_GE(r.pr, 1);
  }
}

// Two separate builds are compared after encoding, so any dependence on container order or
// leftover state would show up as differing bytes.
TEST(PictureBuilder, SamePixelsGiveTheSameBytes) {
  const auto pic = SyntheticPicture::Cells(200, 100, 9, 4, 7);
  PictureBuilder::Options o;
  o.includeColour = true;
  const auto a = PictureBuilder::Build(pic.pixels, pic.width, pic.height, o);
  const auto b = PictureBuilder::Build(pic.pixels, pic.width, pic.height, o);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(*LV_ImageDataResolver::ToImageDataBytesAndEncode(&a.data, 9),
            *LV_ImageDataResolver::ToImageDataBytesAndEncode(&b.data, 9));
  EXPECT_TRUE(a.data.HasOriginalColor());
  const auto icon = engine::DecodeImage(a.data.imageIconBytes);
  ASSERT_TRUE(icon.ok());
  // The icon is decoded from its stored bytes, so this measures the image a reader gets; its
  // longer side may not exceed 256.
  EXPECT_LE(std::max(icon.image.width, icon.image.height), 256);
}

TEST(PictureBuilder, RegionsFollowLinesFillsAndTheSizeFloor) {
  // The grey column of the second case would be a third room if edge pixels counted, since the
  // floor is 1. The dark case holds a 9 by 7 fill inside a one-pixel outline: the red ring and the
  // fill make two rooms. The blot is 9 by 9 but in the line colour, so thickness alone makes no
  // room. In the last case blue has 2 pixels against a floor of 3, while red has 12.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int minRoom;
    std::size_t rooms;
  } cases[] = {
      {"a line splits two regions", {"rrr#bbb", "rrr#bbb", "rrr#bbb"}, 1, 2},
      {"an anti-aliased edge still splits them", {"rrra#bbb", "rrra#bbb"}, 1, 2},
      {"a thick dark fill is a room of its own",
       {"rrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrr", "rr###########rr", "rr#ddddddddd#rr", "rr#ddddddddd#rr",
        "rr#ddddddddd#rr", "rr#ddddddddd#rr", "rr#ddddddddd#rr", "rr#ddddddddd#rr", "rr#ddddddddd#rr",
        "rr###########rr", "rrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrr"},
       1,
       2},
      {"a thick blot of line colour still separates",
       {"rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb",
        "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb"},
       1,
       2},
      {"a region below the floor becomes line art", {"rrrrrr#b", "rrrrrr#b"}, 3, 1},
  };
  for (const auto& c : cases) {
    const auto built = BuildRows(c.rows, c.minRoom);
    ASSERT_TRUE(built.ok()) << c.name << ": " << built.error;
    EXPECT_EQ(built.data.metaData->roomDatas.size(), c.rooms) << c.name;
  }
}

TEST(PictureBuilder, UnusableInputsAreRefused) {
  // Three bytes that are no image must come back as a failed result, not as an exception.
  EXPECT_FALSE(PictureBuilder::BuildFromImage(std::vector<std::uint8_t>{1, 2, 3}, {}).ok());
  EXPECT_FALSE(BuildRows({"###", "###"}).ok()) << "no region at all";
  // Two pixels are passed for a size of 3 by 1, which needs three.
  EXPECT_FALSE(PictureBuilder::Build(Pixels({"rr"}), 3, 1, {}).ok()) << "pixels do not fill the size";
}

}  // namespace

namespace {
namespace rules {

using engine::Color32;

// A picture of equal square cells (side `cell`, one-pixel lines between them), each cell coloured by `colourOf`.
struct Grid {
  // The sizes come first because width() and height() are computed from them; pixels must hold
  // exactly width() * height() entries.
  int cols, rows, cell;
  std::vector<Color32> pixels;
  // Each cell brings one line pixel with it, and one more closes the far edge: 5 cells of 10 give
  // 5 * 11 + 1 = 56.
  int width() const { return cols * (cell + 1) + 1; }
  int height() const { return rows * (cell + 1) + 1; }
};

Grid MakeGrid(int cols, int rows, int cell, const std::function<Color32(int, int)>& colourOf) {
  Grid g{cols, rows, cell, {}};
  // Everything starts as line and the cells are painted over it, so the borders need no drawing of
  // their own.
  g.pixels.assign(static_cast<std::size_t>(g.width()) * g.height(), kLine);
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
          // Cell origins lie cell + 1 pixels apart after the outer line: with cells of 10, column
          // 2 starts at x = 23. The colour function is called for every pixel, so it must depend
          // on the cell alone.
          g.pixels[(1 + cx * (cell + 1) + x) + (1 + cy * (cell + 1) + y) * g.width()] = colourOf(cx, cy);
        }
      }
    }
  }
  return g;
}

PictureBuilder::Result BuildGrid(const Grid& g, const PictureBuilder::Options& o) {
  return PictureBuilder::Build(g.pixels, g.width(), g.height(), o);
}

// Packs each group colour into one number, red in the high byte, so that a colour can be looked up
// without walking the groups.
std::set<std::uint32_t> GroupColours(const PictureBuilder::Result& r) {
  std::set<std::uint32_t> out;
  for (const auto& group : r.data.metaData->roomGroupsData) out.insert(group.R << 16 | group.G << 8 | group.B);
  return out;
}

TEST(PictureRules, LookAlikeAndSpeckOnlyColoursShareTheirNearestNumber) {
  // The two reds differ by only 4, 2 and 2 in their channels. A minimum difference of 6 joins
  // them, and 0 switches the joining off, which gives the third group.
  const Color32 red{220, 60, 60, 255}, nearRed{224, 62, 58, 255}, blue{60, 60, 220, 255};
  const Color32 speckGreen{70, 200, 80, 255};
  struct Case {
    const char* name;
    std::function<Color32(int, int)> colourOf;
    int minColourRoom;
    double minDifference;
    std::size_t groups;
  } cases[] = {
      {"two reds a player cannot tell apart are one number",
       [&](int x, int) { return x < 2   ? red
                                : x < 3 ? nearRed
                                        : blue; }, 0, 6, 2},
      {"without the rule they stay two", [&](int x, int) { return x < 2   ? red
                                                                  : x < 3 ? nearRed
                                                                          : blue; }, 0, 0, 3},
      {"clearly different colours stay apart", [&](int x, int) { return x < 2 ? red : blue; }, 0, 6, 2},
  };
  for (const auto& c : cases) {
    PictureBuilder::Options o;
    o.minRoom = 1;
    o.minColourRoom = c.minColourRoom;
    o.minColourDifference = c.minDifference;
    const auto built = BuildGrid(MakeGrid(4, 3, 10, c.colourOf), o);
    ASSERT_TRUE(built.ok()) << c.name << ": " << built.error;
    EXPECT_EQ(built.groupCount, static_cast<int>(c.groups)) << c.name;
    for (const auto& g : built.data.metaData->roomGroupsData) {
      for (const int id : g.roomIds) {
        const auto& room = built.data.metaData->roomDatas[id];
        // After a merge the room has to carry the colour of the group it joined, not the one it
        // had in the source.
        EXPECT_EQ(std::tie(room.R, room.G, room.B), std::tie(g.R, g.G, g.B)) << c.name << ": a room paints its number";
      }
    }
  }

  // A colour whose only room is a speck joins the nearest colour that owns a real room; the big rooms keep theirs.
  const Grid specks = MakeGrid(3, 1, 12, [&](int x, int) { return x == 0 ? red : x == 1 ? blue : speckGreen; });
  // The third cell starts at x = 27 and is 12 wide. Columns 6 to 11 are overwritten with line here
  // and column 5 just below, which leaves 5 * 12 = 60 green pixels: under the floor of 100, while
  // the untouched cells have 144.
  Grid withSpeck = specks;
  for (int y = 0; y < 12; ++y) {
    for (int x = 6; x < 12; ++x) withSpeck.pixels[(1 + 2 * 13 + x) + (1 + y) * withSpeck.width()] = kLine;
  }
  for (int y = 0; y < 12; ++y) withSpeck.pixels[(1 + 2 * 13 + 5) + (1 + y) * withSpeck.width()] = kLine;
  PictureBuilder::Options o;
  o.minRoom = 1;
  o.minColourRoom = 100;
  const auto built = BuildGrid(withSpeck, o);
  ASSERT_TRUE(built.ok()) << built.error;
  EXPECT_EQ(built.groupCount, 2);
  EXPECT_EQ(built.mergedColourCount, 1);
  EXPECT_FALSE(GroupColours(built).count(70 << 16 | 200 << 8 | 80));

  // Even the whole cells have only 144 pixels, so no colour is left for the others to join and the
  // build must fail.
  o.minColourRoom = 10000;
  EXPECT_FALSE(BuildGrid(withSpeck, o).ok()) << "no colour owns a room that big";
}

TEST(PictureRules, WhiteIsNumberedAndOnlyTransparencyIsLeftUnpainted) {
  const Color32 white{255, 255, 255, 255}, red{220, 60, 60, 255}, none{0, 0, 0, 0};
  // Cell order is room order here, so index 0 is white, 1 red and 2 transparent. The transparent
  // room stays in roomDatas but adds no group, hence three rooms and two groups.
  const auto built = BuildGrid(MakeGrid(3, 1, 10, [&](int x, int) { return x == 0   ? white
                                                                           : x == 1 ? red
                                                                                    : none; }),
                               PictureBuilder::Options{});
  ASSERT_TRUE(built.ok()) << built.error;
  const auto& roomDatas = built.data.metaData->roomDatas;
  ASSERT_EQ(roomDatas.size(), 3u);
  EXPECT_EQ(roomDatas[0].notPaintCol, 0) << "a white room gets a number";
  EXPECT_EQ(roomDatas[2].notPaintCol, 1) << "a transparent room has nothing to paint";
  EXPECT_EQ(built.groupCount, 2);
}

TEST(PictureRules, RefusalsNameTheirReason) {
  const Color32 red{220, 60, 60, 255}, blue{60, 60, 220, 255};
  Grid g = MakeGrid(5, 2, 10, [&](int x, int) { return x % 2 ? red : blue; });
  // The first six cells are backdrop.
  for (std::size_t i = 0; i < g.pixels.size(); ++i) {
    const int x = static_cast<int>(i) % g.width(), y = static_cast<int>(i) / g.width();
    // Cells repeat every 11 pixels, five to a row. Indices 0 to 5 are the whole first row and the
    // first cell of the second.
    const int cell = (x / 11) + 5 * (y / 11);
    // Only alpha changes; the colour stays, and line pixels are skipped so the cells remain
    // separated.
    if (g.pixels[i] != kLine && cell < 6) g.pixels[i].a = PictureBuilder::kBackdropAlpha;
  }
  struct Case {
    const char* name;
    // Six of ten rooms are backdrop, 60 percent. A limit of exactly 60 still passes, so the limit
    // is inclusive. The room limits of 11 and 9 sit just on either side of the ten rooms.
    int maxBackdrop, minRooms, maxRooms;
    const char* reason;  // empty: accepted
  } cases[] = {
      {"backdrop within the limit", 60, 1, 100, ""},
      {"too much backdrop", 40, 1, 100, "lie in the backdrop"},
      {"too few rooms", 100, 11, 100, "10 rooms"},
      {"too many rooms", 100, 1, 9, "10 rooms"},
  };
  for (const auto& c : cases) {
    PictureBuilder::Options o;
    o.minRoom = 1;
    o.maxBackdropPercent = c.maxBackdrop;
    o.minRooms = c.minRooms;
    o.maxRooms = c.maxRooms;
    const auto built = BuildGrid(g, o);
    if (*c.reason == '\0') {
      ASSERT_TRUE(built.ok()) << c.name << ": " << built.error;
      EXPECT_EQ(built.backdropRoomCount, 6) << c.name;
    } else {
      // Looking for part of the message also proves the build failed for this reason and not for
      // another.
      EXPECT_NE(built.error.find(c.reason), std::string::npos) << c.name << ": " << built.error;
    }
  }
  // The mark never changes the picture: marked and unmarked sources give the same bytes.
  const Grid plain = MakeGrid(5, 2, 10, [&](int x, int) { return x % 2 ? red : blue; });
  const auto a = BuildGrid(plain, {}), b = BuildGrid(g, {});
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.data.imageBytes, b.data.imageBytes);
}

TEST(PictureRules, AreaFloorsScaleWithThePictureSize) {
  const Color32 red{220, 60, 60, 255}, blue{60, 60, 220, 255};
  // Cells of 100 pixels on a 56-pixel picture: at a reference side of 1024 a floor of 100 scales down to 1 pixel.
  const Grid g = MakeGrid(5, 5, 10, [&](int x, int y) { return (x + y) % 2 ? red : blue; });
  PictureBuilder::Options o;
  o.minRoom = 1000;
  o.areaReferenceSide = 1024;
  const auto built = BuildGrid(g, o);
  ASSERT_TRUE(built.ok()) << built.error;
  EXPECT_EQ(built.roomCount, 25);
  // An area shrinks with the square of the side: 1000 * (56 / 1024)^2 is about 2.99, applied as 3.
  EXPECT_EQ(built.minRoomApplied, 3);
  // Zero turns the scaling off, so cells of 100 pixels face the full floor of 1000.
  o.areaReferenceSide = 0;
  EXPECT_FALSE(BuildGrid(g, o).ok()) << "unscaled, every cell is below the floor";
}

}  // namespace rules
}  // namespace
