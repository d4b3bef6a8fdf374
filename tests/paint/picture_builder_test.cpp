#include <gtest/gtest.h>

#include "engine/render/image_codec.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"

namespace {

using engine::Color32;

constexpr Color32 kLine{26, 26, 26, 255};
constexpr Color32 kRed{220, 60, 60, 255}, kBlue{60, 60, 220, 255}, kDark{40, 30, 20, 255};

// Text rows to pixels: '#' line, 'r' red, 'b' blue, 'd' a dark fill colour, 'a' a grey between line and red.
std::vector<Color32> Pixels(const std::vector<std::string>& rows) {
  std::vector<Color32> px;
  for (const auto& row : rows) {
    for (const char c : row) {
      px.push_back(c == '#' ? kLine : c == 'r' ? kRed : c == 'b' ? kBlue : c == 'd' ? kDark : Color32{120, 90, 90, 255});
    }
  }
  return px;
}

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
    const int cx = r.id % 6, cy = r.id / 6;
    EXPECT_EQ(pic.pixels[r.px + r.py * pic.width], SyntheticPicture::CellColour(cx, cy, 6, 3, 4)) << r.id;
    EXPECT_GE(r.pr, 1);
  }
}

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
  EXPECT_LE(std::max(icon.image.width, icon.image.height), 256);
}

TEST(PictureBuilder, RegionsFollowLinesFillsAndTheSizeFloor) {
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
       1, 2},
      {"a thick blot of line colour still separates",
       {"rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb",
        "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb", "rrrr#########bbbb"},
       1, 2},
      {"a region below the floor becomes line art", {"rrrrrr#b", "rrrrrr#b"}, 3, 1},
  };
  for (const auto& c : cases) {
    const auto built = BuildRows(c.rows, c.minRoom);
    ASSERT_TRUE(built.ok()) << c.name << ": " << built.error;
    EXPECT_EQ(built.data.metaData->roomDatas.size(), c.rooms) << c.name;
  }
}

TEST(PictureBuilder, UnusableInputsAreRefused) {
  EXPECT_FALSE(PictureBuilder::BuildFromImage(std::vector<std::uint8_t>{1, 2, 3}, {}).ok());
  EXPECT_FALSE(BuildRows({"###", "###"}).ok()) << "no region at all";
  EXPECT_FALSE(PictureBuilder::Build(Pixels({"rr"}), 3, 1, {}).ok()) << "pixels do not fill the size";
}

}  // namespace
