/*
 * Tests the steps that turn the picture list and the authored sections into the configuration
 * document. ReadPictureList parses the rows, PictureRows and PictureSections turn them into
 * catalogue entries, AssembleDocument joins these with the authored sections and the language
 * text, and ValidateDocument and CheckNames look for names that do not exist. CompressDocument
 * packs the result, which LV_ConfigResolver reads back. The daily rows are computed from a fixed
 * day, so the tests do not depend on the clock.
 */
#include "package_builder.h"

#include <gtest/gtest.h>

#include "content/configuration/LV_ConfigResolver.h"
#include "sections_builder.h"
#include "engine/io/codec/zip.h"

namespace {

using content_build::PictureSource;

// The smallest language file that the assembling accepts here: one key with one text.
const char* kLanguage = R"({"Language": [{"c_id": "All", "c_english": "All"}]})";

TEST(PackageBuilder, PictureListRefusesBadRows) {
  // A row needs at least an id, a class, a width and a height. The refused ones have, in turn,
  // three cells only, an id with dots and a slash, an id with a dot, an empty class, a zero width,
  // and one id used twice under different classes.
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"# comment\na\tAnimals\t1024\t1024\tx\n", true},
      {"a\tAnimals\t1024\n", false},
      {"../a\tAnimals\t1024\t1024\n", false},
      {"a.b\tAnimals\t1024\t1024\n", false},
      {"a\t\t1024\t1024\n", false},
      {"a\tAnimals\t0\t1024\n", false},
      {"a\tAnimals\t1\t1\na\tFood\t1\t1\n", false},
  };
  for (const auto& c : cases) {
    std::vector<PictureSource> pictures;
    std::string error;
    EXPECT_EQ(content_build::ReadPictureList(c.text, &pictures, &error), c.ok) << c.text << error;
  }
}

TEST(PackageBuilder, AllTabInterleavesClassesAndTallPicturesAreWallpapers) {
  std::vector<PictureSource> pictures = {{"a1", "A", 10, 10, {}},
                                         {"a2", "A", 10, 10, {}},
                                         {"a3", "A", 10, 20, {}},
                                         {"b1", "B", 10, 10, {}},
                                         {"c1", "C", 10, 10, {}}};
  // The second argument gives room counts by picture id. Only a1 has one, so the other rows get 0.
  engine::Json rows = content_build::PictureRows(pictures, {{"a1", 120}});
  ASSERT_EQ(rows.size(), 5u);
  std::vector<std::pair<int, std::string>> order;
  // A higher c_all_order comes first in the tab, so the value is negated to let an ascending sort
  // give the display order.
  for (const auto& r : rows) order.emplace_back(-r["c_all_order"].get<int>(), r["c_name"].get<std::string>());
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (auto& [_, n] : order) names.push_back(n);
  // The classes take turns: a1, b1 and c1 make the first round, then only class A has pictures
  // left and a2 and a3 follow.
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "b1", "c1", "a2", "a3"}));
  EXPECT_EQ(rows[0]["c_room_number"], 120);
  EXPECT_EQ(rows[1]["c_room_number"], 0);
  // The rows themselves stay in list order, so index 2 is a3, the one picture taller than it is
  // wide (10x20).
  EXPECT_EQ(rows[2]["c_wallpaper"], 1);
  EXPECT_EQ(rows[0]["c_wallpaper"], 0);
}

TEST(PackageBuilder, AssembledDocumentReadsAndNamesOnlyKnownPictures) {
  std::vector<PictureSource> pictures = {{"a1", "A", 10, 10, {}}};
  engine::Json rows = content_build::PictureRows(pictures, {});
  engine::Json document;
  std::string error;
  auto authored = engine::ParseJsonText(R"({"_comment": "x", "Cover": [{"c_id": 1, "c_name": "a1"}]})");
  ASSERT_TRUE(content_build::AssembleDocument(authored, rows, kLanguage, &document, &error)) << error;
  // The authored key that begins with an underscore is a note for people and must not reach the
  // document.
  EXPECT_FALSE(document.contains("_comment"));
  ASSERT_TRUE(content_build::ValidateDocument(document.dump(), &error)) << error;
  auto data = LV_ConfigResolver::Parse(document.dump());
  ASSERT_TRUE(data);
  // The language text passed to AssembleDocument arrives as the parsed language rows.
  EXPECT_EQ(data->languageDatas.size(), 1u);
  // A picture without the "network" mark counts as local.
  EXPECT_TRUE(data->picDatas[0].GetIsLocal());

  auto unknown = engine::ParseJsonText(R"({"Cover": [{"c_id": 1, "c_name": "nope"}]})");
  // Assembling succeeds even with an unknown name; it is the validation of the finished document
  // that finds it.
  ASSERT_TRUE(content_build::AssembleDocument(unknown, rows, kLanguage, &document, &error));
  EXPECT_FALSE(content_build::ValidateDocument(document.dump(), &error));
  EXPECT_NE(error.find("nope"), std::string::npos);

  // Picture rows come from the picture list, so an authored section of that name is refused, even
  // an empty one.
  auto generated = engine::ParseJsonText(R"({"Picture": []})");
  EXPECT_FALSE(content_build::AssembleDocument(generated, rows, kLanguage, &document, &error));
  EXPECT_FALSE(content_build::AssembleDocument(authored, rows, "not json", &document, &error));
}

