/*
 * Feeds packed JSON and count lines to DynamicDataParser and checks the records that come out.
 * Event and Christmas files are zipped JSON, while like files are gzipped text with one header
 * line. The tests separate three outcomes: filled data, valid but empty data, and null for input
 * that cannot be used. Missing or unreadable values inside a good element fall back to defaults
 * instead of failing the file, except that a value of the wrong JSON type rejects it.
 */
#include "content/catalogue/DynamicDataParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime_data_files.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;
using engine::LogType;
using namespace runtime_data_files;

class DynamicDataParserTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world_;
};

// Packs the JSON first, because the parser takes the bytes of an archive and not plain text. The
// packed bytes are a temporary that lives until the parser has returned.
std::shared_ptr<EventConfigData> ParseEvents(const std::string& json) {
  return DynamicDataParser::ParseEventConfig(Zipped(json));
}

TEST_F(DynamicDataParserTest, EventKeysBecomeFieldsAndMissingKeysKeepTheirDefaults) {
  // Each case supplies the text of one array element and a check for the single record it gives,
  // so a case can be added without repeating the file around it.
  const struct {
    const char* name;
    std::string element;
    std::function<void(const EventConfig&)> check;
  } cases[] = {
      {"every key",
       R"({"c_Eventid": "e1", "c_order": 7, "c_type": "news", "c_valid_date": "2025-01-02", "c_end_date": "2025-03-04",
           "c_title": "T", "c_content": "C", "c_title_pic": "tp", "c_title_pic_new": "tpn", "c_link": "http://x",
           "c_event_pic": "p1|p2", "c_isVisible": 0})",
       [](const EventConfig& e) {
         EXPECT_EQ(e.c_Eventid, "e1");
         EXPECT_EQ(e.c_order, 7);
         EXPECT_EQ(e.c_type, "news");
         EXPECT_EQ(e.c_valid_date, DateTime::Of(2025, 1, 2));
         EXPECT_EQ(e.c_end_date, DateTime::Of(2025, 3, 4));
         // Joins five text fields so that one comparison covers them. The values differ, so two
         // swapped fields would change the joined string.
         EXPECT_EQ(e.c_title + e.c_content + e.c_title_pic + e.c_title_pic_new + e.c_link, "TCtptpnhttp://x");
         EXPECT_EQ(e.c_event_pic, (std::vector<std::string>{"p1", "p2"}));
         EXPECT_FALSE(e.c_isVisible);
       }},
      {"no keys at all", "{}",
       [](const EventConfig& e) {
         EXPECT_TRUE(e.c_isVisible) << "an element without c_isVisible is visible";
         // The missing order becomes -1 and not 0, which keeps it apart from an element that
         // really gives 0.
         EXPECT_EQ(e.c_order, -1);
         EXPECT_EQ(e.c_valid_date, DateTime::Of(1970, 1, 1));
         EXPECT_EQ(e.c_end_date, DateTime::Of(3008, 1, 1));
         EXPECT_TRUE(e.c_event_pic.empty());
         EXPECT_EQ(e.c_Eventid, "");
       }},
      {"unreadable dates", R"({"c_valid_date": "soon", "c_end_date": "later"})",
       [](const EventConfig& e) {
         // A date that cannot be read gives the same value as a missing one: 1970 for the start
         // and 3008 for the end, so the event counts as open on both sides.
         EXPECT_EQ(e.c_valid_date, DateTime::Of(1970, 1, 1));
         EXPECT_EQ(e.c_end_date, DateTime::Of(3008, 1, 1));
       }},
      {"empty picture parts dropped", R"({"c_event_pic": "|a||b|"})",
       [](const EventConfig& e) {
         // Splitting "|a||b|" at the bars gives five parts, three of them empty. Only "a" and "b"
         // remain, in their order.
         EXPECT_EQ(e.c_event_pic, (std::vector<std::string>{"a", "b"}));
       }},
      {"visible only for 1", R"({"c_isVisible": 2})", [](const EventConfig& e) { EXPECT_FALSE(e.c_isVisible); }},
      {"null texts are empty", R"({"c_title": null, "c_event_pic": null})",
       [](const EventConfig& e) {
         EXPECT_EQ(e.c_title, "");
         EXPECT_TRUE(e.c_event_pic.empty());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = ParseEvents(R"({"Event": [)" + c.element + "]}");
    ASSERT_TRUE(data);
    // Even the element without keys must produce a record. The assertion also guards the index 0
    // below.
    ASSERT_EQ(data->configs.size(), 1u);
    c.check(*data->configs[0]);
  }
}

