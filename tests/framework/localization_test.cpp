/*
 * Checks how LV_LocalizationImp turns a key into the text shown by the engine::Text on the same
 * object. The fixture writes a small language table to disk, and a test loads it with LoadTexts
 * before it expects a translated text. The component is driven in three ways: by SetText, by the
 * LV_LocalizationExtends shortcut and by fields read from a prefab. Its values are stored even
 * when the label does not change, so that DoLocalization can show them later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_startup.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/templates.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/LV_LocalizationImp.h"
#include "support/test_world.h"

namespace {

using Style = LV_TextHelper::TextStyle;

// The language texts come from the package's built-in table through the data facade.
class LocalisedLabel : public ::testing::Test {
 protected:
  // Only writes the table to disk. Nothing is loaded here, so a test can still begin in a state
  // without texts.
  void SetUp() override {
    package = world.DataDir() + "/package";
    EXPECT_TRUE(engine::files::CreateDirectories(package + "/resources/Data"));
    EXPECT_TRUE(engine::files::WriteAllText(package + "/resources/Data/Language.json", R"({"Language": [
      {"c_id": "hello", "c_english": "Hello"},
      {"c_id": "left", "c_english": "{0} of {1} left"},
      {"c_id": "empty", "c_english": ""},
      {"c_id": "braces", "c_english": "{x} and {0}"}
    ]})"));
  }
  // Needs the file from SetUp to be in place. The JSON passed here has no language rows of its
  // own.
  void LoadTexts() {
    content_startup::LoadBuiltIn(world, R"({"Global": [], "Picture": [{"c_name": "p", "c_class": "Animals"}]})");
  }
  // The starting text is chosen by the caller, so a label left alone can be told from one that was
  // emptied.
  static engine::Text* NewLabel(const std::string& shown) {
    auto* label = engine::SceneObject::Create("label")->AddComponent<engine::Text>();
    label->set_text(shown);
    return label;
  }

  testing_support::TestWorld world;
  std::string package;
};

TEST_F(LocalisedLabel, SetTextRules) {
  LoadTexts();
  // Each row is one SetText call on a label that starts as "old", so "old" in the last column
  // means the label was not touched.
  struct Case {
    const char* what;
    const char* prefix;
    const char* key;
    const char* suffix;
    // Placeholders are filled after prefix, text and suffix are joined: "{0}: " + "{0} of {1}
    // left" with {"3", "5"} gives "3: 3 of 5 left".
    std::vector<std::string> args;
    Style style;
    const char* shown;
  } cases[] = {
      {"plain key", "", "hello", "", {}, Style::None, "Hello"},
      {"a key without text keeps the old text", "", "empty", "", {}, Style::None, "old"},
      {"an empty key keeps the old text", "", "", "", {}, Style::None, "old"},
      {"a key found nowhere shows the key", "", "nowhere", "", {}, Style::None, "nowhere"},
      {"prefix, suffix and arguments", "[", "left", "]", {"3", "5"}, Style::None, "[3 of 5 left]"},
      {"a {0} in the prefix is replaced too", "{0}: ", "left", "", {"3", "5"}, Style::None, "3: 3 of 5 left"},
      {"no arguments: braces stay", "{0} ", "hello", "", {}, Style::None, "{0} Hello"},
      {"a malformed placeholder stays", "", "braces", "", {"7"}, Style::None, "{x} and 7"},
      {"bold wraps everything", "<", "hello", ">", {}, Style::b, "<b><Hello></b>"},
      {"italic", "", "hello", "", {}, Style::i, "<i>Hello</i>"},
      {"underline leaves it", "", "hello", "", {}, Style::u, "Hello"},
  };
  // Every row gets its own label and component, so no text or stored value carries over from the
  // row before.
  for (const Case& c : cases) {
    engine::Text* label = NewLabel("old");
    auto* imp = label->sceneObject()->AddComponent<LV_LocalizationImp>();
    imp->textStyle = c.style;
    imp->SetText(c.prefix, c.key, c.suffix, c.args);
    EXPECT_EQ(label->text(), c.shown) << c.what;
    // Holds for the rows that keep the old text too: with key "empty" the label stays "old" while
    // textKey becomes "empty".
    EXPECT_EQ(imp->textKey, c.key) << c.what << ": the values are kept";
    EXPECT_EQ(imp->param, c.args) << c.what;
  }
}

TEST_F(LocalisedLabel, TextsLoadedLaterFillTheLabelOnDoLocalization) {
  engine::Text* label = NewLabel("Loading");
  // The label has no localisation component yet, so this call adds one and stores the values in
  // it.
  LV_LocalizationExtends::SetLocalizationText(label, "(", "left", ")", {"1", "2"});
  EXPECT_EQ(label->text(), "Loading") << "no texts yet";
  LoadTexts();
  auto* imp = label->sceneObject()->GetComponent<LV_LocalizationImp>();
  ASSERT_NE(imp, nullptr);
  // Takes no arguments and works from the stored values: "(" + "{0} of {1} left" + ")" with {"1",
  // "2"} becomes "(1 of 2 left)".
  imp->DoLocalization();
  EXPECT_EQ(label->text(), "(1 of 2 left)");

  // The short form must also reset the prefix and suffix, or the brackets of the earlier call
  // would show up as "(Hello)".
  LV_LocalizationExtends::SetLocalizationText(label, "hello");
  EXPECT_EQ(label->sceneObject()->GetComponents<LV_LocalizationImp>().size(), 1u) << "the component is reused";
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(imp->prefix, "");
  LV_LocalizationExtends::SetLocalizationText(nullptr, "hello");  // nothing
}

TEST_F(LocalisedLabel, AScenesLabelTextIsTheKeyWhenAskedAndIsLocalisedOnCreation) {
  LoadTexts();
  EXPECT_TRUE(engine::files::CreateDirectories(package + "/resources/UI"));
  EXPECT_TRUE(engine::files::WriteAllText(package + "/resources/UI/Title.prefab", R"({"format":1,"root":{"name":"Title",
    "components":[{"type":"Text","fields":{"text":"hello"}},
                  {"type":"LV_LocalizationImp","fields":{"useTextContentForKey":true,"doOnAwake":true,
                                                          "textStyle":1,"suffix":"!"}}]}})"));
  // The key "hello" is read from the Text, translated to "Hello", given the suffix "!" and wrapped
  // in bold by textStyle 1, all before Instantiate returns.
  engine::SceneObject* title = engine::Templates::Instantiate("UI/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "<b>Hello!</b>");
  // The key has to stay the original text. If it were taken from the label afterwards, it would be
  // "<b>Hello!</b>", which is not in the table.
  EXPECT_EQ(title->GetComponent<LV_LocalizationImp>()->textKey, "hello");

  // Without doOnAwake the key is taken but nothing is shown until asked.
  EXPECT_TRUE(engine::files::WriteAllText(package + "/resources/UI/Quiet.prefab", R"({"format":1,"root":{"name":"Quiet",
    "components":[{"type":"Text","fields":{"text":"hello"}},
                  {"type":"LV_LocalizationImp","fields":{"useTextContentForKey":true}}]}})"));
  engine::SceneObject* quiet = engine::Templates::Instantiate("UI/Quiet");
  ASSERT_NE(quiet, nullptr);
  // Key and translation differ only in their first letter, so the lower-case "hello" proves that
  // no translation has been shown yet.
  EXPECT_EQ(quiet->GetComponent<engine::Text>()->text(), "hello");
  quiet->GetComponent<LV_LocalizationImp>()->DoLocalization();
  EXPECT_EQ(quiet->GetComponent<engine::Text>()->text(), "Hello");
}

TEST_F(LocalisedLabel, AComponentWithoutALabelDoesNothing) {
  LoadTexts();
  // The object has no engine::Text, so label() is null, and both SetText and DoLocalization have
  // to cope with that. The key is stored all the same.
  auto* imp = engine::SceneObject::Create("bare")->AddComponent<LV_LocalizationImp>();
  imp->SetText("hello");
  EXPECT_EQ(imp->label(), nullptr);
  EXPECT_EQ(imp->textKey, "hello");
  imp->DoLocalization();
}

}  // namespace
