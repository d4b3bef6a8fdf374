/*
 * Checks how a JSON list of file paths and MD5 values is sorted into slots: the total, event and
 * christmas configs, one record per picture and one per story archive. List builds the input text,
 * Parse reads it, and ParseCompressdBytes unpacks gzip before the same parsing. Damaged text gives
 * no result at all, while an unknown or incomplete entry leaves the others usable.
 */
#include "storage/LV_NetCheckConfigParser.h"

#include "engine/io/codec/gzip.h"
#include "storage_fixture.h"

namespace {

class CheckListTest : public StorageFixture {
 protected:
  // Texts are pasted in without escaping, so names and MD5 values must hold no quotes or
  // backslashes. List({{"p.lv", "d"}}) gives {"files":[{"file":"p.lv","md5":"d"}],"version":7}.
  // The version is written as a number, though the parser hands it back as text.
  static std::string List(std::initializer_list<std::pair<const char*, const char*>> files, int version = 7) {
    std::string json = R"({"files":[)";
    bool first = true;
    for (const auto& [file, md5] : files) {
      json += std::string(first ? "" : ",") + R"({"file":")" + file + R"(","md5":")" + md5 + R"("})";
      first = false;
    }
    return json + R"(],"version":)" + std::to_string(version) + "}";
  }
};

TEST_F(CheckListTest, EntriesGoToTheirSlots) {
  // The two entries of a picture meet in one record through the file name without its extension.
  // For p1 the icon comes before the data and for p2 after it, so both orders of filling a record
  // are covered.
  const auto info = LV_NetCheckConfigParser::Parse(List({
      {"Quenlow/1.0/Thumbnails/p1.png", "icon1"},
      {"Tindrel/1.0/ConfigData.json.bytes", "cfg"},
      {"Quenlow/1.0/Event/Event.zip", "ev"},
      {"a/b/p2.lv", "data2"},
      {"Quenlow/1.0/Christmas/christmas.zip", "xm"},
      {"Quenlow/1.0/ImageDatas/p1.lv", "data1"},
      {"Quenlow/1.0/Story/StoryAsset/tale.s2", "s2md5"},
      {"Quenlow/1.0/Thumbnails/p3.ab", "ignored"},
      {"Daily/Thumbnails/p2.jpg", "icon2"},
  }));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, "7");
  EXPECT_EQ(info->totalConfigMD5.md5, "cfg");
  EXPECT_EQ(info->totalConfigMD5.file, "Tindrel/1.0/ConfigData.json.bytes");
  EXPECT_EQ(info->eventConfigMD5.md5, "ev");
  EXPECT_EQ(info->christmasConfigMD5.md5, "xm");
  ASSERT_EQ(info->picMD5s.size(), 2u);  // p1 first seen first, p3 (bundle) not tracked
  EXPECT_EQ(info->picMD5s[0].picNameID, "p1");
  EXPECT_EQ(info->picMD5s[0].md5, "data1");
  EXPECT_EQ(info->picMD5s[0].file, "Quenlow/1.0/ImageDatas/p1.lv");
  EXPECT_EQ(info->picMD5s[0].md5_icon, "icon1");
  EXPECT_EQ(info->picMD5s[0].file_icon, "Quenlow/1.0/Thumbnails/p1.png");
  EXPECT_EQ(info->picMD5s[1].picNameID, "p2");
  EXPECT_EQ(info->picMD5s[1].md5, "data2");
  EXPECT_EQ(info->picMD5s[1].md5_icon, "icon2");
  ASSERT_EQ(info->storyAssetArchiveMD5s.size(), 1u);
  EXPECT_EQ(info->storyAssetArchiveMD5s[0].storyName, "tale");
  EXPECT_EQ(info->storyAssetArchiveMD5s[0].md5, "s2md5");
}