TEST_F(DynamicDataParserTest, EventsKeepTheirArrayOrder) {
  // The second arguments 1, 9, 5 are deliberately unsorted: sorting by them would give "acb" or
  // "bca" instead of "abc".
  auto data = ParseEvents(EventFile({Event("a", 1), Event("b", 9), Event("c", 5)}));
  ASSERT_TRUE(data);
  ASSERT_EQ(data->configs.size(), 3u);
  EXPECT_EQ(data->configs[0]->c_Eventid + data->configs[1]->c_Eventid + data->configs[2]->c_Eventid, "abc");
}

TEST_F(DynamicDataParserTest, UnreadableEventFilesGiveNull) {
  // Declared before the parses that log it, since the world has to know which errors this test
  // expects.
  world_.ExpectLog(LogType::Error, "DynamicDataParser: ParseEventConfig<EventConfigData>(): failed!");
  EXPECT_FALSE(ParseEvents("{\"Event\": [")) << "broken JSON";
  EXPECT_FALSE(ParseEvents(R"({"Event": [{"c_order": "high"}]})")) << "a value of the wrong type";
  // Two parses have failed so far, one on syntax and one on the type of c_order, and each must log
  // exactly once.
  EXPECT_EQ(world_.CountLogs(LogType::Error, "ParseEventConfig<EventConfigData>(): failed!"), 2);
  // From here on the JSON is well formed but holds no event list, and the answer is still null.
  EXPECT_FALSE(ParseEvents("null"));
  EXPECT_FALSE(ParseEvents(R"({"Other": []})")) << "no Event array";
  EXPECT_FALSE(ParseEvents(R"({"Event": null})"));
  // A named string keeps the bytes alive for the view passed to the parser.
  const std::string not_a_zip = "plain bytes";
  EXPECT_FALSE(DynamicDataParser::ParseEventConfig(Span(not_a_zip)));
  EXPECT_FALSE(DynamicDataParser::ParseEventConfig({}));
  // The caller can tell "no events" from "no usable file": an empty array gives an object with no
  // configs, not null.
  auto empty = ParseEvents(R"({"Event": []})");
  ASSERT_TRUE(empty) << "an empty list is data";
  EXPECT_TRUE(empty->configs.empty());
}

