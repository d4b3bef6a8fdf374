/*
 * Has the one shared room finder fill regions of a flag grid from seed points on its own threads,
 * and checks the rooms it gives back. The plain tests go through Search, which waits, clears,
 * starts, waits, collects and clears again; the stop tests spell out that order to slip a stop in
 * after the start. The finder marks taken pixels in the caller's flag array, so the flags stay
 * alive until the wait has returned.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint_test_util.h"

namespace {

using paint_test::Bounded;

// Flags from text rows: '#' a line pixel, anything else free.
std::vector<std::uint8_t> FlagsFromRows(const std::vector<std::string>& rows) {
  // Rows are joined in order, so pixel (x, y) lands at x + y * w; this holds only while the rows
  // have equal length.
  std::vector<std::uint8_t> flags;
  for (const auto& row : rows) {
    for (const char c : row) flags.push_back(c == '#' ? 1 : 0);
  }
  return flags;
}

RoomData Seed(int id, int px, int py, int notPaintCol = 0) {
  RoomData d;
  d.id = id;
  d.px = px;
  d.py = py;
  d.notPaintCol = notPaintCol;
  return d;
}

std::vector<RoomPtr> Search(std::span<const RoomData> seeds, std::vector<std::uint8_t>& flags, int w, int h) {
  auto& finder = *LV_ImgBlockSearcher::Instance();
  std::vector<RoomPtr> rooms;
  Bounded([&] {
    finder.WaitForAllFinish();
    finder.ClearAll();
    finder.StartRun(seeds, flags, w, h);
    finder.WaitForAllFinish();
    finder.GetResult(rooms);
    finder.ClearAll();
  });
  return rooms;
}

TEST(LV_ImgBlockSearcherThreads, FillsInTheFixedNeighbourOrder) {
  // Depth-first through the stack, neighbours left, up, down, right: the pixel list is the same on every run.
  auto flags = FlagsFromRows({"...", "..."});
  const RoomData seeds[] = {Seed(4, 0, 0)};
  const auto rooms = Search(seeds, flags, 3, 2);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0]->roomID, 4);
  // Indexes are x + y * 3. The list follows from noting a pixel when it is pushed, not when it is
  // popped: 0 adds 3 and 1, popping 1 adds 4 and 2, and popping 2 adds 5.
  EXPECT_EQ(rooms[0]->grids, (std::vector<std::int32_t>{0, 3, 1, 4, 2, 5}));
  EXPECT_EQ(rooms[0]->bounds.left, 0);
  EXPECT_EQ(rooms[0]->bounds.right, 2);
  EXPECT_EQ(rooms[0]->bounds.up, 1);
}

TEST(LV_ImgBlockSearcherThreads, RoomsComeSortedAndSkippedSeedsMakeNone) {
  auto flags = FlagsFromRows({
      "..#...#..",
      "..#...#..",
      "###...###",
      "..#...#..",
  });
  const RoomData seeds[] = {
      Seed(9, 0, 0), Seed(3, 4, 1), Seed(7, 8, 0), Seed(5, 0, 3), Seed(1, 8, 3, /*notPaintCol*/ 1),
      Seed(2, 9, 0),  // outside the picture
      Seed(6, 0, 4),  // outside the picture
  };
  const auto rooms = Search(seeds, flags, 9, 4);
  std::vector<int> ids;
  std::vector<std::size_t> sizes;
  for (const auto& r : rooms) {
    ids.push_back(r->roomID);
    sizes.push_back(r->grids.size());
  }
  // The seeds go in as 9, 3, 7, 5 and the rooms come back by ascending id. The middle region is 3
  // columns by 4 rows, 12 pixels; rooms 7 and 9 are 2 x 2, and room 5 has only the 2 pixels below
  // the line in row 2.
  EXPECT_EQ(ids, (std::vector<int>{3, 5, 7, 9}));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{12, 2, 4, 4}));
  EXPECT_EQ(flags[8 + 3 * 9], 0) << "the skipped seed's region stays untaken";
}

TEST(LV_ImgBlockSearcherThreads, NoSeedsFinishesAtOnceWithNothing) {
  auto flags = FlagsFromRows({"...."});
  EXPECT_TRUE(Search({}, flags, 4, 1).empty());
  EXPECT_EQ(LV_ImgBlockSearcher::Instance()->GetThreadCount(), 2);
}

