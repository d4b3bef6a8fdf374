/*
 * Checks the calculations behind the discovery pages without building a page: which day lands in
 * which slot, where cells sit, how a header stretches, how picture ids are split and which links
 * may be opened. The daily entries run from a table of dates and picture counts, each compared as
 * a list of slot strings and section ends. The layout tests work their expected numbers out from
 * the canvas size, the cell's width-to-height ratio and the margins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "content/catalogue/PictureData.h"
#include "home/discovery/ArtistPicSingleInfo.h"
#include "home/discovery/DailyPicEntries.h"
#include "home/discovery/DiscoveryLayout.h"
#include "storage/RemoteLinkGate.h"

namespace {

// A slot as "day/month/year", "P" for a placeholder.
std::string Slot(const PictureData2Daily& e) {
  // "P?" marks a placeholder that carries a picture; no expected list contains it, so such a slot
  // fails the comparison.
  if (e.isEmpty) return e.m_data ? "P?" : "P";
  return std::to_string(e.day) + "/" + std::to_string(e.month) + "/" + std::to_string(e.year);
}

struct EntriesCase {
  const char* what;
  engine::DateTime today;
  int pictures;
  bool dayOne;
  std::vector<std::string> slots;
  // The index is that of a section's last slot, counting the placeholder that fills up its line.
  std::vector<std::pair<int, int>> sectionEnds;  // slot index -> month of the section
};

class DailyPicEntriesTest : public ::testing::TestWithParam<EntriesCase> {};

// Pictures with catalogue orders given in a shuffled order; the highest order is "p<count-1>".
std::vector<std::unique_ptr<PictureData>> MakePictures(int count) {
  std::vector<int> orders(static_cast<size_t>(count));
  std::iota(orders.begin(), orders.end(), 0);
  // The fixed seed makes failures repeatable. The shuffled order itself does not matter to the
  // checks, as the builder has to sort the pictures.
  std::shuffle(orders.begin(), orders.end(), std::mt19937(7));
  std::vector<std::unique_ptr<PictureData>> out;
  for (const int order : orders) {
    auto p = std::make_unique<PictureData>();
    p->c_all_order = order;
    p->nameID = "p" + std::to_string(order);
    out.push_back(std::move(p));
  }
  return out;
}

TEST_P(DailyPicEntriesTest, SlotsFollowTheDateAndThePictures) {
  const EntriesCase& c = GetParam();
  // Owns the pictures for the whole test, because the builder gets raw pointers and its entries
  // point to the same objects.
  auto owned = MakePictures(c.pictures);
  std::vector<PictureData*> pictures;
  for (auto& p : owned) pictures.push_back(p.get());
  const DailyPicEntries built = BuildDailyPicEntries(pictures, c.today);
  if (c.pictures == 0) {
    EXPECT_FALSE(built.big.has_value());
  } else {
    ASSERT_TRUE(built.big.has_value());
    EXPECT_EQ(built.big->m_data->nameID, "p" + std::to_string(c.pictures - 1)) << "the newest is the large cell";
    // The large cell stands for today and carries no day number; -1 marks that.
    EXPECT_EQ(built.big->day, -1);
  }
  std::vector<std::string> slots;
  for (const auto& e : built.entries) slots.push_back(Slot(e));
  EXPECT_EQ(slots, c.slots);
  EXPECT_EQ(built.isDayOne, c.dayOne);
  std::vector<std::pair<int, int>> ends;
  for (const auto& [index, date] : built.checkMonth) ends.emplace_back(index, date.Month());
  EXPECT_EQ(ends, c.sectionEnds);
  // Newest first: each picture's order is below the one before.
  int last = c.pictures;
  for (const auto& e : built.entries)
    if (e.m_data) {
      EXPECT_LT(e.m_data->c_all_order, last);
      // Placeholders are skipped, so the order has to keep falling across section borders too.
      last = e.m_data->c_all_order;
    }
}

// Counts down with both ends included: from 29 to 1 gives 29 entries.
std::vector<std::string> DaysDown(int from, int to, int month, int year) {
  std::vector<std::string> out;
  for (int d = from; d >= to; --d)
    out.push_back(std::to_string(d) + "/" + std::to_string(month) + "/" + std::to_string(year));
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The first case in numbers: the newest of seven pictures goes to the large cell, leaving six.
// Yesterday is June 3, so 3, 2 and 1 June take slots 0 to 2, and a placeholder in slot 3 completes
// the two-column line. May 31 to 29 and another placeholder take slots 4 to 7, so the sections end
// at 3 and 7. On the first of a month no day of that month is left for the small cells, so the
// list opens with the month before.
const EntriesCase kEntriesCases[] = {
    {"seven on the 4th",
     engine::DateTime::Of(2025, 6, 4),
     7,
     false,
     {"3/6/2025", "2/6/2025", "1/6/2025", "P", "31/5/2025", "30/5/2025", "29/5/2025", "P"},
     {{3, 6}, {7, 5}}},
    {"day one: the month before follows the large cell",
     engine::DateTime::Of(2025, 3, 1),
     4,
     true,
     {"28/2/2025", "27/2/2025", "26/2/2025", "P"},
     {{3, 2}}},
    {"January: the section before is December of the year before",
     engine::DateTime::Of(2025, 1, 2),
     5,
     false,
     {"1/1/2025", "P", "31/12/2024", "30/12/2024", "29/12/2024", "P"},
     {{1, 1}, {5, 12}}},
    {"first of January", engine::DateTime::Of(2024, 1, 1), 3, true, {"31/12/2023", "30/12/2023"}, {{1, 12}}},
    {"one picture: only the large cell", engine::DateTime::Of(2025, 6, 4), 1, false, {}, {}},
    {"no picture", engine::DateTime::Of(2025, 6, 4), 0, false, {}, {}},
    {"odd sections across a leap February",
     engine::DateTime::Of(2024, 3, 2),
     33,
     false,
     Join({{"1/3/2024", "P"}, DaysDown(29, 1, 2, 2024), {"P"}, {"31/1/2024", "30/1/2024"}}),
     {{1, 3}, {31, 2}, {33, 1}}},
};

// Cases are named by index because the descriptions contain spaces and punctuation, which test
// names do not allow.
INSTANTIATE_TEST_SUITE_P(Dates, DailyPicEntriesTest, ::testing::ValuesIn(kEntriesCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(DailyPicEntriesMonths, TheMonthBeforeJanuaryIsDecember) {
  // January wraps round to 12 instead of giving month 0.
  EXPECT_EQ(MonthBefore(1), 12);
  EXPECT_EQ(MonthBefore(12), 11);
  EXPECT_EQ(MonthBefore(3), 2);
}

TEST(DiscoveryLayout, DailyPicksOnTheDesignCanvas) {
  const DailyPicLayout l = MakeDailyPicLayout(1080, 1920, 480.f / 560.f, 2);
  // Side margins of 40 and a gap of 20 leave (1080 - 80 - 20) / 2 = 490 per cell. The ratio is
  // width over height, so the height is 490 * 560 / 480 = 571.667.
  EXPECT_FLOAT_EQ(l.w, 490);
  EXPECT_NEAR(l.h, 571.667f, 0.01f);
  EXPECT_FLOAT_EQ(l.spacing, 20);
  EXPECT_EQ(l.lines, 5);
  // Five lines of two cells; the pool is sized by the screen, not by the number of pictures.
  EXPECT_EQ(l.PoolSize(), 10);
  EXPECT_FLOAT_EQ(l.big_width, 1000);
  // The large cell is as tall as two small lines with the gap between them: 2 * 571.667 + 20 =
  // 1163.33. The head padding adds 200 to that.
  EXPECT_NEAR(l.big_height, 1163.33f, 0.01f);
  EXPECT_NEAR(l.bigPosition.x, 520, 0.01f);
  EXPECT_NEAR(l.paddingHead, 1363.33f, 0.01f);
  EXPECT_FLOAT_EQ(l.paddingTail, 222);
  // Cell 3: second column of the second line.
  const engine::Vector2 p = l.CellPosition(3);
  // Positions are cell centres: half a width, the margin of 40, then one column step of 490 + 20.
  // Downwards is negative y, with a line step of 571.667 + 20.
  EXPECT_NEAR(p.x, 245 + 40 + 510, 0.01f);
  EXPECT_NEAR(p.y, -(571.667f / 2 + 1363.33f + 591.667f), 0.05f);
}

TEST(DiscoveryLayout, AWideCanvasScalesMarginsByItsWidth) {
  const DailyPicLayout l = MakeDailyPicLayout(1440, 1920, 1.f, 2);
  const float a = 1440.f / 1080.f;
  // The factor is 4/3, so the margins grow to 106.67 together and the gap to 26.67, which leaves
  // 653.33 per cell.
  EXPECT_NEAR(l.w, (1440 - 80 * a - 20 * a) / 2, 0.01f);
  EXPECT_NEAR(l.CellPosition(1).x, l.w / 2 + 40 * a + l.w + 20 * a, 0.01f);
}

TEST(DiscoveryLayout, StripsFillTheListHeightAndPoolTheScreenWidth) {
  const DiscoveryGridLayout l = MakeHorizontalStripLayout(1080, 1920, 460, 360.f / 420.f, 1);
  EXPECT_FLOAT_EQ(l.h, 460);
  // A strip starts from its height: 460 * 360 / 420 = 394.286 wide. Here a line is a column, and
  // cells run on to the right.
  EXPECT_NEAR(l.w, 394.286f, 0.01f);
  EXPECT_FLOAT_EQ(l.paddingHead, 20);
  EXPECT_FLOAT_EQ(l.paddingTail, 0);
  EXPECT_EQ(l.lines, 4);
  EXPECT_NEAR(l.CellPosition(2).x, 394.286f / 2 + 2 * (394.286f + 20), 0.01f);
  EXPECT_NEAR(l.CellPosition(2).y, -230, 0.01f);
  const DiscoveryGridLayout two = MakeHorizontalStripLayout(1080, 1920, 460, 1.f, 2);
  // Two rows share the height around one gap: (460 - 20) / 2 = 220. Cell 3 falls in the second
  // row, 110 + 240 = 350 below the top.
  EXPECT_FLOAT_EQ(two.h, 220);
  EXPECT_NEAR(two.CellPosition(3).y, -(110 + 240), 0.01f) << "i mod c picks the row";
}

TEST(DiscoveryLayout, TheArtistGridSitsUnderItsHeader) {
  const DiscoveryGridLayout l = MakeArtistGridLayout(1080, 1920, 480.f / 560.f, 2);
  // The gap here is 26 instead of 20: (1080 - 80 - 26) / 2 = 487, which also gives the column step
  // of 513 and the line step of 594.167 used below.
  EXPECT_FLOAT_EQ(l.w, 487);
  EXPECT_NEAR(l.h, 568.167f, 0.01f);
  EXPECT_EQ(l.lines, 5);
  EXPECT_FLOAT_EQ(l.paddingHead, 780);
  EXPECT_FLOAT_EQ(l.paddingTail, 200);
  const engine::Vector2 p = l.CellPosition(3);
  EXPECT_NEAR(p.x, 243.5f + 513 + 40, 0.01f);
  EXPECT_NEAR(p.y, -(568.167f / 2 + 780 + 594.167f), 0.05f);
}

TEST(DiscoveryLayout, TheHeaderGrowsOnlyWhileTheListIsPulledDown) {
  // The height grows by twice the pull: (500 + 2 * 50) / 500 = 1.2. A list at rest or pushed up
  // gives 1.
  EXPECT_FLOAT_EQ(HeaderStretchScale(500, -50), 1.2f);
  EXPECT_FLOAT_EQ(HeaderStretchScale(500, -250), 2.f);
  EXPECT_FLOAT_EQ(HeaderStretchScale(500, 0), 1.f);
  EXPECT_FLOAT_EQ(HeaderStretchScale(500, 120), 1.f);
  EXPECT_FLOAT_EQ(HeaderStretchScale(0, -50), 1.f) << "no header height: nothing to scale by";
}

TEST(ArtistRecords, PictureIdsAreSplitAtBarsAndTrimmedOnce) {
  ArtistPicSingleInfo info;
  info.picIDNameConfigs = "animal_bee|  flower_daisy_2 \t|food_cake_3";
  const std::vector<std::string>& first = info.GetPicNames();
  EXPECT_EQ(first, (std::vector<std::string>{"animal_bee", "flower_daisy_2", "food_cake_3"}));
  info.picIDNameConfigs = "other";
  // Comparing addresses shows that the list is built once and kept: a change to the config string
  // after the first call has no effect.
  EXPECT_EQ(&info.GetPicNames(), &first) << "later calls answer the same list";
  EXPECT_EQ(info.GetPicNames().size(), 3u);
  ArtistPicSingleInfo none;
  EXPECT_TRUE(none.GetPicNames().empty());
}

TEST(RemoteLinks, OnlyWebAddressesReachTheOpener) {
  // The scheme is matched without regard to case and something has to follow it. Spaces and line
  // breaks are refused anywhere, which keeps an address from carrying a second argument to the
  // opener.
  const std::pair<const char*, bool> cases[] = {{"https://brimvale.example/promo", true},
                                                {"http://brimvale.example", true},
                                                {"HTTPS://brimvale.example", true},
                                                {"", false},
                                                {"https://", false},
                                                {"mailto:help@brimvale.example", false},
                                                {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false},
                                                {"brimvale.example", false},
                                                {"https://a b", false},
                                                {"https://brimvale.example/\n--help", false},
                                                {"ftp://brimvale.example", false}};
  for (const auto& [url, ok] : cases) EXPECT_EQ(RemoteLinkGate::IsWebAddress(url), ok) << url;
}

}  // namespace
