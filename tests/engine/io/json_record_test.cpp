/*
 * Pins down the record codec, which maps structs to JSON through a descriptor listing their
 * fields. Writing follows descriptor order and reading starts from a default-constructed value
 * that present keys overwrite. The tests cover exact number text, null and missing keys, strict
 * type checks with the path of the offending value, text escaping and the nesting cap. Save is the
 * main subject because it mixes scalars, optionals, lists, nested records and maps.
 */
#include "engine/io/codec/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// The values skip 1, and the number itself is what gets written: Busy becomes 2.
enum class Mood { Calm = 0, Busy = 2 };

struct Stroke {
  int room = -1;
  float time = 0;
  BRIMVALE_JSON(Stroke, room, time)
};

// The defaults are mostly distinct from zero or empty where it matters, so a test can tell an
// untouched field from a cleared one: coins stays 100 when missing, name turns empty on null.
struct Save {
  int coins = 100;
  std::string name = "player";
  std::optional<std::string> nick;
  bool vip = false;
  std::uint64_t id = 0;
  std::int64_t stamp = 0;
  double ratio = 0.5;
  Mood mood = Mood::Calm;
  std::vector<Stroke> strokes;
  std::optional<Stroke> last;
  engine::OrderedMap<std::string, int> counts;
  std::map<int, std::string> names;
  BRIMVALE_JSON(Save, coins, name, nick, vip, id, stamp, ratio, mood, strokes, last, counts, names)
};

// The key is spelled out because default is a C++ keyword and can't name a member.
struct Renamed {
  bool isDefault = true;
  static auto JsonDescriptor() { return engine::JsonRecord(engine::JsonKey("default", &Renamed::isDefault)); }
};

TEST(JsonRecord, WritesKeysInDescriptorOrderWithNullForEmptyOptionals) {
  Save s;
  s.strokes = {{3, 1.4f}, {5, 0.25f}};
  // z goes in before a and must come out first, since OrderedMap keeps insertion order. The
  // integer key 7 of names is written as the text "7".
  s.counts["z"] = 1;
  s.counts["a"] = 2;
  s.names[7] = "seven";
  EXPECT_EQ(*engine::ToJson(s),
            R"({"coins":100,"name":"player","nick":null,"vip":false,"id":0,"stamp":0,"ratio":0.5,"mood":0,)"
            R"("strokes":[{"room":3,"time":1.4},{"room":5,"time":0.25}],"last":null,"counts":{"z":1,"a":2},)"
            R"("names":{"7":"seven"}})");
}

TEST(JsonRecord, NumbersAreWrittenExactlyAndShortest) {
  struct Case {
    Save save;
    std::string expected_fragment;
  };
  Save big;
  big.id = std::numeric_limits<std::uint64_t>::max();
  big.stamp = std::numeric_limits<std::int64_t>::min();
  Save dbl;
  // Widening 1.4f to double exposes its rounding, so the double field prints 1.399999976158142
  // while a float field holding 1.4f prints 1.4.
  dbl.ratio = static_cast<double>(1.4f);
  for (const auto& [save, fragment] : {Case{big, R"("id":18446744073709551615,"stamp":-9223372036854775808)"},
                                       Case{dbl, R"("ratio":1.399999976158142)"}}) {
    const std::string text = *engine::ToJson(save);
    EXPECT_NE(text.find(fragment), std::string::npos) << text;
    // Reading back proves the digits suffice: the extremes of both 64-bit types would be altered
    // by a detour through double.
    const Save back = engine::FromJson<Save>(text);
    EXPECT_EQ(back.id, save.id);
    EXPECT_EQ(back.stamp, save.stamp);
    EXPECT_EQ(back.ratio, save.ratio);
  }
}

TEST(JsonRecord, RoundTripKeepsEveryValue) {
  Save s;
  s.coins = -5;
  s.nick = "Ann \"the\" \\ painter\n";
  s.vip = true;
  s.mood = Mood::Busy;
  s.strokes = {{1, 0.1f}};
  s.last = Stroke{9, 3.5f};
  s.counts["b"] = 4;
  s.names[-2] = "neg";
  const Save back = engine::FromJson<Save>(*engine::ToJson(s));
  // Comparing the two texts covers all the fields at once, including those not checked singly
  // below.
  EXPECT_EQ(*engine::ToJson(back), *engine::ToJson(s));
  EXPECT_EQ(back.nick, s.nick);
  EXPECT_EQ(back.strokes[0].time, 0.1f);
}

TEST(JsonRecord, MissingKeysKeepDefaultsUnknownKeysAreSkippedNullClears) {
  // Null means different things by type: text and lists become empty and an optional loses its
  // value, whereas an int or bool rejects it in the next test.
  const Save s = engine::FromJson<Save>(
      R"({"name":null,"extra":{"deep":[1,{"x":null}]},"nick":"n","strokes":null,"last":{"room":4},"Coins":7})");
  EXPECT_EQ(s.coins, 100);  // keys are case-sensitive: "Coins" is unknown
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(s.nick, "n");
  EXPECT_TRUE(s.strokes.empty());
  ASSERT_TRUE(s.last);
  EXPECT_EQ(s.last->room, 4);
  // The nested record is built from its own defaults, so a missing time is 0.
  EXPECT_EQ(s.last->time, 0);

  EXPECT_FALSE(engine::FromJson<Save>(R"({"nick":null})").nick);
  EXPECT_EQ(engine::FromJson<Save>(R"({"coins":1,"coins":2})").coins, 2);  // last duplicate wins
  EXPECT_FALSE(engine::FromJson<Renamed>(R"({"default":false})").isDefault);
  EXPECT_EQ(*engine::ToJson(Renamed{}), R"({"default":true})");
  EXPECT_EQ(engine::FromJson<Save>("\xEF\xBB\xBF{\"coins\":3}").coins, 3);  // byte-order mark accepted
}