TEST(LV_ImgBlockSearcherThreads, ManyRegionsAreEachFilledOnce) {
  // A grid of 20 x 20 cells of 9 x 9 free pixels between one-pixel lines, one seed per cell, filled by both threads.
  constexpr int kCells = 20, kCell = 9, kSide = kCells * (kCell + 1);
  std::vector<std::uint8_t> flags(kSide * kSide, 0);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) flags[x + y * kSide] = (x % (kCell + 1) == kCell || y % (kCell + 1) == kCell);
  }
  std::vector<RoomData> seeds;
  for (int i = 0; i < kCells * kCells; ++i) {
    // Ids run downwards, from 400 at (4, 4) to 1 at (194, 194), so the ascending order checked
    // below cannot come from the seed order.
    seeds.push_back(Seed(kCells * kCells - i, (i % kCells) * (kCell + 1) + 4, (i / kCells) * (kCell + 1) + 4));
  }
  const auto rooms = Search(seeds, flags, kSide, kSide);
  ASSERT_EQ(rooms.size(), seeds.size());
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    EXPECT_EQ(rooms[i]->roomID, static_cast<int>(i) + 1);
    EXPECT_EQ(rooms[i]->grids.size(), static_cast<std::size_t>(kCell * kCell));
    EXPECT_EQ(rooms[i]->bounds.width(), kCell - 1);
  }
}

TEST(LV_ImgBlockSearcherThreads, ForceStopEndsTheFillAndEveryFinderReportsDone) {
  constexpr int kSide = 4096;
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(kSide) * kSide, 0);
  const RoomData seeds[] = {Seed(1, 0, 0), Seed(2, kSide - 1, kSide - 1)};
  auto& finder = *LV_ImgBlockSearcher::Instance();
  std::vector<RoomPtr> rooms;
  Bounded([&] {
    finder.WaitForAllFinish();
    finder.ClearAll();
    finder.StartRun(seeds, flags, kSide, kSide);
    finder.ForceStopAll();
    // The stop does not replace the wait: the rooms are read, and flags goes out of scope, only
    // after the finders have ended.
    finder.WaitForAllFinish();
    finder.GetResult(rooms);
    finder.ClearAll();
  });
  std::size_t taken = 0;
  // The stop may land before there is a room; an empty list sums to 0 and passes as well.
  for (const auto& r : rooms) taken += r->grids.size();
  EXPECT_LT(taken, flags.size()) << "the fill ran to its end despite the stop";
  // The finder serves the next search as if nothing happened.
  auto small = FlagsFromRows({"..", ".."});
  const RoomData one[] = {Seed(1, 1, 1)};
  EXPECT_EQ(Search(one, small, 2, 2).at(0)->grids.size(), 4u);
}

TEST(LV_ImgBlockSearcherThreads, AStopReachesOnlyItsOwnSearch) {
  auto& finder = *LV_ImgBlockSearcher::Instance();
  auto small = FlagsFromRows({"..", ".."});
  const RoomData one[] = {Seed(1, 1, 1)};
  LV_ImgBlockSearcher::SearchId first = 0;
  Bounded([&] {
    finder.WaitForAllFinish();
    finder.ClearAll();
    first = finder.StartRun(one, small, 2, 2);
    finder.WaitForAllFinish();
    finder.ClearAll();
  });
  // A started search has a nonzero id, which is why ForceStop(0) below must leave the running
  // search alone.
  ASSERT_NE(first, 0u);

  // The next search fills one 4096 x 4096 region; the earlier search's stop comes while it runs.
  constexpr int kSide = 4096;
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(kSide) * kSide, 0);
  const RoomData seeds[] = {Seed(1, 0, 0)};
  std::vector<RoomPtr> rooms;
  LV_ImgBlockSearcher::SearchId second = 0;
  Bounded([&] {
    finder.WaitForAllFinish();
    finder.ClearAll();
    second = finder.StartRun(seeds, flags, kSide, kSide);
    finder.ForceStop(first);
    finder.ForceStop(0);
    finder.WaitForAllFinish();
    finder.GetResult(rooms);
    finder.ClearAll();
  });
  EXPECT_GT(second, first);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0]->grids.size(), flags.size()) << "a late stop of another search cut this one short";

  // Its own stop still ends it.
  std::fill(flags.begin(), flags.end(), 0);
  rooms.clear();
  Bounded([&] {
    finder.WaitForAllFinish();
    finder.ClearAll();
    const auto third = finder.StartRun(seeds, flags, kSide, kSide);
    finder.ForceStop(third);
    finder.WaitForAllFinish();
    finder.GetResult(rooms);
    finder.ClearAll();
  });
  std::size_t taken = 0;
  for (const auto& r : rooms) taken += r->grids.size();
  EXPECT_LT(taken, flags.size());
}

}  // namespace