TEST_F(CheckListTest, ALaterEntryForTheSameSlotWins) {
  const auto info = LV_NetCheckConfigParser::Parse(
      List({{"x/p.lv", "old"}, {"x/ConfigData.json.bytes", "c1"}, {"y/p.lv", "new"}, {"ConfigData.json.bytes", "c2"}}));
  ASSERT_TRUE(info);
  // x/p.lv and y/p.lv share the picture id "p", so the second replaces both the MD5 and the path
  // of the first and adds no record.
  ASSERT_EQ(info->picMD5s.size(), 1u);
  EXPECT_EQ(info->picMD5s[0].md5, "new");
  EXPECT_EQ(info->picMD5s[0].file, "y/p.lv");
  EXPECT_EQ(info->totalConfigMD5.md5, "c2");
}

TEST_F(CheckListTest, UnknownKindsAreLoggedAndSkipped) {
  const auto info = LV_NetCheckConfigParser::Parse(
      List({{"Tindrel/1.0/ConfigData.json", "plain"}, {"x/readme", "r"}, {"p.lv", "d"}}));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->totalConfigMD5.md5, "");  // the uncompressed name is not the total config
  EXPECT_TRUE(Logged("没有对应的MD5数据匹配Tindrel/1.0/ConfigData.json"));
  EXPECT_TRUE(Logged("没有对应的MD5数据匹配x/readme"));
  // The two unknown entries come first in the list, and p.lv after them must still be read.
  ASSERT_EQ(info->picMD5s.size(), 1u);
}

TEST_F(CheckListTest, EmptyListAndMissingFields) {
  const auto empty = LV_NetCheckConfigParser::Parse(List({}, 3));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->picMD5s.empty());
  EXPECT_TRUE(empty->storyAssetArchiveMD5s.empty());
  EXPECT_EQ(empty->totalConfigMD5.md5, "");
  EXPECT_EQ(empty->eventConfigMD5.file, "");
  EXPECT_EQ(empty->version, "3");

  // An entry without an MD5 keeps its record with an empty one, an entry without a file adds no
  // picture, and a missing version reads as "0".
  const auto partial = LV_NetCheckConfigParser::Parse(R"({"files":[{"file":"q.lv"},{"md5":"m"}]})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->version, "0");
  ASSERT_EQ(partial->picMD5s.size(), 1u);
  EXPECT_EQ(partial->picMD5s[0].md5, "");
}

TEST_F(CheckListTest, DamagedListsGiveNone) {
  // Empty text and a JSON null give no result quietly; the damaged texts below must also log a
  // failure.
  EXPECT_FALSE(LV_NetCheckConfigParser::Parse(""));
  EXPECT_FALSE(LV_NetCheckConfigParser::Parse("null"));
  EXPECT_FALSE(Logged("failed"));
  // In turn: an unfinished object, a wrong root type, a number in place of the list, a version
  // that is no number, and text after a complete object.
  for (const char* bad : {"{", "[]", R"({"files":3})", R"({"version":"x"})", "{}trailing"}) {
    logs_.clear();
    EXPECT_FALSE(LV_NetCheckConfigParser::Parse(bad)) << bad;
    EXPECT_TRUE(Logged("NetCheckDataParser: Parse<ConfigMD5Info>(): failed!")) << bad;
  }
}

TEST_F(CheckListTest, CompressedBytes) {
  const std::string json = List({{"p.lv", "d"}});
  const auto packed = engine::Gzip(engine::Bytes(json.begin(), json.end()), 3);
  const auto info = LV_NetCheckConfigParser::ParseCompressdBytes(packed);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->picMD5s.size(), 1u);

  // Gzip data begins with the bytes 1F 8B, so plain JSON text is refused at the unpacking step.
  const engine::Bytes notGzip = {'{', '}'};
  EXPECT_FALSE(LV_NetCheckConfigParser::ParseCompressdBytes(notGzip));
  EXPECT_TRUE(Logged("ConfigMD5Info 解压失败"));
  // This unpacks without error to empty text, which gives no result just as it does in Parse.
  EXPECT_FALSE(LV_NetCheckConfigParser::ParseCompressdBytes(engine::Gzip({}, 3)));
  // The bytes FF and FE cannot occur in UTF-8, so the text is refused although the unpacking
  // succeeds.
  const engine::Bytes badUtf8 = {0xFF, 0xFE, '{', '}'};
  EXPECT_FALSE(LV_NetCheckConfigParser::ParseCompressdBytes(engine::Gzip(badUtf8, 3)));
}

}  // namespace
