/*
 * Exercises the immediate-mode GUI by giving a behaviour a draw callback, running whole frames and
 * reading back the record of the last pass. Mouse input is given in GUI coordinates and turned
 * into touches, so a test usually draws one frame to learn where a control lies, then taps the
 * centre of its recorded rectangle. The callbacks capture the test's locals by reference: window
 * rectangles, scroll positions and click counts live in the test and carry over from pass to pass.
 * Some tests also put canvas content underneath, to check which side takes a press and which is
 * drawn on top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_painter.h"
#include "engine/render/render_stage.h"
#include "../canvas/canvas_fixture.h"

namespace engine {
namespace {

// A behaviour that draws whatever the test gives it, every GUI pass.
class GuiFixture : public Behaviour {
 public:
  // Empty until a test sets it, so the frame run in SetUp draws nothing. The callback usually
  // refers to locals of the test, so it must be replaced before another frame runs once those have
  // gone out of scope.
  std::function<void()> draw;
  void OnGui() override {
    if (draw) draw();
  }
};

class GuiTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    fixture = SceneObject::Create("GuiFixture")->AddComponent<GuiFixture>();
    frame();  // starts the behaviour
  }
  // Mouse events in GUI terms (top-left origin on a screen 1920 high).
  void mouse(InputEvent::Type type, float x, float y) { touch(type, 0, {x, 1920.f - y}); }
  // Gives the first match in draw order, or null if nothing matches. The pointer refers into the
  // record of the last pass, so use it or copy the item before running another frame.
  const GuiRecordItem* find(GuiKind kind, const std::string& text) const {
    for (const GuiRecordItem& item : Gui::lastPass())
      if (item.kind == kind && item.text == text) return &item;
    return nullptr;
  }
  // Recorded rectangles have their origin at the top left, so the result can go straight to
  // mouse() or tap(), which do the flip to screen coordinates.
  Vector2 centre(const GuiRecordItem& item) const {
    return {item.screenRect.x + item.screenRect.width / 2, item.screenRect.y + item.screenRect.height / 2};
  }
  // One tap in two frames: press, then release (optionally elsewhere).
  void tap(Vector2 at, Vector2 release) {
    mouse(InputEvent::Type::Down, at.x, at.y);
    frame();
    // The move shares a frame with the release, so the pointer is already at the release point
    // when it goes up, however far that is from the press.
    mouse(InputEvent::Type::Move, release.x, release.y);
    mouse(InputEvent::Type::Up, release.x, release.y);
    frame();
  }

  GuiFixture* fixture = nullptr;
};

TEST_F(GuiTest, WindowRecordsItsLayoutAndGrowsToItsContent) {
  // Starts smaller than its content on purpose: 50 by 10 cannot hold a button of 80 by 30, so the
  // checks at the end prove growth.
  GuiRect rect{10, 20, 50, 10};
  fixture->draw = [&] {
    rect = Gui::Window(
        3, rect,
        [](int) {
          Gui::Label("title line");
          Gui::BeginRow();
          Gui::Button("one", {80, 30});
          Gui::Button("two");
          Gui::EndRow();
        },
        "Win");
  };
  frame();
  const auto& pass = Gui::lastPass();
  // The window and its three controls; beginning and ending a row adds no record of its own.
  ASSERT_EQ(pass.size(), 4u);
  EXPECT_EQ(pass[0].kind, GuiKind::Window);
  EXPECT_EQ(pass[0].text, "Win");
  EXPECT_EQ(pass[1].kind, GuiKind::Label);
  EXPECT_EQ(pass[2].text, "one");
  EXPECT_EQ(pass[3].text, "two");
  for (size_t i = 1; i < pass.size(); ++i) EXPECT_EQ(pass[i].window, 3);
  // Content starts below the title strip, inside the padding; a row goes left to right.
  EXPECT_FLOAT_EQ(pass[1].screenRect.x, 10 + Gui::kPadding);
  EXPECT_FLOAT_EQ(pass[1].screenRect.y, 20 + Gui::kTitleHeight);
  EXPECT_FLOAT_EQ(pass[2].screenRect.width, 80);
  EXPECT_FLOAT_EQ(pass[2].screenRect.height, 30);
  // The second button gave no size, so only its place is checked: one spacing after the right edge
  // of the first, on the same top line.
  EXPECT_FLOAT_EQ(pass[3].screenRect.x, pass[2].screenRect.xMax() + Gui::kSpacing);
  EXPECT_FLOAT_EQ(pass[3].screenRect.y, pass[2].screenRect.y);
  // The window came back holding its content.
  EXPECT_GE(rect.xMax(), pass[3].screenRect.xMax() + Gui::kPadding);
  EXPECT_GE(rect.yMax(), pass[2].screenRect.yMax());
  // The window is recorded ahead of its content, yet its record carries the grown size, not the 50
  // by 10 that was passed in.
  EXPECT_EQ(pass[0].screenRect, rect);
}

TEST_F(GuiTest, ButtonsAndTogglesActOnReleaseOverThemAfterAPressOnThem) {
  struct Case {
    const char* name;
    bool releaseOutside;
    int clicks;
  };
  const Case cases[] = {{"release over it", false, 1}, {"release outside", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    bool on = false;
    fixture->draw = [&] {
      Gui::Window(
          1, {100, 100, 300, 100},
          [&](int) {
            if (Gui::Button("Press", {120, 40})) ++clicks;
            on = Gui::Toggle(on, "Switch");
          },
          "W");
    };
    frame();
    // Copied by value, because the taps below run more frames and each pass makes a new record.
    const GuiRecordItem button = *find(GuiKind::Button, "Press");
    const GuiRecordItem toggle = *find(GuiKind::Toggle, "Switch");
    // Far outside the window, which starts at (100, 100) and asks for 300 by 100.
    const Vector2 away{900, 1500};
    tap(centre(button), c.releaseOutside ? away : centre(button));
    EXPECT_EQ(clicks, c.clicks);
    tap(centre(toggle), c.releaseOutside ? away : centre(toggle));
    EXPECT_EQ(on, c.clicks == 1);
    // Draws the toggle once more from the final value of the flag, so the record checked next
    // shows the state after the release.
    frame();
    EXPECT_EQ(find(GuiKind::Toggle, "Switch")->on, c.clicks == 1);
  }
  // A press that began elsewhere and is released over the button is no click either.
  int clicks = 0;
  fixture->draw = [&] {
    Gui::Window(
        1, {100, 100, 300, 100},
        [&](int) {
          if (Gui::Button("Press", {120, 40})) ++clicks;
        },
        "W");
  };
  frame();
  const Vector2 over = centre(*find(GuiKind::Button, "Press"));
  // The mirror image of the second case: the press lands outside the window and only the release
  // is over the button.
  tap({900, 1500}, over);
  EXPECT_EQ(clicks, 0);
}

TEST_F(GuiTest, TheDragStripMovesTheWindowAndTheContentDoesNot) {
  GuiRect rect{100, 100, 200, 80};
  fixture->draw = [&] {
    // The returned rectangle is passed in again on the next pass; without that the window would
    // start from its old place each time and no drag could last.
    rect = Gui::Window(
        0, rect,
        [](int) {
          Gui::Button("Inside", {80, 30});
          // The strip is in window coordinates: the top 20 units, and far wider than the window so
          // that its full width drags.
          Gui::DragWindow({0, 0, 10000, 20});
        },
        "Drag me");
  };
  frame();
  // Taken after the first pass, since the window may have grown to its content by then. The press
  // at (150, 110) is 50 right of and 10 below the corner at (100, 100), so it falls in the strip.
  const GuiRect before = rect;
  // Press on the strip, move by (50, 30), release.
  mouse(InputEvent::Type::Down, 150, 110);
  frame();
  mouse(InputEvent::Type::Move, 200, 140);
  frame();
  mouse(InputEvent::Type::Up, 200, 140);
  frame();
  EXPECT_FLOAT_EQ(rect.x, before.x + 50);
  EXPECT_FLOAT_EQ(rect.y, before.y + 30);
  // A press on the button inside does not drag.
  const GuiRect moved = rect;
  // Looked up again because the button moved along with its window.
  const Vector2 button = centre(*find(GuiKind::Button, "Inside"));
  mouse(InputEvent::Type::Down, button.x, button.y);
  frame();
  mouse(InputEvent::Type::Move, button.x + 40, button.y + 40);
  frame();
  mouse(InputEvent::Type::Up, button.x + 40, button.y + 40);
  frame();
  EXPECT_EQ(rect, moved);
}

TEST_F(GuiTest, APressOnAGuiWindowNeverReachesTheCanvasButtonUnderIt) {
  // Covers the whole 1080 by 1920 screen, so every tap in this test lies over the canvas button
  // and only the GUI can keep it away.
  Image* img = image("under", {0, 0}, {1080, 1920}, Color(1, 1, 1, 1));
  auto* button = img->sceneObject()->AddComponent<Button>();
  int canvasClicks = 0;
  button->on_click.Add([&] { ++canvasClicks; });
  update();
  int guiClicks = 0;
  fixture->draw = [&] {
    // Spans x 300 to 600 and y 300 to 500. The later tap at (310, 480) is therefore inside the
    // window but well below its one button.
    Gui::Window(
        0, {300, 300, 300, 200},
        [&](int) {
          if (Gui::Button("Over", {100, 40})) ++guiClicks;
        },
        "Over the canvas");
  };
  frame();
  const Vector2 over = centre(*find(GuiKind::Button, "Over"));
  tap(over, over);
  EXPECT_EQ(guiClicks, 1);
  EXPECT_EQ(canvasClicks, 0);
  // The window's empty body is the GUI's too.
  tap({310, 480}, {310, 480});
  EXPECT_EQ(canvasClicks, 0);
  // Outside every window the canvas gets its tap.
  tap({900, 1700}, {900, 1700});
  EXPECT_EQ(canvasClicks, 1);
}

TEST_F(GuiTest, ScrollViewsClipScrollByWheelAndDragAndLayOutOnlyRowsInView) {
  Vector2 position;
  std::pair<int, int> rows;
  fixture->draw = [&] {
    Gui::Window(
        0, {0, 0, 400, 300},
        [&](int) {
          // The scroll offset is updated through this argument, so the test can both read it and
          // force it.
          Gui::BeginScrollView(position, 165);
          // A half-open range of row indices. Only these rows are submitted, which keeps a list of
          // a thousand as cheap as the few in view.
          rows = Gui::VisibleRows(1000, Gui::RowHeight());
          for (int i = rows.first; i < rows.second; ++i) Gui::Label("row " + std::to_string(i));
          Gui::EndScrollView();
        },
        "List");
  };
  frame();
  frame();
  EXPECT_EQ(rows.first, 0);
  EXPECT_LT(rows.second, 20);  // a few rows of the thousand
  const GuiRecordItem* view = nullptr;
  for (const GuiRecordItem& item : Gui::lastPass())
    if (item.kind == GuiKind::ScrollView) view = &item;
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->screenRect.height, 165);
  // Rows past the bottom edge are recorded as not visible.
  bool clippedOne = false;
  // Each label reaching below the view overwrites the flag, so the last such row decides the
  // result.
  for (const GuiRecordItem& item : Gui::lastPass())
    if (item.kind == GuiKind::Label && item.screenRect.yMax() > view->screenRect.yMax()) clippedOne = !item.visible;
  EXPECT_TRUE(clippedOne);
  const float step = Gui::RowHeight() + Gui::kSpacing;

  // Wheel down over the view.
  InputEvent cursor;
  // The wheel event below sets no position, so a cursor event first puts the pointer over the
  // view. Input positions count up from the bottom: 1920 - 100 is 100 below the top.
  cursor.type = InputEvent::Type::Cursor;
  cursor.pointer = -1;
  cursor.position = {100, 1920 - 100};
  Input::instance().queue(cursor);
  InputEvent wheel;
  wheel.type = InputEvent::Type::Wheel;
  wheel.pointer = -1;
  wheel.wheel = {0, -3};
  Input::instance().queue(wheel);
  frame();
  EXPECT_FLOAT_EQ(position.y, 3 * Input::kWheelScrollUnits / 2);
  // The wheel moved the offset in the previous frame; this one lays out the rows from the new
  // offset.
  frame();
  // The top padding scrolls away before the first row does, so it is taken off before dividing by
  // the height of a row and its gap.
  EXPECT_EQ(rows.first, static_cast<int>((position.y - Gui::kPadding) / step));

  // Dragging up by 40 scrolls on by 40; the end clamps.
  const float before = position.y;
  mouse(InputEvent::Type::Down, 100, 150);
  frame();
  mouse(InputEvent::Type::Move, 100, 110);
  frame();
  mouse(InputEvent::Type::Up, 100, 110);
  frame();
  EXPECT_FLOAT_EQ(position.y, before + 40);
  // Far past the end; the next pass writes the clamped offset back.
  position.y = 1e9f;
  frame();
  // A thousand rows have 999 gaps, hence one spacing less than 1000 steps. Padding at both ends is
  // added and the view's height of 165 taken off.
  EXPECT_FLOAT_EQ(position.y, 1000 * step - Gui::kSpacing - 165 + 2 * Gui::kPadding);
  EXPECT_EQ(rows.second, 1000);
}

TEST_F(GuiTest, TransformAndContentColourApplyToWhatFollows) {
  fixture->draw = [&] {
    const Matrix4x4 saved = Gui::matrix();
    // Scaling applies first, then the move: the corner (10, 10) becomes (20, 20) and then (120,
    // 220), and the size 50 by 20 becomes 100 by 40.
    Gui::SetMatrix(Matrix4x4::Translate({100, 200, 0}) * Matrix4x4::Scale({2, 2, 1}));
    Gui::SetContentColor(Color(0.5f, 0.5f, 0.5f, 1));
    Gui::Label({10, 10, 50, 20}, "scaled", GuiStyle{});
    Gui::SetMatrix(saved);
    Gui::SetContentColor(Color::White());
    Gui::Label({10, 10, 50, 20}, "plain", GuiStyle{});
  };
  frame();
  const GuiRecordItem* scaled = find(GuiKind::Label, "scaled");
  const GuiRecordItem* plain = find(GuiKind::Label, "plain");
  ASSERT_TRUE(scaled && plain);
  EXPECT_EQ(scaled->screenRect, (GuiRect{120, 220, 100, 40}));
  EXPECT_EQ(plain->screenRect, (GuiRect{10, 10, 50, 20}));
  // The content colour multiplies the style's text colour, so halves give half of it and white
  // leaves it unchanged.
  EXPECT_FLOAT_EQ(scaled->color.r, GuiStyle{}.textColor.r * 0.5f);
  EXPECT_FLOAT_EQ(plain->color.r, GuiStyle{}.textColor.r);
}

TEST_F(GuiTest, DrawsAboveTheCanvasesIntoTheFrame) {
  image("backdrop", {0, 0}, {1080, 1920}, Color(0, 0, 1, 1));
  update();
  // Rendering is switched on for this test and off again at its end, because the setting is global
  // and would carry over to later tests.
  RenderStage::SetEnabled(true);
  fixture->draw = [&] { Gui::Box({100, 100, 200, 200}); };
  frame();
  Rasterizer::Flush();
  const TextureImage img = ScreenTarget::Get().deviceImage();
  ASSERT_FALSE(img.empty());
  // Takes y from the top while the image stores its bottom row first, hence the flip. Pixels are
  // four bytes wide with the colour in the last three.
  auto pixel = [&](int x, int yTop) {
    const int y = img.height - 1 - yTop;
    const std::uint8_t* p = img.data + (static_cast<size_t>(y) * img.width + x) * 4;
    return std::vector<int>{p[1], p[2], p[3]};  // r, g, b
  };
  // (50, 50) is outside the box, which spans 100 to 300 both ways, so the pure blue backdrop
  // shows; (200, 200) is its centre.
  EXPECT_EQ(pixel(50, 50), (std::vector<int>{0, 0, 255}));
  const std::vector<int> boxed = pixel(200, 200);
  EXPECT_LT(boxed[2], 255);  // the box darkens the canvas under it
  RenderStage::SetEnabled(false);
}

TEST_F(GuiTest, ChineseLabelsFindAGlyphInTheFontChain) {
  for (const char* text : {"总内存：{0} MB", "卸载未使用的资源", "显卡供应商标识码：", "FPS: 60.0", "[最高]"})
    EXPECT_TRUE(MissingGlyphs(text).empty()) << text;
  // A private-use code point that the fonts are expected to lack. It proves that the check can
  // report a missing glyph at all.
  EXPECT_FALSE(MissingGlyphs("\U0010FFFD").empty());
}

}  // namespace
}  // namespace engine
