/*
 * Tests the UI atlas tool from its JSON source to the sprites the engine serves. The source is
 * parsed into sprite descriptions, shapes are drawn into bitmaps, Pack lays bitmaps on one sheet,
 * and BuildAtlas writes an atlas the engine can load by name. The tests follow that order, probing
 * single pixels of the shapes and exact positions in the sheet. The last two go through the
 * engine: one builds a small atlas in a test directory, the other reads the app package and skips
 * itself when that isn't built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "build.h"
#include "engine/canvas/sprite.h"
#include "engine/io/codec/json.h"
#include "engine/io/resources.h"
#include "engine/io/roots.h"
#include "framework/SpTools.h"
#include "pack.h"
#include "shapes.h"
#include "source.h"
#include "support/test_world.h"

namespace ui_atlas {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A parse failure is recorded and an empty atlas returned, so the calling test goes on without
// dereferencing an empty result.
AtlasSource MainSource() {
  std::string error;
  auto source = ParseAtlasSource(ReadFile(std::string(BRIMVALE_SOURCE_DIR) + "/content/ui_atlas/ui_main.json"),
                                 "ui_main", &error);
  EXPECT_TRUE(source) << error;
  return source ? *source : AtlasSource{};
}

TEST(UiAtlasSourceTest, TheMainAtlasHoldsTheSpritesTheScreensAskFor) {
  const AtlasSource source = MainSource();
  std::set<std::string> names;
  for (const SpriteSource& s : source.sprites) names.insert(s.name);
  for (const char* n : {"已点赞",
                        "未点赞",
                        "detail_praised",
                        "detail_noPraised",
                        "勾",
                        "Gallerly_icon",
                        "Gallerly_icon_L",
                        "Daily_icon",
                        "Daily_icon_L",
                        "my3Dgallery",
                        "my3Dgallery_L",
                        "JingXuan_icon",
                        "JingXuan_icon_L",
                        "Chat_icon",
                        "Chat_icon_L",
                        "Highlight_1",
                        "Highlight_11",
                        "Panel",
                        "PanelShadow",
                        "Button",
                        "Toast",
                        "Mask",
                        "Close",
                        "Back",
                        "Coin",
                        "Setting",
                        "LoadingBar",
                        "LoadingRingSmall",
                        "LoadingRingBig",
                        "BucketTipFinger",
                        "BucketTipPicture",
                        "BucketTipPictureColour",
                        "CheckBox"}) {
    EXPECT_TRUE(names.contains(n)) << n;
  }
}

TEST(UiAtlasSourceTest, AFaultySourceIsRefusedNamingWhere) {
  // Where the expected text begins with $, it is the JSON path of the faulty value. For a size of
  // [8, 4000] that is size[1], since the 8 is accepted; borders of 6 and 6 are refused because
  // together they take 12 of 8 pixels.
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"sprite": []})", "$: expected {\"sprites\""},
      {R"({"sprites": [{"name": "A", "shape": "blob", "size": 8}]})", "$.sprites[0].shape: unknown shape"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": 8, "tint": 1}]})", "$.sprites[0].tint: unknown key"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "icon": "a.svg", "size": 8}]})", "either \"icon\" or \"shape\""},
      {R"({"sprites": [{"name": "A", "icon": "../../etc/x.svg", "size": 8}]})",
       "$.sprites[0].icon: expected a relative"},
      {R"({"sprites": [{"name": "A", "icon": "/etc/x.svg", "size": 8}]})", "$.sprites[0].icon: expected a relative"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": 0}]})", "$.sprites[0].size: expected a side"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": [8, 4000]}]})", "$.sprites[0].size[1]"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": 8, "colour": "pinkish"}]})", "$.sprites[0].colour"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": 8, "border": 5}]})", "$.sprites[0].border: expected"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": 8, "border": [6, 0, 6, 0]}]})", "wider than the sprite"},
      {R"({"sprites": [{"name": "A", "shape": "shadow", "size": 8}]})", "$.sprites[0].blur: a shadow needs a blur"},
      {R"({"sprites": [{"name": "A", "shape": "solid", "size": 8}, {"name": "A", "shape": "solid", "size": 8}]})",
       "$.sprites[1].name: a second sprite named 'A'"},
      {R"({"sprites": [{"shape": "solid", "size": 8}]})", "$.sprites[0].name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseAtlasSource(c.json, "t", &error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
  }
  // A shadow's border may reach into its blur margin.
  std::string error;
  // The blur adds 10 on each side, so the sprite is 8 + 20 = 28 wide and two borders of 14 just
  // fit.
  EXPECT_TRUE(ParseAtlasSource(
      R"({"sprites": [{"name": "S", "shape": "shadow", "size": 8, "blur": 10, "border": 14}]})", "t", &error))
      << error;
}

// The loading rings' arc: three quarters of a ring, its open quarter (upper right) and its centre clear.
TEST(UiAtlasShapeTest, AnArcIsARingOpenAtTheUpperRight) {
  const Bitmap arc = Arc(100, 10, Rgba{255, 255, 255, 255});
  struct Probe {
    int x, y;
    bool covered;
  };
  // The probes other than the centre lie about 45 to 50 pixels from (50, 50), within the 10-pixel
  // ring, so where one of them is clear it has to be the gap.
  const Probe probes[] = {
      {5, 50, true},    // left, on the ring
      {50, 95, true},   // bottom
      {50, 50, false},  // centre
      {85, 15, false},  // the open quarter
      {95, 65, true},   // right, just below the gap: the ring goes on
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(arc.At(p.x, p.y)[3] > 128, p.covered);
  }
}

// The bucket tip spreads the coloured picture over the line art at the same coordinates: both are opaque, their
// outlines lie on the same pixels, and only the areas inside differ (white in the line art).
TEST(UiAtlasShapeTest, TheBucketTipPicturesShareTheirOutlines) {
  const Rgba petal{255, 107, 129, 255}, rim{45, 42, 50, 255};
  // Only the second argument differs: 1 gives the line art, 2 the coloured picture.
  const Bitmap line = Flower(160, 1, 4, petal, rim), colour = Flower(160, 2, 4, petal, rim);
  int outline = 0, differing = 0, whiteInLineArt = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      const std::uint8_t *a = line.At(x, y), *b = colour.At(x, y);
      ASSERT_EQ(a[3], 255) << "the line art is opaque at " << x << "," << y;
      ASSERT_EQ(b[3], 255) << "the coloured picture is opaque at " << x << "," << y;
      // The limit of 80 parts the two colours: the rim's channels are 45, 42 and 50, while the
      // petal's lowest is 107.
      const bool dark = a[0] < 80 && a[1] < 80 && a[2] < 80;
      if (dark) {
        ++outline;
        EXPECT_LT(b[0], 80) << "an outline of the line art is an outline of the coloured picture too";
      } else if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
        ++differing;
        if (a[0] >= 240 && a[1] >= 240 && a[2] >= 240) ++whiteInLineArt;
      }
    }
  }
  // Without these minimum counts two blank pictures would pass, as the loop would find nothing to
  // compare.
  EXPECT_GT(outline, 500);
  EXPECT_GT(differing, 4000);
  // Multiplied before dividing to keep the integer result close: 4001 differing pixels ask for
  // more than 3600 white ones. The remaining tenth is left for blended pixels along the outlines.
  EXPECT_GT(whiteInLineArt, differing * 9 / 10) << "where the colour differs the line art is white (edges apart)";
  // The petal above the heart takes the petal colour.
  const std::uint8_t* top = colour.At(80, static_cast<int>(0.21f * 160));
  // Row 33: 0.21 * 160 is 33.6, and the cast drops the fraction.
  EXPECT_EQ(top[0], petal.r);
  EXPECT_EQ(top[1], petal.g);
}

// The bubble's tail: solid along its top edge, narrowing to its point at the lower left, clear beside the point.
TEST(UiAtlasShapeTest, TheTailIsAWedgeFromItsTopEdgeToItsPoint) {
  const Bitmap tail = Tail(48, 60, Rgba{255, 255, 255, 255});
  struct Case {
    int x, y;
    bool solid;
  };
  // The probes follow the slant: (7, 50) is solid near the point, while at row 40 both x 0 and x
  // 40 are clear, on either side of the wedge. They keep away from the sloped edges, as the alpha
  // must be exactly 255 or 0.
  for (const Case c : {Case{24, 2, true}, Case{45, 1, true}, Case{7, 50, true}, Case{40, 55, false}, Case{0, 40, false},
                       Case{40, 40, false}}) {
    EXPECT_EQ(tail.At(c.x, c.y)[3], c.solid ? 255 : 0) << c.x << ", " << c.y;
  }
}

// The finger draws its own outline around a filled hand, clear around it.
TEST(UiAtlasShapeTest, TheFingerIsAnOutlinedHand) {
  const Bitmap finger = Finger(160, 6, Rgba{255, 255, 255, 255}, Rgba{45, 42, 50, 255});
  EXPECT_EQ(finger.At(2, 2)[3], 0) << "clear in the corner";
  const std::uint8_t* tip = finger.At(67, 40);  // inside the raised finger
  EXPECT_EQ(tip[3], 255);
  // Red tells fill from outline: 255 in the white fill, 45 in the outline.
  EXPECT_EQ(tip[0], 255);
  const std::uint8_t* palm = finger.At(90, 115);
  EXPECT_EQ(palm[0], 255);
  EXPECT_EQ(palm[3], 255);
}

TEST(UiAtlasPackTest, SpritesDoNotOverlapAndTheirPaddingRepeatsTheirEdges) {
  std::vector<PackInput> inputs;
  const int sides[][2] = {{30, 10}, {12, 40}, {50, 50}, {7, 7}, {64, 3}, {20, 20}};
  for (int i = 0; i < 6; ++i) {
    PackInput in;
    in.name = "s" + std::to_string(i);
    // The red value marks the sprite: 0, 40 and so on up to 200, which still fits a byte. The
    // padding check below uses it to see whose edge was repeated.
    in.bitmap = Solid(sides[i][0], sides[i][1], Rgba{static_cast<std::uint8_t>(40 * i), 10, 200, 255});
    in.extrude = i % 2 == 0;
    inputs.push_back(std::move(in));
  }
  const int pad = 2;
  const PackResult packed = Pack(inputs, 100, pad);
  ASSERT_TRUE(packed.error.empty()) << packed.error;
  ASSERT_EQ(packed.sprites.size(), inputs.size());
  EXPECT_EQ(packed.sheet.height % 4, 0);
  for (size_t i = 0; i < packed.sprites.size(); ++i) {
    const PackedSprite& a = packed.sprites[i];
    // Sprites come back in the order they went in, whatever their place on the sheet, so inputs[i]
    // describes packed.sprites[i].
    EXPECT_EQ(a.name, inputs[i].name);
    EXPECT_GE(a.x - pad, 0);
    EXPECT_LE(a.x + a.width + pad, packed.sheet.width);
    EXPECT_LE(a.y + a.height + pad, packed.sheet.height);
    for (size_t j = i + 1; j < packed.sprites.size(); ++j) {
      const PackedSprite& b = packed.sprites[j];
      // Each rectangle is grown by its padding before comparing, so neighbours keep at least 2 + 2
      // = 4 pixels between them on one axis; touching paddings are allowed.
      const bool apart = a.x + a.width + pad <= b.x - pad || b.x + b.width + pad <= a.x - pad ||
                         a.y + a.height + pad <= b.y - pad || b.y + b.height + pad <= a.y - pad;
      EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap with their padding";
    }
    // An extruded sprite's padding repeats its own colour; another's stays clear.
    if (inputs[i].extrude) {
      EXPECT_EQ(packed.sheet.At(a.x - pad, a.y - pad)[0], 40 * i) << a.name;
      // x + width is the first column past the sprite, so its padding ends at x + width + pad - 1;
      // rows work the same way.
      EXPECT_EQ(packed.sheet.At(a.x + a.width + pad - 1, a.y + a.height + pad - 1)[3], 255) << a.name;
    } else {
      EXPECT_EQ(packed.sheet.At(a.x - 1, a.y)[3], 0) << a.name;
      EXPECT_EQ(packed.sheet.At(a.x + a.width, a.y + a.height - 1)[3], 0) << a.name;
    }
  }
  PackInput wide;
  wide.name = "wide";
  wide.bitmap = Solid(99, 4, Rgba{});
  // The padding counts too: 99 + 2 + 2 = 103 exceeds 100, though the sprite alone would fit.
  EXPECT_NE(Pack({wide}, 100, pad).error.find("'wide' is wider than the sheet"), std::string::npos);
}

TEST(UiAtlasPackTest, TheIndexCountsRowsFromTheSheetBottom) {
  PackInput in;
  in.name = "勾";
  in.bitmap = Solid(10, 6, Rgba{});
  in.border = {1, 2, 3, 4};
  const PackResult packed = Pack({in}, 32, 1);
  const auto doc = engine::TryParseJsonText(AtlasIndexJson(packed));
  ASSERT_TRUE(doc);
  const engine::Json& s = (*doc)["sprites"][0];
  EXPECT_EQ(s["name"], "勾");
  EXPECT_EQ(s["x"], 1);
  // The sprite lies 1 row of padding below the sheet's top and is 6 high; measured from the bottom
  // its lower edge is at height - 1 - 6, which gives 1 on a sheet of 8 rows.
  EXPECT_EQ(s["y"], packed.sheet.height - 1 - 6);
  EXPECT_EQ(s["border"], engine::Json::parse("[1, 2, 3, 4]"));
}

TEST(UiAtlasBuildTest, AnIconAndAShapeBuildAnAtlasTheEngineLoadsByName) {
  testing_support::TestWorld world;
  // The atlas goes under the package folder at UI/Atlas, so that once that folder is set as the
  // package root the load path UI/Atlas/look_test leads to it.
  const std::string out = world.DataDir() + "/package/UI/Atlas";
  std::string error;
  const auto source = ParseAtlasSource(R"({"sprites": [
      {"name": "Back", "icon": "actions/go-previous-symbolic.svg", "size": 48, "colour": "primary"},
      {"name": "Panel", "shape": "roundRect", "size": 64, "radius": 24, "border": 28}]})",
                                       "look_test", &error);
  ASSERT_TRUE(source) << error;
  BuildOptions options;
  // The icon comes from this installed theme, so the test needs the folder on the machine it runs
  // on.
  options.icon_theme = "/usr/share/icons/Adwaita";
  ASSERT_TRUE(BuildAtlas(*source, options, out, &error)) << error;

  engine::Roots::SetPackageResources(world.DataDir() + "/package");
  const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("UI/Atlas/look_test");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->sprite_count(), 2);
  const engine::SpritePtr back = atlas->get_sprite("Back");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rect.width, 48.f);
  // The icon took the palette's primary colour where it is drawn.
  const auto texture = back->texture;
  // The colour looked for, 0xFF, 0x6B, 0x81, is 255, 107, 129. Only fully opaque pixels can match,
  // as blended ones at the icon's edges may differ; one match ends both loops.
  bool coloured = false;
  for (int y = 0; y < 48 && !coloured; ++y) {
    for (int x = 0; x < 48 && !coloured; ++x) {
      const engine::Color32 c =
          texture->GetPixel32(static_cast<int>(back->rect.x) + x, static_cast<int>(back->rect.y) + y);
      coloured = c.a == 255 && c.r == 0xFF && c.g == 0x6B && c.b == 0x81;
    }
  }
  EXPECT_TRUE(coloured);
  const engine::SpritePtr panel = atlas->get_sprite("Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->border.x, 28.f);
  EXPECT_EQ(panel->border.w, 28.f);

  const auto bad = ParseAtlasSource(R"({"sprites": [{"name": "X", "icon": "actions/no-such-icon.svg", "size": 8}]})",
                                    "look_bad", &error);
  // Parsing succeeds because it doesn't look for the icon file; the missing file comes to light in
  // BuildAtlas.
  ASSERT_TRUE(bad);
  EXPECT_FALSE(BuildAtlas(*bad, options, out, &error));
  EXPECT_NE(error.find("$.sprites[0]: no icon at"), std::string::npos) << error;
}

TEST(UiAtlasBuildTest, ThePackageAtlasServesEverySourceSpriteByNameWithItsBorder) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  testing_support::TestWorld world;
  SpTools::Clear();
  const AtlasSource source = MainSource();
  // MainSource gives an empty atlas on failure, and the loop would then check nothing.
  ASSERT_FALSE(source.sprites.empty());
  for (const SpriteSource& s : source.sprites) {
    const engine::SpritePtr sprite = SpTools::GetSprite(s.name, "ui_main");
    ASSERT_TRUE(sprite) << s.name << " is not in the package's ui_main atlas";
    // A shadow is drawn with a blur margin on both sides: a blur of 10 adds 20 to width and
    // height. Other sprites keep the size given in the source.
    const int extra = s.shape == "shadow" ? 2 * s.blur : 0;
    EXPECT_EQ(sprite->rect.width, static_cast<float>(s.width + extra)) << s.name;
    EXPECT_EQ(sprite->rect.height, static_cast<float>(s.height + extra)) << s.name;
    EXPECT_EQ(sprite->border.x, static_cast<float>(s.border[0])) << s.name;
    EXPECT_EQ(sprite->border.y, static_cast<float>(s.border[1])) << s.name;
    EXPECT_EQ(sprite->border.z, static_cast<float>(s.border[2])) << s.name;
    EXPECT_EQ(sprite->border.w, static_cast<float>(s.border[3])) << s.name;
  }
  EXPECT_FALSE(SpTools::GetSprite("NoSuchSprite", "ui_main"));
  SpTools::Clear();
}

}  // namespace
}  // namespace ui_atlas
