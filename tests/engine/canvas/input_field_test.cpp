/*
 * Drives a text field as a user would: touches, text and keys are queued as input events, and
 * frame() lets the engine process them. The fixture records both callbacks in vectors, so the
 * tests can check the notifications as well as the text. Each test taps the field first, because
 * typing needs focus. The last test uses the plain canvas fixture and checks that a JSON template
 * fills in the components it creates.
 */
#include "canvas_fixture.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/core/type_registry.h"
#include "engine/io/template.h"
#include "engine/io/templates.h"

namespace engine {
namespace {

class InputFieldTest : public CanvasTest {
 protected:
  // The base set-up goes first because image() and ui() need its canvas. The box is centred on the
  // canvas, which is the point tap() touches.
  void SetUp() override {
    CanvasTest::SetUp();
    Image* box = image("field", {0, 0}, {600, 100}, Color(1, 1, 1, 1));
    label = ui("text", {0, 0}, {580, 90}, box->sceneObject())->sceneObject()->AddComponent<Text>();
    field = box->sceneObject()->AddComponent<InputField>();
    field->text_component = Handle<Text>(label);
    field->on_value_changed.Add([this](const std::string& t) { changes.push_back(t); });
    field->on_end_edit.Add([this](const std::string& t) { ends.push_back(t); });
    update();
  }
  // The world (in the base) outlives this fixture's members: the field's end-edit at teardown must not reach them.
  void TearDown() override {
    field->on_value_changed.Clear();
    field->on_end_edit.Clear();
    CanvasTest::TearDown();
  }
  void type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    Input::instance().queue(e);
  }
  // Press and release go into the same frame, so the key is up again before the next key() call
  // and pressing Left twice makes two separate presses.
  void key(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    Input::instance().queue(e);
    e.type = InputEvent::Type::KeyUp;
    Input::instance().queue(e);
  }
  // Down and Up get a frame each, so the event system sees a press and then a release, both at the
  // same point.
  void tap() {
    touch(InputEvent::Type::Down, 0, screen({0, 0}));
    frame();
    touch(InputEvent::Type::Up, 0, screen({0, 0}));
    frame();
  }
  Text* label = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TapFocusesTypedTextGoesInAtTheCaretAndEnterEnds) {
  tap();
  ASSERT_TRUE(field->is_focused());
  // The accented letter is one code point in two bytes: the text has five characters but six
  // bytes.
  type("h\xC3\xA9llo");
  frame();
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  EXPECT_EQ(label->text(), "h\xC3\xA9llo");
  // The caret goes from 5 to 3, counted in characters, so the X lands between the two l's.
  // Backspace then removes the character before the caret, which is that X.
  key(Key::Left);
  frame();
  key(Key::Left);
  frame();
  type("X");
  frame();
  EXPECT_EQ(field->text(), "h\xC3\xA9lXlo");
  key(Key::Backspace);
  frame();
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  key(Key::Enter);
  frame();
  EXPECT_FALSE(field->is_focused());
  EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9llo"}));
  // Caret moves and Enter add no change notification.
  EXPECT_EQ(changes.size(), 3u);  // typed, X, backspace
}

TEST_F(InputFieldTest, LimitCountsCodePointsAndReadOnlyRefusesEdits) {
  field->character_limit = 3;
  tap();
  type("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\x86\x99");  // four ideographs
  frame();
  // The first three ideographs stay, which is nine bytes; a limit counted in bytes would have kept
  // only one.
  EXPECT_EQ(field->text(), "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
  field->read_only = true;
  key(Key::Backspace);
  frame();
  EXPECT_EQ(field->text(), "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
}

TEST_F(InputFieldTest, FocusLossEndsTheEdit) {
  tap();
  type("abc");
  frame();
  // Deselecting ends the edit inside the call, so the checks follow without a frame().
  EventSystem::current().set_selected(nullptr);
  EXPECT_FALSE(field->is_focused());
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
}

TEST_F(CanvasTest, TemplatesBuildUiComponentsWithTheirFields) {
  const char* json = R"({"format": 1, "root": {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}},
      {"type": "Image", "fields": {"color": [1, 0, 0, 1], "type": 2, "fillAmount": 0.25, "fillMethod": 0}},
      {"type": "Button", "fields": {"interactable": false}}],
    "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 50]}},
      {"type": "Text", "fields": {"text": "Hi", "fontSize": 30, "alignment": 4}}]}]}})";
  // Enum fields are plain integers in the template: type 2 must arrive as Filled and alignment 4
  // as MiddleCenter.
  auto parsed = Template::Parse(json, "test");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  SceneObject* panel = Templates::Instantiate(**parsed, canvas_obj->transform());
  ASSERT_NE(panel, nullptr);
  auto* img = panel->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(img->type(), Image::Type::Filled);
  EXPECT_FLOAT_EQ(img->fill_amount(), 0.25f);
  EXPECT_FALSE(panel->GetComponent<Button>()->interactable());
  // The anchors span the whole 1080 x 1920 canvas and the size delta takes 20 off each axis. This
  // only works out because the panel is instantiated under the canvas.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->size(), (Vector2{1060, 1900}));
  auto* text = panel->transform()->GetChild(0)->sceneObject()->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Hi");
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
}

}  // namespace
}  // namespace engine
