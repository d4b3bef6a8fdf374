/*
 * Feeds small JSON documents to the resolver and checks the records that come out. Most tests go
 * through ParseOk, which turns a document into a TotalConfigData; the last ones cover the Base64
 * and zip layers around the JSON and the text-to-code helpers used for single fields. Together
 * they separate three outcomes: a bad value replaced by a default, a bad row dropped while the
 * rest stays, and a bad document refused whole. Tests that expect log lines create a LogCapture
 * before they parse.
 */
#include "content/configuration/LV_ConfigResolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/configuration/LV_ConfigResolverTool.h"
#include "engine/core/log.h"
#include "engine/io/codec/base64.h"
#include "engine/io/codec/zip.h"

namespace {

using engine::DateTime;

// Collects the log lines written while it lives.
class LogCapture {
 public:
  // The sink keeps a pointer to this object, so it must not be copied or moved while it is
  // installed. The destructor clears the sink and does not bring back an earlier one, so captures
  // should not overlap.
  LogCapture() {
    engine::SetLogSink([this](engine::LogType type, std::string_view text) {
      lines.push_back({type, std::string(text)});
    });
  }
  ~LogCapture() { engine::SetLogSink(nullptr); }
  // Matches a part of the text and the exact log type, so a message logged at another level is not
  // found.
  bool Has(engine::LogType type, std::string_view part) const {
    for (const auto& [t, text] : lines)
      if (t == type && text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<engine::LogType, std::string>> lines;
};

// A failed parse is reported with its JSON, and an empty data set is returned so that the caller
// can go on. Callers therefore assert a list's size before they index into it.
TotalConfigData ParseOk(const std::string& json) {
  std::optional<TotalConfigData> data = LV_ConfigResolver::Parse(json);
  EXPECT_TRUE(data) << json;
  return data.value_or(TotalConfigData{});
}

// The returned string is only a byte container: zip data may hold zero bytes, so use its size and
// never treat it as C text.
std::string Zip(const std::string& text) {
  auto zipped = engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "doc.json", 6);
  EXPECT_TRUE(zipped);
  return std::string(zipped->begin(), zipped->end());
}

TEST(ConfigResolver, PictureRowsFollowTheirKeysAndDefaults) {
  TotalConfigData d = ParseOk(R"({
    "Picture": [
      {"c_id": 1, "c_name": "a", "c_class": "Animals", "c_viceclass": "GIF,,Top", "c_icon_color_type": "3",
       "c_all_order": 7, "c_unlock_type": "video", "c_feature": "hot,nope,like", "c_longpic_tag": 1},
      {"c_name": "b", "c_local": 0, "c_icon_color_type": "ab", "c_unlock_type": "coins",
       "c_valid_type": "playdays", "c_valid_playdays": "2"},
      {"c_class": "nameless"}
    ],
    "PictureLong": [{"c_name": "c", "c_longpic_tag": 2, "c_valid_date": "2025-03-01", "c_end_date": "bad"}],
    "EventPicture": [{"c_name": "e", "c_class": "Facebook3333"}]
  })");
  // Two named Picture rows plus one PictureLong row make three, in that order; the row without
  // c_name is dropped.
  ASSERT_EQ(d.picDatas.size(), 3u);
  const PictureData& a = d.picDatas[0];
  EXPECT_TRUE(a.isLocal) << "a row without c_local is built in";
  // The colour type arrives as text: "3" becomes 3, and "ab", which is no number, becomes -1.
  EXPECT_EQ(a.colorReplacementType, 3);
  // The blank part between the two commas is left out. In c_feature the unknown word "nope" is
  // skipped in the same way, and its neighbours are kept.
  EXPECT_EQ(*a.extraClassNames, (std::vector<std::string>{"GIF", "Top"}));
  EXPECT_EQ(a.unlockType, PicUnlockType::Video);
  EXPECT_EQ(*a.feature, (std::vector<FeaturePictureType>{FeaturePictureType::hot, FeaturePictureType::like}));
  // A tag of 1 sets both flags, while the tag of 2 on the third row sets only isLongItemTag.
  EXPECT_TRUE(a.isFirstLongItemTag);
  EXPECT_TRUE(a.isLongItemTag);
  // A row with no dates gets a window from 1970 to 3008, so it counts as valid on any ordinary
  // day.
  EXPECT_EQ(a.validDate, DateTime::Of(1970, 1, 1));
  EXPECT_EQ(a.endDate, DateTime::Of(3008, 1, 1));

