/*
 * Tests the checks on skeleton sources and what is made from them. A source pairs a picture id
 * with a JSON description; it is checked against the picture list, then turned into a template and
 * a catalogue entry through which the template is found. The last test looks at the animated tag
 * from the side of the picture sections. Pictures() and Good() give the valid data that the tests
 * use or spoil.
 */
#include "skeleton_builder.h"

#include <gtest/gtest.h>

#include "sections_builder.h"

namespace {

using content_build::PictureSource;
using content_build::SkeletonSource;

// Only fly carries the animated tag. The order matters: the sections test expects fly at index 0
// and still at index 1.
std::vector<PictureSource> Pictures() {
  return {{"fly", "Animals", 1024, 1024, {"animated"}}, {"still", "Animals", 1024, 1024, {}}};
}

engine::Json Good(const char* picture = "fly") {
  return engine::Json::parse(std::string(R"({"picture": ")") + picture + R"(", "size": [320, 320],
    "preview": {"atlas": "UI/Atlas/ui_main", "sprite": "SkeletonStar"}, "startingAnimation": "hover",
    "animations": [{"name": "hover", "duration": 1.2}, {"name": "wave", "duration": 0.8}]})");
}

TEST(SkeletonBuilder, ChecksEachSource) {
  // The id and the JSON's own picture must agree. The rows for still and gone change both alike,
  // so the refusal comes from the picture list; "names another picture" changes only the JSON and
  // fails on the mismatch.
  struct Case {
    const char* name;
    std::string picture;
    std::function<void(engine::Json&)> change;
    bool ok;
  } cases[] = {
      {"good", "fly", [](engine::Json&) {}, true},
      {"picture not animated", "still", [](engine::Json& j) { j["picture"] = "still"; }, false},
      {"picture not listed", "gone", [](engine::Json& j) { j["picture"] = "gone"; }, false},
      {"names another picture", "fly", [](engine::Json& j) { j["picture"] = "still"; }, false},
      {"no size", "fly", [](engine::Json& j) { j.erase("size"); }, false},
      {"zero size", "fly",
       [](engine::Json& j) {
         j["size"] = {0, 10};
       },
       false},
      {"no preview", "fly", [](engine::Json& j) { j.erase("preview"); }, false},
      {"no animations", "fly", [](engine::Json& j) { j["animations"] = engine::Json::array(); }, false},
      {"zero length", "fly", [](engine::Json& j) { j["animations"][1]["duration"] = 0; }, false},
      {"twice", "fly", [](engine::Json& j) { j["animations"][1]["name"] = "hover"; }, false},
      {"starting unknown", "fly", [](engine::Json& j) { j["startingAnimation"] = "jump"; }, false},
  };
  for (const Case& c : cases) {
    engine::Json j = Good();
    c.change(j);
    std::string error;
    EXPECT_EQ(content_build::CheckSkeletonSource({c.picture, j}, Pictures(), &error), c.ok) << c.name;
    // A refusal must also say why, and an accepted source must leave the error empty.
    EXPECT_EQ(error.empty(), c.ok) << c.name << ": " << error;
  }
}

TEST(SkeletonBuilder, EveryAnimatedPictureNeedsASkeleton) {
  std::string error;
  // With no sources at all, fly is the one to be reported; still has no animated tag and needs no
  // skeleton.
  EXPECT_FALSE(content_build::CheckEveryAnimatedPictureHasSkeleton({}, Pictures(), &error));
  EXPECT_NE(error.find("fly"), std::string::npos);
  EXPECT_TRUE(content_build::CheckEveryAnimatedPictureHasSkeleton({{"fly", Good()}}, Pictures(), &error));
}

TEST(SkeletonBuilder, TheCatalogueNamesEachTemplateAtTheLoadersAddress) {
  const engine::Json catalog = content_build::SkeletonCatalog({{"fly", Good()}});
  ASSERT_EQ(catalog["entries"].size(), 1u);
  EXPECT_EQ(catalog["format"], 1);
  EXPECT_EQ(catalog["entries"][0]["address"], "Assets/Resources_ab/SkeletonAnims/fly.prefab");
  EXPECT_EQ(catalog["entries"][0]["template"], "SkeletonAnims/fly");
  const engine::Json t = content_build::SkeletonTemplate({"fly", Good()});
  EXPECT_EQ(t["root"]["components"][1]["type"], "SkeletonGraphic");
  EXPECT_EQ(t["root"]["components"][1]["fields"]["startingAnimation"], "hover");
}

TEST(SkeletonBuilder, AnAnimatedPictureCarriesTheAnimatedClass) {
  const engine::Json sections = content_build::PictureSections(Pictures(), {});
  ASSERT_EQ(sections["Picture"].size(), 2u);
  EXPECT_EQ(sections["Picture"][0].value("c_viceclass", ""), "GIF");
  // A plain picture has no such key at all, not an empty one.
  EXPECT_FALSE(sections["Picture"][1].contains("c_viceclass"));
}

}  // namespace
