#include "package_builder.h"

#include <gtest/gtest.h>

#include "content/configuration/LV_ConfigResolver.h"
#include "engine/io/codec/zip.h"

namespace {

using content_build::PictureSource;

const char* kLanguage = R"({"Language": [{"c_id": "All", "c_english": "All"}]})";

TEST(PackageBuilder, PictureListRefusesBadRows) {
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
  std::vector<PictureSource> pictures = {
      {"a1", "A", 10, 10}, {"a2", "A", 10, 10}, {"a3", "A", 10, 20}, {"b1", "B", 10, 10}, {"c1", "C", 10, 10}};
  engine::Json rows = content_build::PictureRows(pictures, {{"a1", 120}});
  ASSERT_EQ(rows.size(), 5u);
  std::vector<std::pair<int, std::string>> order;
  for (const auto& r : rows) order.emplace_back(-r["c_all_order"].get<int>(), r["c_name"].get<std::string>());
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (auto& [_, n] : order) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "b1", "c1", "a2", "a3"}));
  EXPECT_EQ(rows[0]["c_room_number"], 120);
  EXPECT_EQ(rows[1]["c_room_number"], 0);
  EXPECT_EQ(rows[2]["c_wallpaper"], 1);
  EXPECT_EQ(rows[0]["c_wallpaper"], 0);
}

TEST(PackageBuilder, AssembledDocumentReadsAndNamesOnlyKnownPictures) {
  std::vector<PictureSource> pictures = {{"a1", "A", 10, 10}};
  engine::Json rows = content_build::PictureRows(pictures, {});
  engine::Json document;
  std::string error;
  auto authored = engine::ParseJsonText(R"({"_comment": "x", "Cover": [{"c_id": 1, "c_name": "a1"}]})");
  ASSERT_TRUE(content_build::AssembleDocument(authored, rows, kLanguage, &document, &error)) << error;
  EXPECT_FALSE(document.contains("_comment"));
  ASSERT_TRUE(content_build::ValidateDocument(document.dump(), &error)) << error;
  auto data = LV_ConfigResolver::Parse(document.dump());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->languageDatas.size(), 1u);
  EXPECT_TRUE(data->picDatas[0].GetIsLocal());

  auto unknown = engine::ParseJsonText(R"({"Cover": [{"c_id": 1, "c_name": "nope"}]})");
  ASSERT_TRUE(content_build::AssembleDocument(unknown, rows, kLanguage, &document, &error));
  EXPECT_FALSE(content_build::ValidateDocument(document.dump(), &error));
  EXPECT_NE(error.find("nope"), std::string::npos);

  auto generated = engine::ParseJsonText(R"({"Picture": []})");
  EXPECT_FALSE(content_build::AssembleDocument(generated, rows, kLanguage, &document, &error));
  EXPECT_FALSE(content_build::AssembleDocument(authored, rows, "not json", &document, &error));
}

TEST(PackageBuilder, CompressedDocumentIsTheSameOnEveryBuild) {
  std::vector<uint8_t> a = content_build::CompressDocument(R"({"Global": []})");
  std::vector<uint8_t> b = content_build::CompressDocument(R"({"Global": []})");
  EXPECT_EQ(a, b);
  std::string text;
  EXPECT_TRUE(LV_ConfigResolver::ParseCompressdBytes(a, text));
  EXPECT_EQ(text, R"({"Global": []})");
}

}  // namespace