  const PictureData& b = d.picDatas[1];
  EXPECT_FALSE(b.isLocal);
  EXPECT_EQ(b.colorReplacementType, -1);
  EXPECT_EQ(b.unlockType, PicUnlockType::Unknown);
  EXPECT_EQ(b.validDateForPlayDays, 2);
  // A missing last play day becomes the largest 32-bit integer, which leaves the window open at
  // its end.
  EXPECT_EQ(b.endDateForPlayDays, 2147483647);
  EXPECT_EQ(b.validDate, DateTime()) << "a play-day record keeps its initial dates";
  EXPECT_FALSE(b.extraClassNames);

  const PictureData& c = d.picDatas[2];
  EXPECT_FALSE(c.isFirstLongItemTag);
  EXPECT_TRUE(c.isLongItemTag);
  EXPECT_EQ(c.validDate, DateTime::Of(2025, 3, 1));
  EXPECT_EQ(c.sortDate, c.validDate);
  // An end date that cannot be read is treated like a missing one and falls back to 3008.
  EXPECT_EQ(c.endDate, DateTime::Of(3008, 1, 1));

  ASSERT_EQ(d.eventPicDatas.size(), 1u);
  EXPECT_TRUE(d.eventPicDatas[0].IsEventPic());
}

TEST(ConfigResolver, ReportsNamelessRowsAndUnknownValidityKinds) {
  LogCapture log;
  TotalConfigData d = ParseOk(R"({"Picture": [{"c_class": "x"}, {"c_name": "p", "c_valid_type": "weekly"}]})");
  // Only the nameless row is lost. The unknown kind "weekly" is logged as an error under the
  // picture's name, but its row stays.
  ASSERT_EQ(d.picDatas.size(), 1u) << "a row of an unknown validity kind is still taken";
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "ConfigParser: ParsePicData(): c_name is empty!"));
  EXPECT_TRUE(log.Has(engine::LogType::Error, "图片 p 的属性c_valid_type配置不正确"));
}

TEST(ConfigResolver, AWrongJsonTypeOrBrokenJsonFailsTheWholeDocument) {
  LogCapture log;
  // In turn: text where a number belongs, a number where text belongs, a number in place of the
  // Language text, a trailing comma, and text that is no JSON. One wrong field is enough to lose
  // the whole document.
  const char* cases[] = {
      R"({"Picture": [{"c_name": "a", "c_id": "5"}]})",
      R"({"Global": [{"c_id": 0, "c_data": 12}]})",
      R"({"Language": 3})",
      R"({"Picture": [{"c_name": "a"}],})",
      "not json",
  };
  for (const char* json : cases) {
    EXPECT_FALSE(LV_ConfigResolver::Parse(json)) << json;
  }
  EXPECT_TRUE(log.Has(engine::LogType::Error, "ConfigParser: Parse<TotalConfigData>(): failed!"));
  // The same kinds of type error do no harm here, because neither section is read: c_id holds text
  // and WallPaper is not even a list.
  EXPECT_TRUE(LV_ConfigResolver::Parse(R"({"UnlockPicture": [{"c_id": "not read"}], "WallPaper": 5})"))
      << "sections the reader does not take are skipped whole";
}

TEST(ConfigResolver, NewUserRowsGroupAndSortByUnlockDay) {
  TotalConfigData d = ParseOk(R"({"NewuserPicture1": [
    {"c_group": "g", "c_picture": "p3", "c_playdays": 3, "c_random": 5},
    {"c_group": "g", "c_picture": "p1", "c_playdays": 1, "c_random": 9},
    {"c_group": "g", "c_picture": "p2", "c_playdays": 2},
    {"c_group": "g", "c_picture": "p1", "c_playdays": 7},
    {"c_group": "g", "c_picture": "neg", "c_playdays": -1},
    {"c_group": "", "c_picture": "none"},
    {"c_group": "empty", "c_random": 2}, {"c_group": "empty", "c_random": 4}
  ]})");
  // The row with a blank group name makes no group, so eight rows give two groups, "g" and
  // "empty".
  ASSERT_EQ(d.newUserPicDatas.size(), 2u);
  const NewUserPicConfig& g = d.newUserPicDatas[0];
  EXPECT_EQ(g.c_random, 5) << "later rows do not change the group's random weight";
  ASSERT_TRUE(g.pictureInfos);
  // Of the five "g" rows, the second p1 (day 7) and the one with day -1 are dropped. The remaining
  // days 3, 1, 2 are then sorted to 1, 2, 3.
  ASSERT_EQ(g.pictureInfos->size(), 3u);
  EXPECT_EQ((*g.pictureInfos)[0].picNameID, "p1");
  EXPECT_EQ((*g.pictureInfos)[0].unlockDay, 1) << "the repeated picture keeps its first row";
  EXPECT_EQ((*g.pictureInfos)[1].picNameID, "p2");
  EXPECT_EQ((*g.pictureInfos)[2].picNameID, "p3");
  // A group whose rows name no picture is still kept, with the weight of its first row and no
  // picture list, so pictureInfos must be checked before use.
  EXPECT_TRUE(d.newUserPicDatas[1].isEmptyGroup);
  EXPECT_EQ(d.newUserPicDatas[1].c_random, 2);
  EXPECT_FALSE(d.newUserPicDatas[1].pictureInfos);
}