TEST(PackageBuilder, CompressedDocumentIsTheSameOnEveryBuild) {
  std::vector<uint8_t> a = content_build::CompressDocument(R"({"Global": []})");
  std::vector<uint8_t> b = content_build::CompressDocument(R"({"Global": []})");
  EXPECT_EQ(a, b);
  std::string text;
  // Equal bytes alone could still be unreadable, so the bytes are also unpacked by the app's
  // reader and must give back the exact text.
  EXPECT_TRUE(LV_ConfigResolver::ParseCompressdBytes(a, text));
  EXPECT_EQ(text, R"({"Global": []})");
}

}  // namespace

namespace sections {

using content_build::PictureSource;

TEST(ContentSections, MarksPutEachPictureInItsSectionAndLongHalvesFindEachOther) {
  const std::vector<PictureSource> pictures = {{"a", "A", 10, 10, {}},
                                               {"l1", "A", 10, 10, {"long1"}},
                                               {"l2", "A", 10, 10, {"long2"}},
                                               {"b", "A", 10, 10, {"bonus"}},
                                               {"e", "A", 10, 10, {"event"}},
                                               {"s", "A", 10, 10, {"story"}},
                                               {"n", "A", 10, 10, {"network", "video", "new"}}};
  const engine::Json out = content_build::PictureSections(pictures, {});
  // Only "a" and "n" belong here: the long halves, the bonus and the event picture go to sections
  // of their own, and the story picture goes to none.
  EXPECT_EQ(out["Picture"].size(), 2u);
  ASSERT_EQ(out["PictureLong"].size(), 2u);
  EXPECT_EQ(out["PictureLong"][0]["c_longpic_tag"], 1);
  // The second half's order is exactly one below the first's, so no other picture can come between
  // the two.
  EXPECT_EQ(out["PictureLong"][1]["c_all_order"].get<int>(), out["PictureLong"][0]["c_all_order"].get<int>() - 1);
  // The section's class replaces the "A" from the list.
  EXPECT_EQ(out["PictureBonus"][0]["c_class"], "Bonus");
  EXPECT_EQ(out["Bonus"][0]["PictureList"], "b");
  EXPECT_EQ(out["EventPicture"][0]["c_class"], "Facebook3333");
  EXPECT_EQ(out["UnlockPicture"][0]["c_name"], "n");
  // Index 1 is "n", as the rows follow the list order and "a" is the only one before it.
  const engine::Json& n = out["Picture"][1];
  EXPECT_EQ(n["c_local"], 0);
  EXPECT_EQ(n["c_newFlag"], 1);
  EXPECT_EQ(n["c_unlock_type"], "video");
  for (const auto& [key, rows] : out.items()) {
    // Some rows, such as those of Bonus, name pictures in other fields; the default keeps a row
    // without c_name from failing the lookup.
    for (const auto& row : rows)
      EXPECT_NE(row.value("c_name", std::string()), "s") << "story pictures stay out of " << key;
  }
  std::string error;
  std::vector<PictureSource> read;
  // The marks stand in the ninth cell. An unknown mark refuses the list, and the error must name
  // it.
  EXPECT_FALSE(content_build::ReadPictureList("a\tA\t1\t1\tx\t1\t1\tsrc\tshiny\n", &read, &error));
  EXPECT_NE(error.find("shiny"), std::string::npos);
}

// A special picture joins the catalogue's special class beside its own (and beside the animated class); a
// "recolourN" mark gives its colour-replacement type; other digits and forms are refused.
TEST(ContentSections, SpecialAndRecolourMarksGiveTheExtraClassAndTheReplacementType) {
  const std::vector<PictureSource> pictures = {{"s", "A", 10, 10, {"special"}},
                                               {"g", "A", 10, 10, {"animated", "special", "recolour3"}},
                                               {"r", "A", 10, 10, {"recolour1"}},
                                               {"p", "A", 10, 10, {}}};
  const engine::Json out = content_build::PictureSections(pictures, {});
  ASSERT_EQ(out["Picture"].size(), 4u);
  EXPECT_EQ(out["Picture"][0]["c_viceclass"], "Special");
  // Several extra classes are joined with a comma in one text.
  EXPECT_EQ(out["Picture"][1]["c_viceclass"], "GIF,Special");
  EXPECT_EQ(out["Picture"][1]["c_icon_color_type"], "3");
  EXPECT_EQ(out["Picture"][2]["c_icon_color_type"], "1");
  // Without the mark the key is left out altogether instead of being written empty.
  EXPECT_FALSE(out["Picture"][2].contains("c_viceclass"));
  EXPECT_FALSE(out["Picture"][3].contains("c_icon_color_type"));
  // Zero, two digits, no digit and a letter are each refused.
  for (const char* bad : {"recolour0", "recolour10", "recolour", "recolourx"}) {
    std::string error;
    std::vector<PictureSource> read;
    EXPECT_FALSE(content_build::ReadPictureList(std::string("a\tA\t1\t1\tx\t1\t1\tsrc\t") + bad + "\n", &read, &error))
        << bad;
  }
}

TEST(ContentSections, DailyRowsFollowTheBuildDateWithoutRepeatingAPicture) {
  engine::Json pool = engine::Json::array();
  for (int i = 0; i < 5; ++i) pool.push_back({{"c_name", "p" + std::to_string(i)}});
  const auto day = *content_build::ParseDay("2026-03-10");
  engine::Json rows;
  std::string error;
  // Two days back, the day itself and one ahead give four rows, from 8 to 11 March.
  ASSERT_TRUE(content_build::DailyRows(pool, day, 2, 1, &rows, &error)) << error;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]["c_valid_date"], "2026-03-08");
  EXPECT_EQ(rows[3]["c_valid_date"], "2026-03-11");
  std::set<std::string> names;
  for (const auto& r : rows) names.insert(r["c_name"].get<std::string>());
  EXPECT_EQ(names.size(), 4u);
  // A later build gives a day the same picture.
  engine::Json later;
  ASSERT_TRUE(content_build::DailyRows(pool, day + std::chrono::days(1), 2, 1, &later, &error));
  // The later window starts on 9 March, which was the second row before. The whole row must match,
  // so a day's picture hangs on the date and not on its place in the window.
  EXPECT_EQ(later[0], rows[1]);
  // Four back, the day and one ahead need six pictures. The call fails rather than use one of the
  // five twice.
  EXPECT_FALSE(content_build::DailyRows(pool, day, 4, 1, &rows, &error)) << "six days from five pictures";
  // The text is well formed, but February has no 30th day; the next one has a valid day followed
  // by an extra character.
  EXPECT_FALSE(content_build::ParseDay("2026-02-30"));
  EXPECT_FALSE(content_build::ParseDay("2026-03-10x"));
}

