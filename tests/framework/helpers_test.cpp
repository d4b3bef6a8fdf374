/*
 * Checks the small framework helpers: colour conversion, the LVInt index set, the masked SInt,
 * compression, text encoding, JSON and the object pools. The tests do not depend on each other.
 * Those that count messages share LogCapture, which redirects the engine log while it is in scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "framework/pools/HashSetPool.h"
#include "framework/JsonHelper.h"
#include "framework/LVColTools.h"
#include "framework/LVEncodingTool.h"
#include "framework/LVHSVCol.h"
#include "framework/LVInt.h"
#include "framework/pools/LVListPool.h"
#include "framework/pools/LVObjPool.h"
#include "framework/resources/LV_ZipTool.h"
#include "framework/SInt.h"

namespace {

using engine::Color;

// Collects log text for as long as it lives. The sink holds a pointer to this object, so it must
// not be copied or moved, and the destructor takes the sink away before the lines are destroyed.
// Use one at a time, because the sink is global.
class LogCapture {
 public:
  LogCapture() {
    engine::SetLogSink([this](engine::LogType, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() { engine::SetLogSink(nullptr); }
  std::vector<std::string> lines;
};

TEST(LVColTools, EncodesWithHalfToEvenRounding) {
  struct Case {
    Color colour;
    const char* hex32;
    const char* hex24;
  };
  // Channels are scaled by 255 and ties go to the even number. Values out of range are clamped: 2
  // gives FF, while -1 and NaN give 00. Alpha comes last, and the 24-bit form drops it.
  const Case cases[] = {
      {{1, 0.5f, 0, 1}, "FF8000FF", "FF8000"},          // 127.5 -> 128
      {{126.5f / 255, 0, 0, 0}, "7E000000", "7E0000"},  // 126.5 -> 126
      {{0, 0, 0, 0}, "00000000", "000000"},
      {{1, 1, 1, 1}, "FFFFFFFF", "FFFFFF"},
      {{2.0f, -1.0f, NAN, 1}, "FF0000FF", "FF0000"},  // saturates
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LVColTools::EncodeColor32(c.colour), c.hex32);
    EXPECT_EQ(LVColTools::EncodeColor24(c.colour), c.hex24);
  }
  // Negative numbers are written as their two's complement bits, and the 24-bit form keeps only
  // the low six digits.
  EXPECT_EQ(LVColTools::DecimalToHex32(-1), "FFFFFFFF");
  EXPECT_EQ(LVColTools::DecimalToHex24(0x12345678), "345678");
}

TEST(LVColTools, ParsesHexAndTreatsForeignDigitsAs15) {
  const Color c = LVColTools::ParseColor32("FF8000FF");
  // Hex 80 is 128, and 128 / 255 is 0.5019608, so a channel of 0.5 does not survive encoding and
  // parsing exactly.
  EXPECT_EQ(c, Color(1, 0.5019608f, 0, 1));
  EXPECT_EQ(LVColTools::ParseColor32("xxFF8000FF", 2), c);
  EXPECT_EQ(LVColTools::ParseColor24("ff8000"), Color(1, 0.5019608f, 0, 1));
  EXPECT_EQ(LVColTools::HexToDecimal('G'), 15);
  // G counts as 15, so the pair G0 is 15 * 16 + 0 = 0xF0.
  EXPECT_EQ(LVColTools::ParseColor24("G00000").r, 0xF0 * LVColTools::kByteToUnit);
  EXPECT_EQ(LVColTools::IntToColor(static_cast<std::int32_t>(0xFF8000FFu)), c);
}

TEST(LVColTools, ShortTextsGiveTheNeutralColourAndALogLine) {
  LogCapture log;
  // Eight characters must remain from the offset on: FF8000FF at offset 1 has only seven. Negative
  // offsets and those past the end are refused too.
  for (const auto& [text, offset] : std::vector<std::pair<std::string, int>>{
           {"", 0}, {"FF80", 0}, {"FF8000F", 0}, {"FF8000FF", 1}, {"FF8000FF", -1}, {"FF8000FF", 100}}) {
    EXPECT_EQ(LVColTools::ParseColor32(text, offset), LVColTools::kNeutralColor) << text << " @" << offset;
  }
  EXPECT_EQ(LVColTools::ParseColor24("FFFFF"), LVColTools::kNeutralColor);
  // Six refused 32-bit texts and one refused 24-bit text, with one line each.
  EXPECT_EQ(log.lines.size(), 7u);
}

TEST(LVHSVCol, ConvertsClampsAndLerps) {
  const LVHSVCol red(Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(red.H, 0);
  EXPECT_FLOAT_EQ(red.S, 1);
  EXPECT_FLOAT_EQ(red.V, 1);
  const LVHSVCol blue(Color(0, 0, 1, 1));
  // Hue runs from 0 to 1, so the 240 degrees of blue are 240 / 360.
  EXPECT_NEAR(blue.H, 2.0f / 3, 1e-6);
  const Color back = LVHSVCol(Color(0.2f, 0.6f, 0.4f, 0.3f)).ToColor();
  EXPECT_NEAR(back.r, 0.2f, 1e-6);
  EXPECT_NEAR(back.g, 0.6f, 1e-6);
  EXPECT_NEAR(back.b, 0.4f, 1e-6);
  // Alpha is not carried through the conversion: 0.3 goes in and 1 comes out.
  EXPECT_EQ(back.a, 1);
  // Hue is clamped like the other parts and does not wrap around, so 2 becomes 1.
  const LVHSVCol clamped(2, -1, 0.5f, 7);
  EXPECT_EQ(clamped.H, 1);
  EXPECT_EQ(clamped.S, 0);
  EXPECT_EQ(clamped.colorAddition, 1);
  const LVHSVCol mid = LVHSVCol::Lerp(LVHSVCol(0, 0, 0, 0), LVHSVCol(1, 1, 1, 1), 2);
  EXPECT_EQ(mid.V, 1);  // t clamped
  EXPECT_FLOAT_EQ(LVHSVCol::Lerp(LVHSVCol(0, 0, 0), LVHSVCol(1, 0.5f, 1), 0.5f).S, 0.25f);
}

TEST(LVInt, BuildsFromListsAndMasks) {
  LogCapture log;
  const LVInt a(std::vector<int>{3, 5});
  // Each number sets the bit of its index: 8 for 3 plus 32 for 5.
  EXPECT_EQ(a.MultipleIntValue(), 40u);
  EXPECT_EQ(a.ToString(), "3,5");
  // A repeated number or one outside 0 to 63 empties the whole value instead of just being
  // skipped.
  for (const std::vector<int>& bad : {std::vector<int>{3, 3}, std::vector<int>{64}, std::vector<int>{-1}}) {
    const LVInt b(bad);
    EXPECT_EQ(b.MultipleIntValue(), 0u);
    EXPECT_EQ(b.ToString(), "");
  }
  EXPECT_EQ(log.lines, std::vector<std::string>(3, "List error, please check!"));
  // From a mask, the list comes out with the lowest bit first.
  EXPECT_EQ(LVInt(std::uint64_t{0b101000}).GetMultipleArray(), (std::vector<int>{3, 5}));
  EXPECT_EQ(LVInt(std::vector<int>{5, 3}), a);  // order does not matter for equality
  // The text keeps the order of the list, while equality compares the mask.
  EXPECT_EQ(LVInt(std::vector<int>{5, 3}).ToString(), "5,3");
  EXPECT_EQ(LVInt(LVInt::MaxSrcValue).GetMultipleArray().size(), 64u);
}

TEST(LVInt, AddRemoveAndTheMultipleIntValueSetter) {
  LVInt e(std::uint64_t{0});
  // 67 lands on bit 67 - 64 = 3, while the list keeps 67 as given. Contains(3) is therefore true,
  // and adding 3 afterwards is refused.
  EXPECT_TRUE(e.AddTarget(67));
  EXPECT_TRUE(e.Contains(3));
  EXPECT_EQ(e.ToString(), "67");
  EXPECT_FALSE(e.AddTarget(3));

  LVInt s(std::vector<int>{3, 5});
  EXPECT_FALSE(s.RemoveTarget(4));
  EXPECT_EQ(s.ToString(), "3,5");
  EXPECT_TRUE(s.RemoveTarget(3));
  EXPECT_EQ(s.ToString(), "5");
  // Removing 3 takes its 8 out of the 40.
  EXPECT_EQ(s.MultipleIntValue(), 32u);

  LVInt fresh;
  // 6 is binary 110, which means the indices 1 and 2.
  fresh.SetMultipleIntValue(6);
  EXPECT_EQ(fresh.ToString(), "1,2");
  fresh.SetMultipleIntValue(1);  // no longer a default value: ignored
  EXPECT_EQ(fresh.MultipleIntValue(), 6u);
  LVInt none;
  EXPECT_TRUE(none.AddTarget(2));  // a default value gets a list instead of failing
  EXPECT_EQ(none.ToString(), "2");
}

TEST(SInt, StoresMaskedAndReadsPlain) {
  SInt s = SInt::Of(1234);
  EXPECT_EQ(static_cast<int>(s), 1234);
  EXPECT_NE(s.stored(), 1234);
  // The stored form is the number XORed with the mask, so a second XOR on reading gives the number
  // back.
  EXPECT_EQ(s.stored(), 1234 ^ SInt::Mask());
  EXPECT_EQ(static_cast<int>(SInt(s.stored())), 1234);  // the constructor takes the stored form
  s = -7;
  EXPECT_EQ(static_cast<int>(s), -7);
  EXPECT_EQ(static_cast<int>(SInt()), 0);
}

TEST(LV_ZipTool, RoundTripsAndReportsErrors) {
  const std::vector<std::uint8_t> data(5000, 'x');
  const auto zip = LV_ZipTool::ZipCompress(data, "config.json", 3);
  ASSERT_TRUE(zip);
  // Starts with a value to show that a success clears it.
  std::optional<std::string> error = "stale";
  EXPECT_EQ(*LV_ZipTool::ZipDecompress(*zip, error), data);
  EXPECT_FALSE(error);

  // An entry without a name can be written, but reading it back fails.
  const auto nameless = LV_ZipTool::ZipCompress(data, "", 3);
  EXPECT_FALSE(LV_ZipTool::ZipDecompress(*nameless, error));
  EXPECT_EQ(error, "no entry with a name");

  const auto gz = LV_ZipTool::GZipCompress(data, 3);
  EXPECT_EQ(*LV_ZipTool::GZipDecompress(gz), data);
  // Too short even for a gzip header.
  const std::vector<std::uint8_t> junk{1, 2, 3};
  EXPECT_FALSE(LV_ZipTool::GZipDecompress(junk, error));
  EXPECT_EQ(error, "invalid gzip data");

  // The stream overload, read back through the one for byte vectors.
  std::istringstream in(std::string(10000, 'y'));
  std::stringstream zipped = LV_ZipTool::GZipCompress(in, 3);
  const std::string zs = zipped.str();
  const auto back = LV_ZipTool::GZipDecompress(std::vector<std::uint8_t>(zs.begin(), zs.end()));
  EXPECT_EQ(std::string(back->begin(), back->end()), std::string(10000, 'y'));
}

TEST(LVEncodingTool, Utf8WithoutBomAndReplacingInvalidBytes) {
  EXPECT_EQ(LVEncodingTool::UTF8().GetBytes("\xC3\xA9"), (std::vector<std::uint8_t>{0xC3, 0xA9}));
  // The byte FF never occurs in valid UTF-8, so it is replaced by U+FFFD, which is EF BF BD.
  EXPECT_EQ(LVEncodingTool::UTF8().GetString(std::vector<std::uint8_t>{'a', 0xFF}), "a\xEF\xBF\xBD");
}

struct Info {
  std::string id;
  // The default stays when the key is missing from the JSON.
  int count = 1;
  BRIMVALE_JSON(Info, id, count)
};

TEST(JsonHelper, FacadeRules) {
  const Info info{"p1", 3};
  EXPECT_EQ(*JsonHelper::ToJson(info), R"({"id":"p1","count":3})");
  // A null pointer, an unsupported format and an empty text give an empty result, whereas
  // malformed JSON throws.
  EXPECT_FALSE(JsonHelper::ToJson<Info>(nullptr));
  EXPECT_FALSE(JsonHelper::ToJson(info, JsonHelper::JsonLib::MessagePack));
  EXPECT_EQ(JsonHelper::ToObject<Info>(R"({"id":"x"})")->count, 1);
  EXPECT_FALSE(JsonHelper::ToObject<Info>(""));
  EXPECT_THROW(JsonHelper::ToObject<Info>("{bad"), engine::JsonError);

  const std::string dir = std::filesystem::temp_directory_path() / "brimvale-jsonhelper";
  std::filesystem::create_directories(dir);
  EXPECT_FALSE(JsonHelper::ToJsonFile(info, ""));
  EXPECT_TRUE(JsonHelper::ToJsonFile(info, dir + "/info.json"));
  EXPECT_EQ(JsonHelper::ToObjectWithPath<Info>(dir + "/info.json")->id, "p1");
  EXPECT_FALSE(JsonHelper::ToObjectWithPath<Info>(dir + "/missing.json"));
  EXPECT_FALSE(JsonHelper::ToObjectWithPath<Info>(""));
  std::filesystem::remove_all(dir);
}

TEST(LVObjPool, RefusesAnObjectAlreadyIdleAnywhereInTheStack) {
  LogCapture log;
  int pops = 0, pushes = 0;
  LVObjPool<std::string> pool([&](std::string&) { ++pops; }, [&](std::string&) { ++pushes; });
  auto a = pool.Pop();
  auto b = pool.Pop();
  EXPECT_NE(a, b);
  pool.Push(a);
  pool.Push(a);  // on top: refused
  pool.Push(b);
  pool.Push(a);  // deeper in the stack: refused as well (it would be handed out twice)
  pool.Push(nullptr);
  // Only the two accepted pushes count. The null push is dropped without a log line, which is why
  // two lines are expected.
  EXPECT_EQ(pool.IdleCount(), 2u);
  EXPECT_EQ(pushes, 2);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].rfind("CSObjectPool error. Trying to push object that is already in the pool, obj = ", 0), 0u);
  // The object pushed last comes out first.
  EXPECT_EQ(pool.Pop(), b);
  EXPECT_EQ(pool.Pop(), a);
  // The callback also runs for the two objects that were newly made at the start, not only for
  // reused ones.
  EXPECT_EQ(pops, 4);
}

TEST(LVListPool, GivesBackTheSameListEmpty) {
  auto list = LVListPool<int>::Pop();
  list->assign({1, 2, 3});
  // The pool clears the list but keeps the object, so the next Pop returns the same pointer.
  LVListPool<int>::Push(list);
  auto again = LVListPool<int>::Pop();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  LVListPool<int>::Push(again);

  auto set = HashSetPool<int>::Pop();
  set->insert(4);
  HashSetPool<int>::Push(set);
  EXPECT_TRUE(HashSetPool<int>::Pop()->empty());
}

}  // namespace