TEST(ConfigResolver, BannersConvertTheirCodesAndDates) {
  // Replaces the choice among the parts of a text, so the result is predictable: the last part is
  // taken. "Hello|World|" has two parts, as the empty one at the end does not count, and index 1
  // is "World".
  LV_ConfigResolver::pickPart = [](size_t count) { return count - 1; };
  TotalConfigData d = ParseOk(R"({"Banner": [
    {"c_id": 1, "c_type": "picture", "c_title": "Hello|World|", "c_content": "plain", "c_end_date": "2026-01-02"},
    {"c_id": 2, "c_type": "goto", "c_goto": "nowhere"},
    {"c_id": 3, "c_type": "goto", "c_goto": "setting", "c_title": "||"},
    {"c_id": 4, "c_type": "billboard"},
    {"c_id": 5, "c_type": "story_cover", "c_goto": "other", "c_valid_date": "2025-05-05 10:00"}
  ]})");
  // The hook is static and would otherwise stay in force for the tests that follow.
  LV_ConfigResolver::pickPart = nullptr;
  // Rows 2 and 4 are dropped, one for a goto target that is not known and one for an unknown type.
  ASSERT_EQ(d.bannerDatas.size(), 3u);
  EXPECT_EQ(d.bannerDatas[0].title, "World");
  EXPECT_EQ(d.bannerDatas[0].content, "plain");
  EXPECT_EQ(d.bannerDatas[0].validDate, DateTime::Of(1970, 1, 1));
  EXPECT_EQ(d.bannerDatas[0].endDate, DateTime::Of(2026, 1, 2));
  EXPECT_EQ(d.bannerDatas[1].c_id, 3);
  EXPECT_EQ(d.bannerDatas[1].gotoType, BannerGotoType::Setting);
  EXPECT_EQ(d.bannerDatas[1].title, "") << "a title of separators only has no part to choose";
  EXPECT_EQ(d.bannerDatas[2].type, BannerConfigType::Story);
  // An unknown target costs only a goto banner its row; on a story banner it just reads as None.
  EXPECT_EQ(d.bannerDatas[2].gotoType, BannerGotoType::None);
  EXPECT_EQ(d.bannerDatas[2].validDate, DateTime::Of(2025, 5, 5, 10));
}

