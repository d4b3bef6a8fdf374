/*
 * Checks the conversion and list helpers of LVMETHODExt. The text conversions answer an optional:
 * a missing text counts as zero or false, while a text that is not valid as a whole gives no
 * value. The list helpers take pointers to their lists, and are tried with null lists and entries,
 * unequal lengths and comparers that return fractions or NaN.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/LVMETHODExt.h"

namespace {

// Silences the log for as long as it lives. The destructor resets the sink even when a failed
// assertion leaves the test early.
struct Quiet {
  Quiet() {
    engine::SetLogSink([](engine::LogType, std::string_view) {});
  }
  ~Quiet() { engine::SetLogSink(nullptr); }
};

TEST(LVMETHODExt, ColourConversions) {
  // Channels are cut off, not rounded: 0.5 * 255 = 127.5 becomes 127 and 0.25 * 255 = 63.75
  // becomes 63.
  EXPECT_EQ(LVMETHODExt::ToColor32({1, 0.5f, 0.25f, 0}), engine::Color32(255, 127, 63, 0));
  EXPECT_EQ(LVMETHODExt::ToColor32({1.5f, -0.5f, NAN, 0.999f}), engine::Color32(255, 0, 0, 254));  // saturates
  EXPECT_EQ(LVMETHODExt::ToColor(engine::Color32(255, 0, 51, 255)), engine::Color(1, 0, 0.2f, 1));
}

TEST(LVMETHODExt, TextConversionsAreInvariantAndRefuseGarbage) {
  Quiet quiet;
  EXPECT_EQ(LVMETHODExt::ToInt(std::nullopt), 0);
  EXPECT_EQ(LVMETHODExt::ToInt(" -42 "), -42);
  EXPECT_EQ(LVMETHODExt::ToInt("+7"), 7);
  // An empty text is refused, unlike a missing one. 99999999999 does not fit a 32-bit int and is
  // refused rather than clamped or wrapped.
  for (const char* bad : {"", "4.2", "12a", "99999999999", "--1"}) EXPECT_FALSE(LVMETHODExt::ToInt(bad)) << bad;

  EXPECT_EQ(LVMETHODExt::ToFloat(std::nullopt), 0.0f);
  EXPECT_EQ(LVMETHODExt::ToFloat(" 1.5 "), 1.5f);
  EXPECT_EQ(LVMETHODExt::ToFloat("-2e3"), -2000.0f);
  // The comma is never a decimal sign here, and "inf" and "nan" are refused although common
  // parsers accept them.
  for (const char* bad : {"", "1,5", "abc", "1.5x", "inf", "nan"}) EXPECT_FALSE(LVMETHODExt::ToFloat(bad)) << bad;

  struct Case {
    std::optional<std::string_view> text;
    std::optional<bool> expected;
  };
  const Case cases[] = {{" True ", true},      {"FALSE", false},      {"1", true},       {"0", false},
                        {std::nullopt, false}, {"yes", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LVMETHODExt::ToBool(c.text), c.expected);
}

struct Item : IClone<Item> {
  explicit Item(int v) : value(v) {}
  int value;
  std::shared_ptr<Item> Clone() const override { return std::make_shared<Item>(value); }
};

TEST(LVMETHODExt, ListHelpers) {
  std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(1), nullptr, std::make_shared<Item>(3)};
  // The null entry is skipped, so the item with value 3 moves from index 2 to index 1 in the
  // result.
  const auto clones = LVMETHODExt::CloneAll(&items);
  ASSERT_EQ(clones->size(), 2u);
  EXPECT_NE((*clones)[0], items[0]);
  EXPECT_EQ((*clones)[1]->value, 3);
  EXPECT_FALSE(LVMETHODExt::CloneAll<Item>(nullptr));

  std::vector<int> first{1, 2, 3};
  const std::vector<int> second{9, 8, 7, 6, 5};
  // Copies only as many elements as the target already has: its length stays 3, and the 6 and 5
  // are left out.
  LVMETHODExt::CopyFrom(&first, &second);
  EXPECT_EQ(first, (std::vector<int>{9, 8, 7}));
  EXPECT_EQ(second.size(), 5u);

  std::vector<int> found;
  LVMETHODExt::FindAllNonAlloc<int>(
      &second, [](const int& v) { return v % 2 == 1; }, &found);
  EXPECT_EQ(found, (std::vector<int>{9, 7, 5}));
  // A null predicate accepts everything, and results are appended without clearing: the 3 found
  // before plus 5 make 8.
  LVMETHODExt::FindAllNonAlloc<int>(&second, nullptr, &found);
  EXPECT_EQ(found.size(), 8u);

  std::vector<int> pair{1, 2};
  // Cutting 0.3 down to an int would give 0, meaning equal, and leave {1, 2}. Any positive result
  // has to count as "after".
  LVMETHODExt::fSort<int>(&pair, [](const int&, const int&) { return 0.3f; });  // a after b
  EXPECT_EQ(pair, (std::vector<int>{2, 1}));
  std::vector<int> list{3, 1, 2};
  LVMETHODExt::fSort<int>(&list, [](const int& a, const int& b) { return static_cast<float>(a - b); });
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  LVMETHODExt::fSort<int>(&list, [](const int&, const int&) { return NAN; });  // all equal: unchanged
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

}  // namespace