TEST(JsonRecord, WrongTypesFailTheWholeParseWithTheirPath) {
  struct Case {
    const char* text;
    const char* path;
  };
  // Range cases sit just past the limit: 2147483648 is one above the largest 32-bit int,
  // 18446744073709551616 is 2 to the 64th, and 1e40 exceeds the largest float, about 3.4e38. Wrong
  // values report their own path, with list indexes from 0; syntax errors, comments and broken
  // UTF-8 report the root, "$".
  const Case cases[] = {
      {R"({"coins":null})", "$.coins"},
      {R"({"vip":null})", "$.vip"},
      {R"({"coins":1.5})", "$.coins"},
      {R"({"coins":"1"})", "$.coins"},
      {R"({"coins":2147483648})", "$.coins"},
      {R"({"id":-1})", "$.id"},
      {R"({"id":18446744073709551616})", "$.id"},
      {R"({"strokes":[{"room":1},{"room":true}]})", "$.strokes[1].room"},
      {R"({"strokes":{}})", "$.strokes"},
      {R"({"names":{"x":"a"}})", "$.names.x"},
      {R"({"last":{"time":1e40}})", "$.last.time"},
      {R"([1])", "$"},
      {R"({"coins":1,})", "$"},
      {R"({"coins":1} x)", "$"},
      {R"({/*c*/"coins":1})", "$"},
      {"{\"name\":\"\xC3\"}", "$"},
  };
  for (const Case& c : cases) {
    try {
      engine::FromJson<Save>(c.text);
      // Reached only when no exception was thrown, so an input accepted by mistake fails the test.
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const engine::JsonError& e) {
      EXPECT_EQ(e.path(), c.path) << c.text << " -> " << e.what();
    }
  }
  EXPECT_EQ(engine::FromJson<Save>(R"({"coins":2.0})").coins, 2);  // an integral number is not a fraction
}

TEST(JsonRecord, TryFromJsonLogsAndGivesNone) {
  std::vector<std::string> lines;
  engine::SetLogSink([&](engine::LogType, std::string_view text) { lines.emplace_back(text); });
  EXPECT_FALSE(engine::TryFromJson<Save>(R"({"coins":"x"})"));
  EXPECT_TRUE(engine::TryFromJson<Save>(R"({"coins":1})"));
  engine::SetLogSink(nullptr);
  // The successful parse adds no line, leaving the one from the failure.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("$.coins"), std::string::npos) << lines[0];
}

TEST(JsonRecord, NonFiniteNumbersRefuseTheWrite) {
  engine::SetLogSink([](engine::LogType, std::string_view) {});
  Stroke s;
  s.time = std::numeric_limits<float>::quiet_NaN();
  // JSON has no spelling for NaN or infinity, so the result is empty instead of a text that can't
  // be read back.
  EXPECT_FALSE(engine::ToJson(s));
  s.time = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(engine::ToJson(s));
  engine::SetLogSink(nullptr);
}

TEST(JsonRecord, TextsAreEscapedMinimallyAndInvalidUtf8Replaced) {
  // Quote, backslash and the control byte are escaped, the slash and the valid two-byte character
  // pass through, and the lone 0xFF becomes the replacement character. That last change is
  // permanent, as the read below shows.
  const std::string text = *engine::ToJson(std::string("a\"b\\c\x01/\xC3\xA9\xFF"));
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\u0001/\xC3\xA9\xEF\xBF\xBD\"");
  EXPECT_EQ(engine::FromJson<std::string>(text), "a\"b\\c\x01/\xC3\xA9\xEF\xBF\xBD");
}

TEST(JsonRecord, DepthAndSizeAreCapped) {
  // 65 nested lists are one too many; 64 is the deepest accepted.
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  EXPECT_THROW(engine::ParseJsonText(deep), engine::JsonError);
  const std::string ok = std::string(64, '[') + std::string(64, ']');
  EXPECT_NO_THROW(engine::ParseJsonText(ok));
  // Brackets inside a string are text and add no depth.
  EXPECT_NO_THROW(
      engine::ParseJsonText(R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])"));
}

TEST(JsonRecord, DescriptorListsKeysAndKinds) {
  // Indexes follow the descriptor, so inserting a field into Save shifts them. Entry 2 is nick,
  // which reports Optional and not the kind of its content; 11 is names, the last.
  const auto fields = engine::DescribeJson<Save>();
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(fields[0].key, "coins");
  EXPECT_EQ(fields[0].kind, engine::JsonKind::Int);
  EXPECT_EQ(fields[2].kind, engine::JsonKind::Optional);
  EXPECT_EQ(fields[4].kind, engine::JsonKind::UInt);
  EXPECT_EQ(fields[7].kind, engine::JsonKind::Enum);
  EXPECT_EQ(fields[8].kind, engine::JsonKind::List);
  EXPECT_EQ(fields[11].kind, engine::JsonKind::Map);
}

}  // namespace