TEST(ConfigResolver, StoryBooksPagesAndPictures) {
  TotalConfigData d = ParseOk(R"({
    "StoryBookInfo": [
      {"c_id": 1, "c_name": "free", "c_unlocktype": "free", "c_detailcover": "cover_r", "c_bg_rgba": "1,0,0;0,1,0",
       "c_valid_type": "date", "c_valid_date": "2025-01-01"},
      {"c_id": 2, "c_name": "plain", "c_detailcover": "cover_q"},
      {"c_id": 3, "c_name": "paid", "c_unlocktype": "coins"}
    ],
    "StoryBook": [{"c_id": 9, "c_name": "free", "c_pic_name": "p", "c_collection": "a||b", "c_valid_type": "weekly"}],
    "StoryBookPicture": [{"c_id": 4, "c_name": "p", "c_class": "story", "c_icon_color_type": "2"}]
  })");
  ASSERT_EQ(d.storyMetadatas.size(), 2u) << "a book that is not free is dropped";
  const StoryMetadata& free = d.storyMetadatas[0];
  // The colour comes from the cover name: cover_r gives red, while cover_q gives yellow.
  EXPECT_EQ(free.coverColorType, StoryCoverColorType::Red);
  // Colours are separated by semicolons and components by commas. A missing alpha becomes 1, and
  // the third colour, which the text does not give, becomes white.
  EXPECT_EQ(free.bgColor_1, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(free.bgColor_2, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(free.bgColor_3, engine::Color::White());
  EXPECT_EQ(free.GetValidType(), ValidType::Date);
  // The book keeps its window as the original text, unlike pictures, whose dates are converted
  // while parsing.
  EXPECT_EQ(free.GetValid_Start(), "2025-01-01");
  EXPECT_EQ(d.storyMetadatas[1].coverColorType, StoryCoverColorType::Yellow);
  ASSERT_EQ(d.storyItemDatas.size(), 1u);
  // Empty parts are dropped here, whereas the Bonus lists keep them. An absent c_keys leaves the
  // optional unset instead of giving an empty list.
  EXPECT_EQ(*d.storyItemDatas[0].collections, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(d.storyItemDatas[0].keys);
  // A story item with an unknown validity kind is kept, and its kind becomes None.
  EXPECT_EQ(d.storyItemDatas[0].validType, ValidType::None);
  ASSERT_EQ(d.storyPicDatas.size(), 1u);
  EXPECT_EQ(d.storyPicDatas[0].GetPicDataType(), PicDataType::Storybook);
  EXPECT_EQ(d.storyPicDatas[0].colorReplacementType, 2);
}

TEST(ConfigResolver, BonusListsKeepEmptyPartsAndARepeatedIdKeepsTheFirst) {
  LogCapture log;
  TotalConfigData d = ParseOk(R"({"Bonus": [{"c_id": 7, "PictureList": "a||b"}, {"c_id": 7, "PictureList": "x"},
                                           {"c_id": 8, "PictureList": ""}]})");
  ASSERT_EQ(d.bonusDataDict.size(), 2u);
  // Each separator ends a part even when nothing stands before it, so "a||b" gives three parts and
  // an empty text gives one empty part. The map's key is the numeric id written as text.
  EXPECT_EQ(d.bonusDataDict["7"].picList, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(d.bonusDataDict["8"].picList, (std::vector<std::string>{""}));
  EXPECT_TRUE(log.Has(engine::LogType::Error, "Bonus id 7 is repeated"));
}

TEST(ConfigResolver, OtherSectionsAndGlobals) {
  TotalConfigData d = ParseOk(R"({
    "Global": [{"c_id": 0, "c_data": "12"}, {"c_id": 6}, {"c_id": 7, "c_data": ""}],
    "Daily": [{"c_id": 1, "c_name": "d1", "c_valid_date": "2025-06-01", "c_local": 0}, {"c_name": "d2"}],
    "Cover": [{"c_id": 2, "c_name": "pic", "c_title": "T"}],
    "PushInfo": [{"c_id": 1, "c_type": "evening", "c_content": "Come back"}, {"c_type": "noon"}],
    "TalkText": [{"c_id": 1, "pic": "p", "talk": "Nice", "likenum": 4, "language": "en"}],
    "DailyUpdate": [{"c_id": 3, "beginDay": "2025-01-01", "PictureList": "a|b"}]
  })");
  ASSERT_EQ(d.globalDatas.size(), 2u) << "a global row without c_data is skipped; an empty one is taken";
  EXPECT_EQ(d.FindGlobal(0)->c_data, "12");
  EXPECT_EQ(d.FindGlobal(6), nullptr);
  ASSERT_EQ(d.dailyDatas.size(), 2u);
  EXPECT_FALSE(d.dailyDatas[0].GetIsLocal());
  EXPECT_EQ(d.dailyDatas[0].date, DateTime::Of(2025, 6, 1));
  // A daily row without a date is placed in the year 3008 and not dropped.
  EXPECT_EQ(d.dailyDatas[1].date, DateTime::Of(3008, 1, 1));
  EXPECT_EQ(d.dailyDatas[1].GetClassName(), "daily");
  EXPECT_EQ(d.coverDatas[0].picNameID, "pic");
  EXPECT_EQ(d.pushInfo[0].GetPushType(), TimePartType::Evening);
  // An unknown push type such as "noon" falls into Others, so its row is kept.
  EXPECT_EQ(d.pushInfo[1].GetPushType(), TimePartType::Others);
  EXPECT_EQ(d.talkTextDatas[0].likenum, 4);
  // This list stays one unsplit text, while the Bonus section splits a field of the same name.
  EXPECT_EQ(d.dailyUpdateDatas[0].picList, "a|b");
  EXPECT_TRUE(d.talkTextDataPos.empty());
}