TEST(ContentSections, EveryNameARowGivesMustExist) {
  // CheckNames looks up push texts among these keys, and only "push_1" is defined.
  const char* kKeys = R"({"Language": [{"c_id": "push_1", "c_english": "Hi"}]})";
  // Each document breaks at most one name, which the error must contain. Picture lists are parted
  // by bars and push contents by commas, and each part is checked by itself. An empty picture id,
  // as in the last case, counts as no name.
  const struct {
    const char* document;
    const char* broken;  // empty: all names exist
  } cases[] = {
      {R"({"Picture": [{"c_name": "a"}], "Bonus": [{"PictureList": "a|a"}], "PushInfo": [{"c_content": "push_1"}]})",
       ""},
      {R"({"Picture": [{"c_name": "a"}], "DailyUpdate": [{"PictureList": "a|gone"}]})", "gone"},
      {R"({"Picture": [{"c_name": "a"}], "TalkTextPos": [{"pic": "x"}]})", "'x'"},
      {R"({"StoryBookPicture": [{"c_name": "s"}], "StoryBook": [{"c_name": "book", "c_pic_name": "s"}]})", "book"},
      {R"({"PushInfo": [{"c_content": "push_1,push_2"}]})", "push_2"},
      {R"({"Banner": [{"c_picId": ""}]})", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    const bool ok = content_build::CheckNames(engine::ParseJsonText(c.document), kKeys, &error);
    // An empty expected name means that the document must pass, so the result is compared with
    // that.
    EXPECT_EQ(ok, *c.broken == '\0') << c.document << ": " << error;
    if (!ok) {
      EXPECT_NE(error.find(c.broken), std::string::npos) << error;
    }
  }
}

}  // namespace sections
