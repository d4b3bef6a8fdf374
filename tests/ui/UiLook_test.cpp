/*
 * Checks that the fonts and colours in use at run time, the files that supply them and the
 * constants in the headers agree. The font tests follow characters through the default font to the
 * file that provides the glyph. The palette is held twice, in a header and in a JSON file, so one
 * test compares the two entry by entry, and others check how a bad file is refused and how a
 * template turns a colour name into numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/canvas/font.h"
#include "engine/canvas/text.h"
#include "engine/io/roots.h"
#include "engine/io/template_palette.h"
#include "engine/io/template.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "support/test_world.h"
#include "ui/UiLook.h"
#include "ui/UiPalette.h"

namespace {

// Drops the directory, which depends on where the package lies. A null face becomes "(none)", so
// it shows up as a failed comparison instead of a crash.
std::string FileName(const engine::FontFace* face) {
  return face ? std::filesystem::path(face->path()).filename().string() : std::string("(none)");
}

// Reads from the source tree through a compile-time path, so the working directory does not
// matter. A file that cannot be opened gives an empty string, which is not valid JSON and so fails
// in the caller's parse.
std::string ReadSource(const std::string& rel) {
  std::ifstream in(std::string(BRIMVALE_SOURCE_DIR) + "/" + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UiLookTest, EveryTextThatNamesNoFontTakesQuicksandWithSymbolAndCjkFallbacks) {
  testing_support::TestWorld world;
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_TRUE(font);
  ASSERT_NE(font, engine::Font::BuiltIn()) << "the start-up left the engine's built-in font";
  EXPECT_EQ(FileName(font->regular_face()), UiLook::kFontRegular);
  // Bold has to come from its own font file.
  EXPECT_EQ(FileName(font->style_face(engine::FontStyle::Bold)), UiLook::kFontBold);

  struct Case {
    const char* what;
    char32_t cp;
    // File name of the font expected to supply the glyph.
    std::string face;
  };
  const Case cases[] = {
      {"a Latin letter", U'a', UiLook::kFontRegular},
      {"a digit (the paint view's numbers)", U'7', UiLook::kFontRegular},
      {"a symbol Quicksand lacks (black star)", U'\u2605', UiLook::kFontSymbols},
      {"a CJK ideograph", U'\u4E2D', UiLook::kFontCjk},
      {"kana", U'\u3042', UiLook::kFontCjk},
  };
  for (const Case& c : cases) {
    const engine::GlyphRef g = font->resolve(c.cp, engine::FontStyle::Normal);
    // A glyph number has meaning only within its face, so both are checked: 0 means nothing was
    // found, and another face means a different font answered first.
    EXPECT_NE(g.glyph, 0u) << c.what << " has no glyph";
    EXPECT_EQ(FileName(g.face), c.face) << c.what;
  }

  // A text component with no font of its own lays out in the UI font.
  engine::SceneObject* o = engine::SceneObject::Create("Label");
  engine::EnsureRectTransform(o)->set_size_delta({600.f, 100.f});
  auto* text = o->AddComponent<engine::Text>();
  text->set_font_size(40);
  text->set_text("Hi \xE4\xB8\xAD");
  EXPECT_FALSE(text->layout().quads.empty());
  // The expected width is measured from the same string with the default font named explicitly, so
  // equal widths show that the component, which was given no font, used that one.
  EXPECT_NEAR(text->preferred_width(),
              engine::TextGenerator::PreferredWidth("Hi \xE4\xB8\xAD",
                                                    [&] {
                                                      engine::TextSettings s;
                                                      s.font = font;
                                                      s.font_size = 40;
                                                      return s;
                                                    }()),
              1e-3f);
}

TEST(UiLookTest, TheBuiltPackageCarriesTheFontAndItsLicence) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  for (const char* f : {UiLook::kFontRegular, UiLook::kFontBold, "Quicksand-LICENSE.txt"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string("./assets/resources/Fonts/") + f)) << f;
  }
  testing_support::TestWorld world;
  // Here the whole path is compared, since a font of the same name loaded from elsewhere would
  // pass a check of the file name alone.
  const std::string expected = engine::Roots::PackageResources() + "/Fonts/" + UiLook::kFontRegular;
  EXPECT_EQ(engine::Font::Default()->regular_face()->path(), expected);
}

TEST(UiLookTest, ThePaletteFileHoldsTheHeaderColoursInItsOrder) {
  std::string error;
  const auto parsed = UiLook::ParsePalette(ReadSource("assets/resources/UI/Palette.json"), &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->size(), UiPalette::kAll.size());
  // The file is parsed a second time as plain JSON because the parsed palette is used for lookup
  // by name, while this loop needs the entries in sequence.
  const auto doc = engine::TryParseJsonText(ReadSource("assets/resources/UI/Palette.json"));
  ASSERT_TRUE(doc);
  size_t i = 0;
  for (const auto& [name, value] : (*doc)["colours"].items()) {
    // Stops the test before a file with more colours than the header would index past the end of
    // kAll.
    ASSERT_LT(i, UiPalette::kAll.size());
    EXPECT_EQ(name, UiPalette::kAll[i].name) << "entry " << i;
    const engine::Color32 c = UiPalette::ToColor32(UiPalette::kAll[i].rgba);
    const auto& got = parsed->at(name);
    // Adding a half rounds to the nearest byte. 0x6B is 107, and 107 / 255 * 255 may come out just
    // below 107, which plain truncation would turn into 106.
    EXPECT_EQ(static_cast<int>(got[0] * 255.f + 0.5f), c.r) << name;
    EXPECT_EQ(static_cast<int>(got[1] * 255.f + 0.5f), c.g) << name;
    EXPECT_EQ(static_cast<int>(got[2] * 255.f + 0.5f), c.b) << name;
    EXPECT_EQ(static_cast<int>(got[3] * 255.f + 0.5f), c.a) << name;
    ++i;
  }
}

TEST(UiLookTest, APaletteFileOfTheWrongShapeIsRefusedWithItsReason) {
  struct Case {
    const char* json;
    // A part of the expected error text; the rest of the wording is free to change.
    const char* reason;
  };
  // In turn: an array instead of an object, five hex digits, no leading '#', a number instead of a
  // string, digits outside hex, and text that breaks off.
  const Case cases[] = {
      {"[1, 2]", "expected {\"colours\""},
      {"{\"colours\": {\"primary\": \"#FF6B8\"}}", "colour 'primary'"},
      {"{\"colours\": {\"primary\": \"FF6B81\"}}", "colour 'primary'"},
      {"{\"colours\": {\"primary\": 12}}", "colour 'primary'"},
      {"{\"colours\": {\"primary\": \"#GG6B81\"}}", "colour 'primary'"},
      {"{\"colours\": ", "not JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(UiLook::ParsePalette(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
  }
}

TEST(UiLookTest, TemplatesNameColoursFromThePalette) {
  testing_support::TestWorld world;
  const auto primary = engine::TemplatePalette::Find("primary");
  ASSERT_TRUE(primary) << "the start-up installed no palette";
  EXPECT_NEAR((*primary)[0], 1.f, 1e-6f);
  // These lines pin the value of primary, so a new primary colour means changing them and the
  // template check below.
  EXPECT_NEAR((*primary)[1], 0x6B / 255.f, 1e-6f);

  const auto good = engine::Template::Parse(R"({"format": 1, "root": {"name": "Tinted", "components": [
      {"type": "Image", "fields": {"color": {"palette": "primary"}}}]}})",
                                            "UI/Test_Tinted");
  ASSERT_TRUE(good) << good.error();
  const engine::Json& value = (*good)->root().components[0].fields[0].value;
  // The name has already been replaced by an array of channels when parsing ends, so later readers
  // of the field need no palette.
  ASSERT_TRUE(value.is_array());
  EXPECT_NEAR(value[1].get<float>(), 0x6B / 255.f, 1e-6f);

  const auto bad = engine::Template::Parse(R"({"format": 1, "root": {"name": "Tinted", "components": [
      {"type": "Image", "fields": {"color": {"palette": "pinkish"}}}]}})",
                                           "UI/Test_Bad");
  ASSERT_FALSE(bad);
  // An unknown colour name fails the whole template, and the error gives the full path of the
  // field.
  EXPECT_NE(bad.error().find("$.root.components[0].fields.color.palette: no palette colour 'pinkish'"),
            std::string::npos)
      << bad.error();
}

}  // namespace