TEST(ConfigResolver, LanguageSectionIsBase64OfAZippedTable) {
  std::string table = R"({"Language": [{"c_id": "hello", "c_english": "Hello", "c_chs": "你好"}, {"c_id": "x"}]})";
  // The layers go on as JSON, then zip, then Base64, so the parser has to undo them in the
  // opposite order.
  std::string section = engine::Base64Encode(Zip(table));
  TotalConfigData d = ParseOk(R"({"Language": ")" + section + R"("})");
  ASSERT_EQ(d.languageDatas.size(), 2u);
  EXPECT_EQ(*d.languageDatas[0].Column(LanguageType::chinese_simple), "你好");
  // An absent column stays unset, which a reader can tell apart from an empty translation.
  EXPECT_FALSE(d.languageDatas[1].c_english);

  LogCapture log;
  // The three inputs stop at different points: text that is no Base64, Base64 whose content is no
  // zip, and nothing at all. Each gives an empty table.
  EXPECT_TRUE(LV_ConfigResolver::ParseLanguageSection("not base64!").empty());
  EXPECT_TRUE(LV_ConfigResolver::ParseLanguageSection(engine::Base64Encode(std::string("plain"))).empty());
  EXPECT_TRUE(LV_ConfigResolver::ParseLanguageSection("").empty());
}

TEST(ConfigResolver, CompressedDocumentsAndTheirFailures) {
  std::string text;
  std::string doc = R"({"Global": [{"c_id": 0, "c_data": "3"}]})";
  std::string zipped = Zip(doc);
  auto data = LV_ConfigResolver::ParseCompressdBytes(
      std::span(reinterpret_cast<const uint8_t*>(zipped.data()), zipped.size()), text);
  ASSERT_TRUE(data);
  // The second argument receives the unzipped text, which must match the source byte for byte.
  EXPECT_EQ(text, doc);

  LogCapture log;
  std::string garbage = "PK not really";
  EXPECT_FALSE(LV_ConfigResolver::ParseCompressdBytes(
      std::span(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()), text));
  // text still held the document from the first call, so this shows that a failed unzip clears it.
  // The 13 in the message is the length of the garbage.
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(log.Has(engine::LogType::Error, "TotalConfigData 解压失败, srcBytes = 13, msg = "));
  // This archive unzips properly, so the failure comes from the JSON step.
  std::string broken = Zip("{ not json");
  EXPECT_FALSE(LV_ConfigResolver::ParseCompressdBytes(
      std::span(reinterpret_cast<const uint8_t*>(broken.data()), broken.size()), text));
}

TEST(ConfigResolverTool, TextCodes) {
  BannerConfigType banner{};
  EXPECT_TRUE(LV_ConfigResolverTool::StringToBannerConfigType("story_cover", banner));
  EXPECT_EQ(banner, BannerConfigType::Story);
  EXPECT_FALSE(LV_ConfigResolverTool::StringToBannerConfigType("Daily", banner)) << "case-sensitive";
  ValidType valid{};
  EXPECT_FALSE(LV_ConfigResolverTool::StringToValidType("", valid));
  StorybookUnlockType unlock{};
  // An empty unlock text is accepted, though an empty validity kind is refused. That is why the
  // book without c_unlocktype in the story test is kept.
  EXPECT_TRUE(LV_ConfigResolverTool::StringToStorybookUnlockType("", unlock));
  EXPECT_FALSE(LV_ConfigResolverTool::StringToStorybookUnlockType("Free", unlock));

  // At least three components are needed, otherwise the result is white. A component that is no
  // number counts as 1, an empty one is skipped, and anything after the fourth is ignored.
  const struct {
    const char* text;
    engine::Color colour;
  } colours[] = {
      {"0.5,0.25,0", {0.5f, 0.25f, 0, 1}}, {"0,0,1,0.5", {0, 0, 1, 0.5f}}, {"x,0,0", {1, 0, 0, 1}},
      {"0,0,0,0,9", {0, 0, 0, 0}},         {"1,,0,0", {1, 0, 0, 1}},       {"0,0", engine::Color::White()},
      {"", engine::Color::White()},
  };
  for (const auto& c : colours) EXPECT_EQ(LV_ConfigResolverTool::StringToRGBAColor(c.text), c.colour) << c.text;
}

}  // namespace
