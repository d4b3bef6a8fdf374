/*
 * Feeds synthetic and deliberately damaged pictures to LV_DrawImgHandleTask and checks the rooms,
 * colour groups, line pixels and textures that come out. Process starts a task, pumps the task
 * manager until it completes, takes the result in the completion callback and disposes the task.
 * The result outlives its task and holds textures, so a test that gets one disposes it itself.
 * Processing also publishes its grid through the static GridCoreData::current, which the fixture
 * clears after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/render/image_codec.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint_test_util.h"

namespace {

using paint_test::CellPicture;
using paint_test::PumpUntilCompleted;

// completed comes from the pump and callbackRan from the task's callback; they are kept apart so a
// test can tell a task that ended silently from one that told its owner.
struct Processed {
  LV_DrawTextureDataPtr data;
  bool completed = false;
  bool callbackRan = false;
  bool failed = false;
};

Processed Process(LV_DrawTaskMgr& mgr, LV_ImageDataPtr image,
                  RoomGroupSortType sort = RoomGroupSortType::色块最多的排前面) {
  Processed out;
  auto task = std::make_shared<LV_DrawImgHandleTask>(std::move(image), "pic", sort);
  // Set before Start, so the completion cannot be missed. The result is fetched here because the
  // task is disposed before the function returns. The cast is valid as this callback is attached
  // to that one task type.
  task->onComplete = [&out](Task& t) {
    out.callbackRan = true;
    out.failed = t.IsFailed();
    out.data = static_cast<LV_DrawImgHandleTask&>(t).GetResult();
  };
  task->Start();
  out.completed = PumpUntilCompleted(mgr, *task);
  task->Dispose();
  return out;
}

class ProcessingTask : public ::testing::Test {
 protected:
  void SetUp() override {
    LV_ImgBlockSearcher::Instance();  // fetched on the main thread before any worker uses it
    // The baseline for the leak checks, which compare against it after results are disposed or
    // processing has failed.
    liveTextures = engine::Texture::LiveCount();
  }
  // The static pointer would otherwise keep the last grid alive and carry it into the next test.
  void TearDown() override { GridCoreData::current.reset(); }
  LV_DrawTaskMgr mgr;
  int liveTextures = 0;
};

TEST_F(ProcessingTask, CellsBecomeRoomsWithTheirPixelsIdsAndGroups) {
  constexpr int kW = 64, kH = 48, kCols = 4, kRows = 3;
  const auto pic = SyntheticPicture::Cells(kW, kH, kCols, kRows, 5, 3);
  const auto result = Process(mgr, CellPicture(kW, kH, kCols, kRows, 5, 3));
  ASSERT_TRUE(result.callbackRan);
  ASSERT_TRUE(result.data);
  const LV_DrawTextureData& d = *result.data;
  EXPECT_EQ(d.width, kW);
  EXPECT_EQ(d.height, kH);
  EXPECT_FALSE(d.isWallpaper);
  ASSERT_EQ(d.rooms.size(), static_cast<std::size_t>(kCols * kRows));
  EXPECT_EQ(GridCoreData::current, d.gridData);

  // Cell extents from the walls: room id = cx + cy * cols, in grid order of discovery.
  const auto extent = [](const std::vector<int>& walls, int side, int k) {
    const int from = k == 0 ? 0 : walls[k - 1] + 1;
    const int to = k == static_cast<int>(walls.size()) ? side : walls[k];
    return to - from;
  };
  // Starts at the whole picture, 64 * 48 = 3072 pixels, and loses the area of each cell; what
  // remains must be exactly the line layer.
  std::size_t wallPixels = d.gridData->length;
  for (int cy = 0; cy < kRows; ++cy) {
    for (int cx = 0; cx < kCols; ++cx) {
      const int id = cx + cy * kCols;
      const RoomPtr room = d.GetRoom(id);
      ASSERT_TRUE(room) << id;
      EXPECT_EQ(d.rooms[id], room) << "rooms are in ascending id order";
      const auto area = static_cast<std::size_t>(extent(pic.columnWalls, kW, cx) * extent(pic.rowWalls, kH, cy));
      EXPECT_EQ(room->grids.size(), area) << id;
      wallPixels -= area;
      for (const auto g : room->grids) ASSERT_EQ(d.gridData->roomIDs[g], id);
      EXPECT_EQ(room->grids.front(), room->centerGrid) << "the fill starts at the seed, which carries the label";
      EXPECT_EQ(room->color, SyntheticPicture::CellColour(cx, cy, kCols, 5, 3));
      EXPECT_TRUE(room->CanPaint());
    }
  }
  EXPECT_EQ(d.lineLayer->grids.size(), wallPixels);
  for (const auto g : d.lineLayer->grids) EXPECT_EQ(d.gridData->roomIDs[g], GridCoreData::kNoRoom);

  // Metadata groups by colour, numbered in file order, each room in exactly one.
  std::set<int> seen;
  for (std::size_t gi = 0; gi < d.roomGroups.size(); ++gi) {
    const auto& group = *d.roomGroups[gi];
    EXPECT_EQ(group.groupID, static_cast<int>(gi) + 1);
    for (const auto& room : group.rooms) {
      EXPECT_EQ(room->groupID, group.groupID);
      EXPECT_EQ(room->color, group.color);
      // The insert fails for a room already seen in an earlier group; together with the size check
      // below, no room is missing or doubled.
      EXPECT_TRUE(seen.insert(room->roomID).second);
    }
  }
  EXPECT_EQ(seen.size(), d.rooms.size());
  EXPECT_EQ(d.roomGroups.front()->rooms.front()->roomID, 0) << "the first room's colour is group 1";
  ASSERT_TRUE(d.lineTexture);
  EXPECT_EQ(d.lineTexture->format(), engine::TextureFormat::Alpha8);
  EXPECT_TRUE(d.isNewLineTex);
  // The textures belong to the result and survived the task's disposal; disposing the data must
  // bring the count back to the baseline.
  result.data->Dispose();
  EXPECT_EQ(engine::Texture::LiveCount(), liveTextures);
}

TEST_F(ProcessingTask, MetadataGroupsKeepFirstClaimsAndCollectTheRest) {
  auto image = CellPicture(40, 40, 4, 1);  // rooms 0..3
  auto& meta = *image->metaData;
  meta.roomDatas[3].valid = 0;  // not paintable: in no group
  RoomGroupData a, b, c;
  a.roomIds = {2, 2, 3};  // twice, and a room that cannot be painted
  a.R = 1;
  b.roomIds = {3};  // only the unpaintable room: dropped, numbers stay contiguous
  c.roomIds = {2, 65535, -4};
  // Group a ends up with room 2 alone and b with nothing. Group c finds room 2 already claimed and
  // has two ids that match no room, so it disappears as well, leaving rooms 0 and 1 unclaimed.
  meta.roomGroupsData = {a, b, c};
  const auto result = Process(mgr, image);
  ASSERT_TRUE(result.data);
  const auto& groups = result.data->roomGroups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->groupID, 1);
  ASSERT_EQ(groups[0]->rooms.size(), 1u);
  EXPECT_EQ(groups[0]->rooms[0]->roomID, 2);
  // The colour comes from the metadata group and not from room 2 itself.
  EXPECT_EQ(groups[0]->color, (engine::Color32{1, 0, 0, 255}));
  // Rooms left out form one last group with the colour of the lowest-numbered one.
  EXPECT_EQ(groups[1]->groupID, 2);
  ASSERT_EQ(groups[1]->rooms.size(), 2u);
  EXPECT_EQ(groups[1]->rooms[0]->roomID, 0);
  EXPECT_EQ(groups[1]->rooms[1]->roomID, 1);
  EXPECT_EQ(groups[1]->color, result.data->GetRoom(0)->color);
  EXPECT_EQ(result.data->GetRoom(3)->groupID, -1);
  result.data->Dispose();
}

TEST_F(ProcessingTask, WithoutMetadataGroupsTheColourWithMostRoomsIsNumberOne) {
  // 6 cells in a row: colours A A B A B C.
  auto image = CellPicture(60, 10, 6, 1);
  auto& meta = *image->metaData;
  meta.roomGroupsData.clear();
  const int colours[6][3] = {{200, 0, 0}, {200, 0, 0}, {0, 200, 0}, {201, 1, 0}, {0, 200, 0}, {0, 0, 200}};
  for (int i = 0; i < 6; ++i) {
    meta.roomDatas[i].R = colours[i][0];
    meta.roomDatas[i].G = colours[i][1];
    meta.roomDatas[i].B = colours[i][2];
  }
  // The two colours differ by 1 in red and by 1 in green, and still join although the differences
  // add up to 2.
  meta.colorDiff = 1;  // 201,1,0 joins 200,0,0
  const auto result = Process(mgr, image, RoomGroupSortType::色块最多的排前面);
  ASSERT_TRUE(result.data);
  const auto& groups = result.data->roomGroups;
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]->rooms.size(), 3u);
  EXPECT_EQ(groups[1]->rooms.size(), 2u);
  EXPECT_EQ(groups[2]->rooms.size(), 1u);
  // A group takes the colour of the room it started from: the last remaining room.
  EXPECT_EQ(groups[0]->color, (engine::Color32{201, 1, 0, 255}));
  // Numbers follow the sorted order, not the order in which the groups were formed.
  for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i]->groupID, static_cast<int>(i) + 1);

  const auto fewest = Process(mgr, image, RoomGroupSortType::块数最少的排前面);
  ASSERT_TRUE(fewest.data);
  EXPECT_EQ(fewest.data->roomGroups.front()->rooms.size(), 1u);
  result.data->Dispose();
  fewest.data->Dispose();
}

TEST_F(ProcessingTask, BadSeedsAndIdsSkipOnlyTheirRooms) {
  auto image = CellPicture(50, 10, 5, 1);  // rooms 0..4
  auto& rooms = image->metaData->roomDatas;
  // Columns run from 0 to 49, so 50 is the first one past the edge.
  rooms[1].px = 50;     // outside
  rooms[2].id = 65535;  // the mark of pixels in no room
  rooms[3].id = 0;      // a repeat of room 0
  rooms[4].py = -1;     // outside
  const auto result = Process(mgr, image);
  ASSERT_TRUE(result.data);
  ASSERT_EQ(result.data->rooms.size(), 1u);
  EXPECT_EQ(result.data->rooms[0]->roomID, 0);
  // Each cell is 50 / 5 = 10 columns wide with one of them taken by the wall, and 10 rows high.
  // The repeated id must neither replace room 0 nor add its own pixels to it.
  EXPECT_EQ(result.data->rooms[0]->grids.size(), 9u * 10u);
  result.data->Dispose();
}

TEST_F(ProcessingTask, TwoSeedsInOneRegionLeaveEachPixelInOneRoom) {
  auto image = CellPicture(30, 10, 1, 1);  // one region
  auto& rooms = image->metaData->roomDatas;
  RoomData second = rooms[0];
  second.id = 9;
  // The opposite corner of the same 30 x 10 region, so both fills could reach the same pixels.
  second.px = 29;
  second.py = 9;
  rooms.push_back(second);
  image->metaData->roomGroupsData.clear();
  const auto result = Process(mgr, image);
  ASSERT_TRUE(result.data);
  // How many rooms come out is left open. What must hold is that no pixel is listed twice, that
  // each listed pixel carries its room's id, and that the region's 300 pixels are all covered.
  std::size_t total = 0;
  std::set<int> pixels;
  for (const auto& room : result.data->rooms) {
    total += room->grids.size();
    for (const auto g : room->grids) {
      EXPECT_TRUE(pixels.insert(g).second) << "pixel " << g << " in two rooms";
      EXPECT_EQ(result.data->gridData->roomIDs[g], room->roomID);
    }
  }
  EXPECT_EQ(total, 300u);
  result.data->Dispose();
}

TEST_F(ProcessingTask, LineThresholdFollowsTheMetadata) {
  // One row: alpha 255, 245, 244, 0 in the line art.
  std::vector<std::uint8_t> argb(4 * 4, 0);
  // In ARGB32 the alpha byte comes first, so offsets 0, 4 and 8 are the alphas of pixels 0, 1 and
  // 2.
  argb[0] = 255;
  argb[4] = 245;
  argb[8] = 244;
  auto png = engine::EncodePng(engine::TextureFormat::ARGB32, argb.data(), 4, 1, 3);
  ASSERT_TRUE(png.ok());
  struct Case {
    int diff;
    std::size_t lines;
  } cases[] = {{0, 1}, {10, 2}, {11, 3}};
  for (const auto& c : cases) {
    auto image = std::make_shared<LV_ImageData>();
    image->imageBytes = png.bytes;
    image->metaData = std::make_shared<ImageMetaData>();
    image->metaData->lineFactorDiff = c.diff;
    RoomData seed;
    seed.id = 1;
    seed.valid = 1;
    // Pixel 3 has alpha 0 and stays off the lines in each case, so there is always one room; a
    // picture without room data fails altogether.
    seed.px = 3;
    image->metaData->roomDatas = {seed};
    const auto result = Process(mgr, image);
    ASSERT_TRUE(result.data) << c.diff;
    EXPECT_EQ(result.data->lineLayer->grids.size(), c.lines) << c.diff;
    // The stored factor is the alpha as read, whichever side of the threshold it falls on.
    EXPECT_EQ(result.data->gridData->lineFactors[1], 245);
    result.data->Dispose();
  }
}

TEST_F(ProcessingTask, FailuresCompleteAsFailedWithNoResult) {
  auto undecodable = CellPicture(20, 10, 2, 1);
  undecodable->imageBytes = {1, 2, 3};
  auto noRooms = CellPicture(20, 10, 2, 1);
  noRooms->metaData->roomDatas.clear();
  auto noMeta = CellPicture(20, 10, 2, 1);
  noMeta->metaData.reset();
  // The last entry is a null image, which must fail in the same way as damaged content.
  for (const auto& image : {undecodable, noRooms, noMeta, LV_ImageDataPtr()}) {
    const auto result = Process(mgr, image);
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.callbackRan) << "the owner hears of the failure";
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.data);
  }
  // A failed run has no result to dispose, so it must release by itself whatever textures it made.
  EXPECT_EQ(engine::Texture::LiveCount(), liveTextures);
}

TEST_F(ProcessingTask, UseOriginPicColorWithoutAColourImageHasNoColourTexture) {
  auto image = CellPicture(20, 10, 2, 1);
  image->metaData->useOriginPicColor = 1;
  const auto result = Process(mgr, image);
  ASSERT_TRUE(result.data);
  // The flag stays as the metadata set it even though there is no image, so users of the data have
  // to check the texture as well as the flag.
  EXPECT_TRUE(result.data->useOriginalPicColors);
  EXPECT_FALSE(result.data->originalColorTex);
  result.data->Dispose();
}

}  // namespace
