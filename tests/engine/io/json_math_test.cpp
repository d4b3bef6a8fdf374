/*
 * Checks that vectors, colors and rectangles travel as plain number lists, both through the record
 * codec and through nlohmann conversions, and that lists of the wrong length or element type
 * throw.
 */
#include "engine/io/codec/json_math.h"

#include <gtest/gtest.h>

namespace {

struct Placement {
  engine::Vector3 pos{1, 2, 3};
  engine::Color tint = engine::Color::White();
  engine::Rect view{0, 0, 1, 1};
  BRIMVALE_JSON(Placement, pos, tint, view)
};

TEST(JsonMath, RecordsWriteListsAndReadThemBack) {
  const Placement p;
  const std::string text = *engine::ToJson(p);
  EXPECT_EQ(text, R"({"pos":[1,2,3],"tint":[1,1,1,1],"view":[0,0,1,1]})");
  // The view key is absent here, which is allowed; a short list isn't, except for a color's alpha.
  const auto back = engine::FromJson<Placement>(R"({"pos":[0.5,0,-1],"tint":[1,0,0]})");
  EXPECT_EQ(back.pos.x, 0.5f);
  EXPECT_EQ(back.tint, engine::Color(1, 0, 0, 1));  // alpha may be left out
  for (const char* bad : {R"({"pos":[1,2]})", R"({"pos":"x"})", R"({"tint":[1,0,0,1,1]})", R"({"view":[0,0,"1",1]})"}) {
    EXPECT_THROW(engine::FromJson<Placement>(bad), engine::JsonError) << bad;
  }
}

TEST(JsonMath, NlohmannConversionsForComponentFields) {
  const nlohmann::json j = engine::Vector3{1, 2, 3};
  // This path prints whole floats as 1.0, where the record writer gives 1.
  EXPECT_EQ(j.dump(), "[1.0,2.0,3.0]");
  EXPECT_EQ(nlohmann::json::parse("[0,1,0,0.5]").get<engine::Color>(), engine::Color(0, 1, 0, 0.5f));
  EXPECT_THROW(nlohmann::json::parse("[1]").get<engine::Vector2>(), nlohmann::json::exception);
}

}  // namespace
