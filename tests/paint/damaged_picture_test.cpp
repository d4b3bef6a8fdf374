/*
 * Feeds the paint code pictures that are damaged or too large and checks that it copes or fails in
 * an orderly way. The first half adds surplus seeds to a generated cell picture, starts a session
 * on it and taps each room at its label until progress reaches one. The second half runs single
 * image tasks against decodedPixelBudget, with a hand-made PNG that is small as a file but huge
 * once decoded. That budget and the line texture source are static, so the second fixture resets
 * them after each test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/render/image_codec.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/model/LV_DrawSetting.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint_view_fixture.h"

namespace {

using paint_test::CellPicture;
using paint_test::PumpUntilCompleted;
using R = PaintCheckResult::Result;

// ---- damaged metadata: every grouped room can be painted at its label, and the picture can be finished ----

constexpr int kW = 48, kH = 48, kCols = 3, kRows = 3;
constexpr std::uint32_t kSeed = 7;
constexpr int kPalette = 4;

// Cell (cx, cy) of the generated picture: its first and last free pixel on each axis.
struct Cell {
  int x0, y0, x1, y1;
};
// Generates the picture again from the same constants the test uses, so the walls match those of
// the picture under test. A cell runs from one past the wall before it to one short of the wall
// after it, and the outer cells reach the border: with walls at 15 and 31 on a side of 48, the
// spans would be 0-14, 16-30 and 32-47.
Cell CellAt(int cx, int cy) {
  const auto pic = SyntheticPicture::Cells(kW, kH, kCols, kRows, kSeed, kPalette);
  const auto span = [](const std::vector<int>& walls, int side, int k) {
    return std::pair{k == 0 ? 0 : walls[k - 1] + 1, k == static_cast<int>(walls.size()) ? side - 1 : walls[k] - 1};
  };
  const auto [x0, x1] = span(pic.columnWalls, kW, cx);
  const auto [y0, y1] = span(pic.rowWalls, kH, cy);
  return {x0, y0, x1, y1};
}

// Returns a reference into roomDatas so that a damage case can edit a room in place. Adding a seed
// may reallocate the vector, so the reference must not be used after that.
RoomData& RoomById(ImageMetaData& meta, int id) {
  for (RoomData& d : meta.roomDatas)
    if (d.id == id) return d;
  throw std::runtime_error("no room " + std::to_string(id));
}

// Adds a seed copied from room `like`, with its own id and pixel, listed in the first metadata group.
void AddSeed(ImageMetaData& meta, int like, int id, int px, int py) {
  // Takes a copy rather than a reference, because the push_back below may move the vector's
  // elements.
  RoomData seed = RoomById(meta, like);
  seed.id = id;
  seed.px = px;
  seed.py = py;
  meta.roomDatas.push_back(seed);
  if (!meta.roomGroupsData.empty()) meta.roomGroupsData.front().roomIds.push_back(id);
}

// The damage is a plain function pointer, so the lambdas in the table cannot capture anything.
// With keepGroups false the test clears the metadata's groups after the damage is done.
struct DamageCase {
  const char* what;
  void (*damage)(ImageMetaData&);
  bool keepGroups;
};

const DamageCase kDamage[] = {
    {"a second seed with a higher id in a room's region",
     [](ImageMetaData& m) {
       const Cell c = CellAt(0, 0);
       AddSeed(m, 0, 40, c.x1, c.y1);
     },
     true},
    {"the same, groups by colour",
     [](ImageMetaData& m) {
       const Cell c = CellAt(0, 0);
       AddSeed(m, 0, 40, c.x1, c.y1);
     },
     false},
    {"a second seed with a lower id in a room's region",
     [](ImageMetaData& m) {
       // Room 4 lies in the middle cell and becomes 50, so that the added seed 45 has the lower
       // id. The groups must follow the change, or they would still list an id that no room has.
       RoomById(m, 4).id = 50;
       for (auto& g : m.roomGroupsData)
         for (int& id : g.roomIds)
           if (id == 4) id = 50;
       const Cell c = CellAt(1, 1);
       // The room to copy is looked up by its new id 50, since 4 no longer exists at this point.
       AddSeed(m, 50, 45, c.x0, c.y0);
     },
     true},
    {"two seeds on one pixel",
     [](ImageMetaData& m) {
       const RoomData& two = RoomById(m, 2);
       // The coordinates are passed by value, so they are read before AddSeed grows the vector
       // that `two` points into.
       AddSeed(m, 2, 41, two.px, two.py);
     },
     true},
    {"three seeds in one region, groups by colour",
     [](ImageMetaData& m) {
       const Cell c = CellAt(2, 2);
       // Together with room 8's own seed these make three in the bottom right cell, at its two
       // upper corners and at the label.
       AddSeed(m, 8, 42, c.x0, c.y0);
       AddSeed(m, 8, 43, c.x1, c.y0);
     },
     false},
};

class DamagedPictureThreads : public paint_test::PaintViewFixture {};

TEST_F(DamagedPictureThreads, EveryGroupedRoomIsPaintedByATapAtItsLabelAndTheProgressReachesOne) {
  int n = 0;
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.what);
    const std::string id = "damaged" + std::to_string(n++);
    auto picture = CellPicture(kW, kH, kCols, kRows, kSeed, kPalette);
    c.damage(*picture->metaData);
    if (!c.keepGroups) picture->metaData->roomGroupsData.clear();
    // StartSession can fail with a fatal assertion, which would merely return from it; the wrapper
    // stops the test as well.
    ASSERT_NO_FATAL_FAILURE(StartSession(picture, id));
    const auto data = mgr_->GetCurrentPaintTextureData();
    for (const auto& room : data->rooms) EXPECT_FALSE(room->grids.empty()) << "room " << room->roomID << " kept empty";

    std::set<int> painted;
    for (const RoomPtr& room : AllRooms()) {
      Select(room->groupID);
      // Asked before the press, while the room is still unpainted, so that a wrong hit shows up as
      // the wrong room and not just as missing progress at the end.
      const PaintCheckResult at = mgr_->_PreClickToPaint(ScreenOf(room));
      EXPECT_EQ(at.result, R::Success) << "room " << room->roomID;
      EXPECT_EQ(at.room, room) << "the tap at room " << room->roomID << "'s label finds another room";
      mgr_->OnPressUp(ScreenOf(room));
      painted.insert(room->roomID);
    }
    EXPECT_FLOAT_EQ(mgr_->GetCurrentRuntimeData()->CalculateTotalPaintProgress(), 1.0f);
    // Ids go into a set, so equal sizes mean that no two rooms share one.
    EXPECT_EQ(painted.size(), AllRooms().size());
    mgr_->ResetPaint();
  }
  // Checked once after the loop, so it is enough for one of the damage cases to have logged it.
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning, "rooms left with no pixels dropped"));
}

// ---- the decode budget ----

// A valid PNG of side x side blank grey pixels: a few kilobytes that decode to side * side * 4 bytes.
std::vector<std::uint8_t> BlankPng(int side) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto put32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  // A chunk is its length, its type, its body and a checksum. The length counts the body alone,
  // while the checksum covers type and body, so `at` is taken after the length has been written.
  const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
    put32(static_cast<std::uint32_t>(body.size()));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(out.size() - at))));
  };
  std::vector<std::uint8_t> ihdr;
  for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<std::uint8_t>(side >> s));
  for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<std::uint8_t>(side >> s));
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit grey
  chunk("IHDR", ihdr);
  // Each row begins with a filter byte, hence side + 1 bytes per row. For a side of 8192 that is
  // 67,117,056 zero bytes, which deflate shrinks to very little.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(side) * (side + 1), 0);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
  // The buffer was sized for the worst case; compress2 has put the real length in packedSize, and
  // the unused tail must not get into the chunk.
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

class DecodeBudget : public ::testing::Test {
 protected:
  void SetUp() override { LV_ImgBlockSearcher::Instance(); }
  void TearDown() override {
    LV_DrawSetting::decodedPixelBudget = kDefaultBudget;
    LV_DrawImgHandleTask::SetLineTextureSource(nullptr);
    GridCoreData::current.reset();
  }
  // The first factor is 64 bits wide, so the whole product is. It comes to 8,388,608 pixels.
  static constexpr std::int64_t kDefaultBudget = std::int64_t{2048} * 4096;

  struct Outcome {
    bool callbackRan = false, failed = false, result = false;
  };
  // Runs one task to its end and reduces it to three flags. The callback writes to a local by
  // reference, so the task is pumped to completion and disposed of before the function returns. A
  // result is released inside the callback, as the tests need no more than the fact that there was
  // one.
  Outcome Process(const LV_ImageDataPtr& image) {
    Outcome out;
    auto task = std::make_shared<LV_DrawImgHandleTask>(image, "budget");
    task->onComplete = [&out](Task& t) {
      out.callbackRan = true;
      out.failed = t.IsFailed();
      if (auto data = static_cast<LV_DrawImgHandleTask&>(t).GetResult()) {
        out.result = true;
        data->Dispose();
      }
    };
    task->Start();
    EXPECT_TRUE(PumpUntilCompleted(mgr, *task));
    task->Dispose();
    return out;
  }
  LV_DrawTaskMgr mgr;
};

TEST_F(DecodeBudget, TheDefaultIsTheWallpaperSizeAndAHugeDeclaredPictureFailsBeforeAnythingIsDecoded) {
  EXPECT_EQ(LV_DrawSetting::decodedPixelBudget, kDefaultBudget);
  // 8192 * 8192 is 67,108,864 pixels, eight times the default budget.
  const auto huge = BlankPng(8192);
  EXPECT_LT(huge.size(), 150'000u) << "a small file";
  const auto size = engine::ReadImageSize(huge);
  ASSERT_TRUE(size.ok()) << size.error;
  EXPECT_EQ(size.width, 8192);

  auto image = CellPicture(20, 10, 2, 1);
  // Only the line art bytes are replaced; the metadata still belongs to the small 20 x 10 picture.
  image->imageBytes = huge;
  int asked = 0;
  // Counts the requests for a cached line texture, so that a count of zero shows the size was
  // rejected before this source was reached.
  LV_DrawImgHandleTask::SetLineTextureSource([&](const std::string&, auto) {
    ++asked;
    return false;
  });
  const Outcome out = Process(image);
  EXPECT_TRUE(out.callbackRan) << "the owner hears of the failure as of any other";
  EXPECT_TRUE(out.failed);
  EXPECT_FALSE(out.result);
  EXPECT_EQ(asked, 0) << "the cache is not asked to decode it either";
}

// The limit is inclusive: 20 * 10 = 200 pixels pass with a budget of 200 and fail with 199. The
// full-colour image is measured as well, so 40 * 10 = 400 pixels fail the task although its line
// art fits, while 10 * 10 = 100 pass.
TEST_F(DecodeBudget, TheBudgetIsASettingForTheLineArtAndTheFullColourImage) {
  struct Case {
    const char* what;
    std::int64_t budget;
    bool colourImage;
    bool ok;
  } cases[] = {
      {"line art at the budget", 20 * 10, false, true},
      {"line art one pixel over", 20 * 10 - 1, false, false},
      {"full-colour image over", 20 * 10, true, false},
      {"both within", 20 * 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = CellPicture(20, 10, 2, 1);
    if (c.colourImage) {
      image->metaData->useOriginPicColor = 1;
      // Within the budget the full-colour image is half the line art; over it, twice.
      std::vector<std::uint8_t> argb(static_cast<std::size_t>(c.ok ? 10 : 40) * 10 * 4, 255);
      image->imageOriginalColorBytes =
          engine::EncodePng(engine::TextureFormat::ARGB32, argb.data(), c.ok ? 10 : 40, 10, 1).bytes;
    }
    // Set before the task is created, and set anew for each case because the value is static and
    // carries over from the case before.
    LV_DrawSetting::decodedPixelBudget = c.budget;
    const Outcome out = Process(image);
    EXPECT_TRUE(out.callbackRan);
    EXPECT_EQ(out.result, c.ok);
    EXPECT_EQ(out.failed, !c.ok);
  }
}

}  // namespace
