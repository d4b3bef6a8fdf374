#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/gui/gui_types.h"

namespace engine {

class Input;
class RenderTarget;

// The engine's immediate-mode GUI. Behaviours draw it from their OnGui hook, which the engine calls once a frame in
// the GUI pass (after the render stage, before the frame is presented or captured), so it lies above every canvas.
// Every call both lays out and draws; controls answer the mouse (the desktop pointer, a single finger) of this frame.
//
// Coordinates are GUI units with the origin at the top-left of the screen, mapped to screen pixels by the GUI
// transform (identity at the start of each pass; callers that change it restore it).
//
// A window's content is laid out top to bottom (rows lay out left to right); the rectangle a window call returns has
// grown to hold its content and moved by any drag this frame, so callers keep it for the next frame.
//
// Fingers: a press that lands inside a window of the last pass belongs to the GUI: the canvas event system and every
// other reader of the input snapshot never see that finger. Main thread only.
class Gui {
 public:
  static constexpr float kPadding = 4.f;  // inside controls and around window content
  static constexpr float kSpacing = 4.f;  // between controls
  static constexpr float kTitleHeight = 20.f;
  static constexpr int kFontSize = 14;

  // ----- transform and colours -----
  static const Matrix4x4& matrix();
  static void SetMatrix(const Matrix4x4& m);
  // Multiplies the text and box colours of the controls that follow (a page button at half brightness).
  static Color contentColor();
  static void SetContentColor(const Color& c);

  // ----- windows -----
  // Draws window `id` at `rect` with a title strip and `content` laid out inside; answers the rectangle grown to the
  // content and moved by a drag of its strip.
  static GuiRect Window(int id, GuiRect rect, const std::function<void(int)>& content, std::string_view title);
  // Inside a window's content: a press in `strip` (window-relative) drags the window while the finger is down.
  static void DragWindow(GuiRect strip);

  // ----- layout (inside a window, or from the screen's top-left outside one) -----
  static void BeginRow();
  static void EndRow();
  // A framed vertical group.
  static void BeginBox();
  static void EndBox();
  // A vertical group of fixed height (and width; 0: what is left of the window's width), clipped, scrolled by the
  // wheel over it and by dragging inside it. `position` is read now and written at EndScrollView.
  static void BeginScrollView(Vector2& position, float height, float width = 0, bool boxed = true);
  static void EndScrollView();
  // Inside a scroll view, for `count` rows of one height: reserves their space and answers the rows in view
  // [first, end), so long lists lay out only what shows. Rows are then laid out as usual (each exactly rowHeight high).
  static std::pair<int, int> VisibleRows(int count, float rowHeight);
  // The height of a control with one line of text at `fontSize` (what VisibleRows needs for rows of such controls).
  static float RowHeight(int fontSize = kFontSize);
  // Empty space in the current group.
  static void Space(float pixels);

  // ----- controls -----
  // True once: on release over it, after a press on it.
  static bool Button(std::string_view text, GuiSize size = {});
  // Answers the new state (flipped by a click).
  static bool Toggle(bool on, std::string_view text, GuiSize size = {});
  static void Label(std::string_view text, GuiSize size = {});
  static void Label(std::string_view text, const GuiStyle& style, GuiSize size = {});
  // A label at a fixed rectangle in GUI units, outside the layout.
  static void Label(GuiRect rect, std::string_view text, const GuiStyle& style);
  static void Box(GuiRect rect, std::string_view text = {});

  // ----- the pass (the engine's GUI module) -----
  // Before the canvas event system: fingers pressed inside a window of the last pass are taken from the snapshot.
  static void TakeFingers(Input& input, int screenHeight);
  // Runs the OnGui hooks and draws what they laid out into `target` (null: record only, nothing drawn).
  static void RunPass(int screenWidth, int screenHeight, RenderTarget* target);
  // What the last pass laid out.
  static const std::vector<GuiRecordItem>& lastPass();
  // The first visible button or toggle of the last pass whose text is `text`, or begins with it when `text` ends in
  // '*' ("FPS:*": a text that changes). The UI driver taps it.
  static const GuiRecordItem* FindControl(std::string_view text);
  // Window rectangles of the last pass in screen pixels (origin top-left).
  static const std::vector<GuiRect>& lastWindows();
  // Drops all state (world reset).
  static void Reset();
};

// Plugs the GUI into the frame, once per process.
void RegisterGuiModule();

}  // namespace engine