TEST_F(DynamicDataParserTest, ChristmasArraysBecomeSetsPicturesAndTexts) {
  // One file fills three lists. The second set and the second picture are empty objects, and the
  // second text row has no c_id, which shows that bare elements are kept and given defaults rather
  // than skipped.
  auto data = DynamicDataParser::ParseChristmasTotalConfig(Zipped(R"({
    "Christmas": [{"c_id": 3, "c_christmasId": "set1", "c_pic_name": "p1||p2", "c_class": "Xmas", "c_order": 2,
                   "c_collection": "bell|star", "c_key": "", "c_valid_date": "2025-12-01", "c_end_date": "bad"},
                  {}],
    "ChristmasPicture": [{"c_id": 1, "c_name": "p1", "c_class": "Xmas", "c_order": 4}, {}],
    "ChristmasGlobal": [{"c_id": 1, "c_text": "2025-12-01"}, {"c_text": "x"}]})"));
  ASSERT_TRUE(data);
  ASSERT_EQ(data->configs.size(), 2u);
  // A reference into the parsed data, valid only while data holds it.
  const ChristmasConfig& set = *data->configs[0];
  EXPECT_EQ(set.c_id, 3);
  EXPECT_EQ(set.configID, "set1");
  EXPECT_EQ(set.picNameIDs, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(set.configClass, "Xmas");
  EXPECT_EQ(set.c_order, 2);
  EXPECT_EQ(set.collections, (std::vector<std::string>{"bell", "star"}));
  // An empty text gives an empty list, not a list with one empty key.
  EXPECT_TRUE(set.keys.empty());
  EXPECT_EQ(set.validDate, DateTime::Of(2025, 12, 1));
  // The file says "bad" here, so this is the fall-back end date. The readable start date of the
  // same element is unaffected.
  EXPECT_EQ(set.endDate, DateTime::Of(3008, 1, 1));
  const ChristmasConfig& bare = *data->configs[1];
  EXPECT_EQ(bare.c_id, -1);
  EXPECT_EQ(bare.c_order, -1);
  EXPECT_EQ(bare.validDate, DateTime::Of(1970, 1, 1));

  ASSERT_EQ(data->pics.size(), 2u);
  const ChristmasPicConfig& pic = *data->pics[0];
  EXPECT_EQ(pic.GetPicNameID(), "p1");
  EXPECT_EQ(pic.GetClassName(), "Xmas");
  EXPECT_EQ(pic.c_order, 4);
  EXPECT_EQ(pic.GetPicDataType(), PicDataType::Christmas);
  // The four flags are joined with "or", so the check fails as soon as one of them is true.
  EXPECT_FALSE(pic.GetIsLocal() || pic.IsEventPic() || pic.IsSpecialPic() || pic.GetIsWallpaper());
  EXPECT_EQ(pic.GetColorReplacementType(), -1);
  EXPECT_EQ(data->pics[1]->c_id, -1);

  ASSERT_EQ(data->metaDatas.size(), 2u);
  EXPECT_EQ(data->metaDatas[0]->c_text, "2025-12-01");
  EXPECT_EQ(data->metaDatas[1]->c_id, -1);
}

TEST_F(DynamicDataParserTest, ChristmasFilesWithoutArraysGiveEmptyListsAndBrokenOnesNull) {
  world_.ExpectLog(LogType::Error, "DynamicDataParser: ParseChristmasTotalConfig<ChristmasConfigData>(): failed!");
  // Unlike an event file, where a missing array gives null, a Christmas file without its arrays is
  // valid and gives three empty lists.
  auto empty = DynamicDataParser::ParseChristmasTotalConfig(Zipped("{}"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->configs.empty() && empty->pics.empty() && empty->metaDatas.empty());
  EXPECT_FALSE(DynamicDataParser::ParseChristmasTotalConfig(Zipped("null")));
  EXPECT_FALSE(DynamicDataParser::ParseChristmasTotalConfig(Zipped("{\"Christmas\": [}")));
  EXPECT_FALSE(DynamicDataParser::ParseChristmasTotalConfig(Span(std::string("not a zip"))));
}

TEST_F(DynamicDataParserTest, LikeLinesBecomeCountsAfterTheHeader) {
  // The first line is dropped without being looked at, so "a,5" alone gives an empty map. Empty
  // parts are removed before counting: ",,a,,3" leaves "a" and "3", while ",7" leaves one part and
  // is skipped. A count must be a whole number, so "1.5" becomes 0 and not 1.
  const struct {
    const char* name;
    std::string text;
    LikeDataMap expected;
  } cases[] = {
      {"header only gives an empty map", "pic,count", {}},
      {"header and lines", "pic,count\na,5\nb,12\n", {{"a", {5}}, {"b", {12}}}},
      {"windows line ends", "pic,count\r\na,5\r\nb,6\r\n", {{"a", {5}}, {"b", {6}}}},
      {"too few parts skipped", "pic,count\na\n,7\nb,2", {{"b", {2}}}},
      {"empty parts dropped", "pic,count\n,,a,,3", {{"a", {3}}}},
      {"unreadable count is 0", "pic,count\na,many\nb,1.5", {{"a", {0}}, {"b", {0}}}},
      {"a repeated id keeps its first count", "pic,count\na,1\na,9", {{"a", {1}}}},
      {"the header is never data", "a,5", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = DynamicDataParser::ParseLikeData(Gzipped(c.text));
    ASSERT_TRUE(data);
    // Comparing the sizes first catches extra entries, which the loop over the expected ids would
    // not notice.
    ASSERT_EQ(data->size(), c.expected.size());
    for (const auto& [id, like] : c.expected) {
      // Stops the test before at(), which throws for an id that is not in the map.
      ASSERT_TRUE(data->count(id)) << id;
      EXPECT_EQ(data->at(id).likeCount, like.likeCount) << id;
    }
  }
}

TEST_F(DynamicDataParserTest, EmptyOrUnreadableLikeFilesGiveNull) {
  // No bytes at all means null, whereas a file with just the header gives an empty map.
  EXPECT_FALSE(DynamicDataParser::ParseLikeData(Gzipped("")));
  EXPECT_FALSE(DynamicDataParser::ParseLikeData(Span(std::string("not gzip"))));
}

}  // namespace
