/*
 * Tests how the authored event list is checked and zipped for the content mirror. ZipEventList
 * takes the JSON text and the known pictures and gives either zipped bytes or an error text.
 * Accepted bytes go through DynamicDataParser, the reader on the app's side, so both ends of the
 * format are tested together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/DynamicDataParser.h"
#include "mirror_builder.h"

namespace {

using content_build::PictureSource;

// Two pictures that may be rewards and one marked as a story page, which exists but must be
// refused as a reward.
std::vector<PictureSource> Pictures() {
  PictureSource a, b, story;
  a.id = "sea_seal";
  b.id = "food_apple_2";
  story.id = "animal_bee";
  story.flags = {"story"};
  return {a, b, story};
}

TEST(EventList, TheAuthoredListIsCheckedAndZippedAsTheAppReadsIt) {
  const struct {
    const char* name;
    const char* text;
    bool ok;
    const char* reason;  // part of the error
  } cases[] = {
      {"rows with and without rewards",
       R"({"Event": [{"c_Eventid": "a", "c_order": 2, "c_event_pic": "sea_seal|food_apple_2"},
                     {"c_Eventid": "b", "c_order": 1, "c_event_pic": ""}]})",
       true, ""},
      {"an empty list", R"({"Event": []})", true, ""},
      {"not JSON", "{", false, "events/events.json"},
      {"no Event list", R"({"Events": []})", false, "\"Event\" list"},
      {"Event is not a list", R"({"Event": {}})", false, "\"Event\" list"},
      {"a row without an id", R"({"Event": [{"c_order": 1}]})", false, "no id"},
      {"a repeated id", R"({"Event": [{"c_Eventid": "a"}, {"c_Eventid": "a"}]})", false, "repeats"},
      {"an unknown reward picture", R"({"Event": [{"c_Eventid": "a", "c_event_pic": "sea_seal|nope"}]})", false,
       "unknown or story picture 'nope'"},
      {"a story page's picture", R"({"Event": [{"c_Eventid": "a", "c_event_pic": "animal_bee"}]})", false,
       "story picture 'animal_bee'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> zipped;
    std::string error;
    EXPECT_EQ(content_build::ZipEventList(c.text, Pictures(), &zipped, &error), c.ok) << error;
    if (!c.ok) {
      // Only a part of the message is compared, enough to show that the row was refused for the
      // intended reason.
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      // A refused list must leave no bytes behind that a caller could write out.
      EXPECT_TRUE(zipped.empty());
      continue;
    }
    const auto data = DynamicDataParser::ParseEventConfig(zipped);
    ASSERT_NE(data, nullptr);
    if (std::string(c.name) == "rows with and without rewards") {
      // The rows keep the order in which they were written, although their c_order values are 2
      // and then 1.
      ASSERT_EQ(data->configs.size(), 2u);
      EXPECT_EQ(data->configs[0]->c_event_pic, (std::vector<std::string>{"sea_seal", "food_apple_2"}));
      // An empty reward text gives an empty list, not a list with one empty name.
      EXPECT_TRUE(data->configs[1]->c_event_pic.empty());
    }
  }
}

TEST(EventList, AnUnchangedListZipsToTheSameBytes) {
  const char* text = R"({"Event": [{"c_Eventid": "a"}]})";
  std::vector<uint8_t> first, second;
  // A zip entry has a field for a modification time, so equal bytes also require that the time of
  // the build does not get in.
  std::string error;
  ASSERT_TRUE(content_build::ZipEventList(text, Pictures(), &first, &error));
  ASSERT_TRUE(content_build::ZipEventList(text, Pictures(), &second, &error));
  EXPECT_EQ(first, second) << "its MD5 in the check list stays, so devices download it once";
}

}  // namespace
