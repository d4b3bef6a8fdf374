/*
 * Lays out and handles an immediate-mode GUI, rebuilt from scratch in each pass. RunPass resets
 * the shared state, reads the pointer and runs the GUI code, whose calls place elements in a stack
 * of groups, test the pointer, and append draw commands and records. At the end the records and
 * window rectangles become those of the last pass, and the commands are painted. What outlives a
 * pass is the pressed control, the drags, the taken fingers and the scroll content heights.
 * TakeFingers uses the last pass's windows to withhold touches from the game.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/canvas/font.h"
#include "engine/core/world.h"
#include "engine/gui/gui_painter.h"
#include "engine/input/input.h"

namespace engine {

const char* GuiKindName(GuiKind kind) {
  switch (kind) {
    case GuiKind::Window: return "window";
    case GuiKind::Button: return "button";
    case GuiKind::Toggle: return "toggle";
    case GuiKind::Label: return "label";
    case GuiKind::Box: return "box";
    case GuiKind::ScrollView: return "scroll view";
  }
  return "?";
}

namespace {

// So large that intersecting with it leaves a real rectangle unchanged; it spans -1e9 to 1e9 on
// both axes.
constexpr GuiRect kNoClip{-1e9f, -1e9f, 2e9f, 2e9f};
const Color kWindowColour(0.1f, 0.1f, 0.12f, 0.95f);
const Color kBoxColour(0.f, 0.f, 0.f, 0.35f);
const Color kButtonColour(0.28f, 0.28f, 0.32f, 0.95f);
const Color kButtonHotColour(0.42f, 0.42f, 0.48f, 0.95f);
const Color kFrameColour(0.6f, 0.6f, 0.65f, 1.f);
const Color kToggleOnColour(0.35f, 0.75f, 0.4f, 1.f);

// A group being laid out: a column (or a row) from `origin`, its extent so far.
struct Group {
  bool row = false;
  Vector2 origin;     // GUI units, content start
  Vector2 cursor;     // where the next element goes
  Vector2 extent;     // size of the content so far
  float padding = 0;  // around the content (boxes)
  float availWidth = 0;
  GuiRect clip = kNoClip;       // screen pixels
  int reservedBackground = -1;  // the box's fill command, sized at the end
  // Scroll views only.
  bool scroll = false;
  Vector2* position = nullptr;
  GuiRect view;  // GUI units
  int id = 0;
  bool placedFixed = false;
};

// In the frame a touch begins, `pressed` and `held` are both true. A bare cursor is present with
// neither, so it can scroll by wheel but not click.
struct Pointer {
  bool present = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  bool held = false;
  Vector2 screen;   // pixels, origin top-left
  Vector2 delta;    // pixels this frame, y down
  float wheel = 0;  // notches, positive away from the user
};

// `commands`, `record` and `windows` are filled during a pass; `last` and `lastWindows` hold the
// results of the finished one for queries in between.
struct State {
  Matrix4x4 matrix;
  Color content = Color::White();
  int screenW = 0, screenH = 0;
  std::vector<Group> groups;
  std::vector<GuiDrawCommand> commands;
  std::vector<GuiRecordItem> record, last;
  std::vector<GuiRect> windows, lastWindows;
  int window = -1;  // id of the window being laid out
  GuiRect windowRect;
  bool windowDragged = false;
  int nextControl = 0;
  Pointer pointer;
  int hot = -1;            // control pressed this touch
  int dragWindow = -1;     // window dragged this touch
  int dragScroll = -1;     // scroll view dragged this touch
  int pressedFinger = -1;  // the finger the GUI took
  std::unordered_set<int> taken;
  std::unordered_map<int, float> scrollContent;  // scroll view id -> content height last pass
  bool inPass = false;
};

// Built at the first call and shared by every function here, so there is one GUI and its passes
// can't overlap.
State& S() {
  static State s;
  return s;
}

// Takes the x scale for both axes, which fits a matrix that scales evenly and doesn't rotate.
float Scale() { return S().matrix.m[0][0]; }

Vector2 ToScreen(Vector2 p) {
  const Vector3 q = S().matrix.MultiplyPoint3x4({p.x, p.y, 0});
  return {q.x, q.y};
}
// Maps two opposite corners and sorts them, so a matrix that flips an axis still gives a
// non-negative size.
GuiRect ToScreen(GuiRect r) {
  const Vector2 a = ToScreen(Vector2{r.x, r.y});
  const Vector2 b = ToScreen(Vector2{r.xMax(), r.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
// Rectangles that don't meet give a zero size, not a negative one: 0..10 and 20..30 have x0 = 20
// and x1 = 10, so the width is 0.
GuiRect Intersect(const GuiRect& a, const GuiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
Color Tint(const Color& c) {
  const Color& k = S().content;
  return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
}
GuiRect CurrentClip() { return S().groups.empty() ? kNoClip : S().groups.back().clip; }

// The clip is applied too, so a control scrolled out of its view can't be hit. The test uses the
// innermost open group's clip and must run while that group is open.
bool PointerOver(const GuiRect& guiRect) {
  const Pointer& p = S().pointer;
  if (!p.present) return false;
  const GuiRect screen = Intersect(ToScreen(guiRect), CurrentClip());
  return screen.Contains(p.screen);
}

// Rich text is off, so markup is measured as the characters it is written with, and overflow keeps
// the text on one line.
float TextWidth(std::string_view text, int size) {
  TextSettings s;
  s.font = Font::Default();
  s.font_size = size;
  s.rich_text = false;
  s.horizontal = HorizontalWrapMode::Overflow;
  return TextGenerator::PreferredWidth(text, s);
}
float LineHeight(int size) {
  FontPtr f = Font::Default();
  return f ? std::ceil(f->line_height(static_cast<float>(size))) : static_cast<float>(size);
}

// Returns the command's index so that a background can be added before its content and sized
// afterwards. An index stays valid as the vector grows, where a pointer might not.
int AddCommand(GuiDrawCommand::Kind kind, const GuiRect& guiRect, const Color& color) {
  GuiDrawCommand c;
  c.kind = kind;
  c.rect = ToScreen(guiRect);
  c.color = color;
  c.clip = CurrentClip();
  S().commands.push_back(std::move(c));
  return static_cast<int>(S().commands.size()) - 1;
}
void AddText(const GuiRect& guiRect, std::string_view text, const GuiStyle& style, const Color& color) {
  if (text.empty()) return;
  GuiDrawCommand c;
  c.kind = GuiDrawCommand::Kind::Text;
  c.rect = ToScreen(guiRect);
  c.color = color;
  c.clip = CurrentClip();
  c.text = std::string(text);
  c.fontSize = style.fontSize;
  // The font size stays in GUI units and the scale travels beside it, while the rectangle is
  // already in pixels.
  c.scale = Scale();
  c.alignment = style.alignment;
  c.wrap = style.wrap;
  S().commands.push_back(std::move(c));
}
void Record(GuiKind kind, std::string_view text, const GuiRect& guiRect, const Color& color, bool on = false) {
  GuiRecordItem item;
  item.window = S().window;
  item.kind = kind;
  item.text = std::string(text);
  item.screenRect = ToScreen(guiRect);
  item.color = color;
  item.on = on;
  const GuiRect clip = CurrentClip();
  // Visible means some area is left inside the clip; FindControl skips items without any.
  item.visible = Intersect(item.screenRect, clip).width > 0 && Intersect(item.screenRect, clip).height > 0;
  S().record.push_back(std::move(item));
}

// Places an element of `size` in the current group and answers its rectangle (GUI units).
GuiRect Place(Vector2 size) {
  State& s = S();
  // Elements placed outside any group get a column at the origin, which stays open for those that
  // follow.
  if (s.groups.empty()) {
    Group g;
    s.groups.push_back(g);
  }
  Group& g = s.groups.back();
  const GuiRect r{g.cursor.x, g.cursor.y, size.x, size.y};
  if (g.row) {
    g.cursor.x += size.x + Gui::kSpacing;
    // The cursor already includes the spacing after this element; taking it off keeps the extent
    // ending at the element itself.
    g.extent.x = std::max(g.extent.x, g.cursor.x - Gui::kSpacing - g.origin.x);
    g.extent.y = std::max(g.extent.y, size.y);
  } else {
    g.cursor.y += size.y + Gui::kSpacing;
    // Rows reserved by VisibleRows may reach further than the ones laid out.
    g.extent.y = std::max(g.extent.y, g.cursor.y - Gui::kSpacing - g.origin.y);
    g.extent.x = std::max(g.extent.x, size.x);
  }
  return r;
}

// A width or height of zero or less means fit to the text plus padding on both sides.
Vector2 Fitted(std::string_view text, GuiSize size, int fontSize = Gui::kFontSize) {
  const float w = size.width > 0 ? size.width : std::ceil(TextWidth(text, fontSize)) + 2 * Gui::kPadding;
  const float h = size.height > 0 ? size.height : LineHeight(fontSize) + 2 * Gui::kPadding;
  return {w, h};
}

float AvailableWidth() {
  const State& s = S();
  if (s.groups.empty()) return static_cast<float>(s.screenW);
  const Group& g = s.groups.back();
  // In a column the cursor stays at the left edge and the full width remains; in a row the
  // elements placed so far and their spacing are taken off.
  return std::max(0.f, g.availWidth - (g.cursor.x - g.origin.x));
}

// The group starts at the parent's cursor but doesn't advance it: PopGroup does that once the size
// is known. Nothing may therefore be placed in the parent while the group is open.
void PushGroup(bool row, float padding) {
  State& s = S();
  const Vector2 at = s.groups.empty() ? Vector2{0, 0} : s.groups.back().cursor;
  Group g;
  g.row = row;
  g.origin = {at.x + padding, at.y + padding};
  g.cursor = g.origin;
  g.padding = padding;
  g.availWidth = (s.groups.empty() ? static_cast<float>(s.screenW) : AvailableWidth()) - 2 * padding;
  g.clip = CurrentClip();
  s.groups.push_back(g);
}

// Ends a group and places its extent (plus padding) in the parent; answers the placed rectangle.
GuiRect PopGroup() {
  State& s = S();
  Group g = s.groups.back();
  s.groups.pop_back();
  Vector2 size{g.extent.x + 2 * g.padding, g.extent.y + 2 * g.padding};
  // A scroll view takes up its view's size in the parent, however long its content is.
  if (g.scroll) size = {g.view.width, g.view.height};
  // Without a parent there is nothing to advance, so the rectangle is worked out from the group's
  // own origin.
  if (s.groups.empty()) return {g.origin.x - g.padding, g.origin.y - g.padding, size.x, size.y};
  return Place(size);
}

// Ids follow the order of calls: the fifth control of window 3 gets 300004. The same controls must
// be laid out in the same order from press to release, or the release reaches a different one.
int NextId() { return S().window * 100000 + S().nextControl++; }

// The press-and-release rule of a control: true when the finger comes up over it after going down on it.
bool Clicked(int id, const GuiRect& r) {
  State& s = S();
  const bool over = PointerOver(r);
  // The first control under the press takes it. One that overlaps it and comes later finds `hot`
  // set and gets nothing, as does a control over which a window drag has begun.
  if (s.pointer.pressed && over && s.hot < 0 && s.dragWindow < 0) s.hot = id;
  if (s.pointer.released && s.hot == id) {
    // The press is given up even when the finger comes up elsewhere, so sliding off a control
    // cancels the click.
    s.hot = -1;
    return over;
  }
  return false;
}

}  // namespace

const Matrix4x4& Gui::matrix() { return S().matrix; }
// Holds until it is set again or the next pass begins, as RunPass goes back to the identity.
void Gui::SetMatrix(const Matrix4x4& m) { S().matrix = m; }
Color Gui::contentColor() { return S().content; }
void Gui::SetContentColor(const Color& c) { S().content = c; }

// The enclosing window's groups, rectangle and control counter are set aside and restored at the
// end, so a window opened inside another doesn't disturb its layout or ids. The caller must keep
// the returned rectangle and pass it in next time; otherwise drags and growth are lost.
GuiRect Gui::Window(int id, GuiRect rect, const std::function<void(int)>& content, std::string_view title) {
  State& s = S();
  const int outerWindow = s.window;
  const GuiRect outerRect = s.windowRect;
  const int outerControl = s.nextControl;
  std::vector<Group> outerGroups;
  outerGroups.swap(s.groups);

  s.window = id;
  s.nextControl = 0;
  s.windowDragged = false;
  // The fill goes in before the content so that it lies beneath it in the command list; its final
  // size is set once the content has been laid out.
  const int background = AddCommand(GuiDrawCommand::Kind::Fill, rect, kWindowColour);
  AddText({rect.x, rect.y, rect.width, kTitleHeight}, title,
          GuiStyle{kFontSize, Tint(Color::White()), false, TextAnchor::MiddleCenter, false}, Tint(Color::White()));
  Record(GuiKind::Window, title, rect, Tint(Color::White()));
  const size_t recordIndex = s.record.size() - 1;
  s.windowRect = rect;

  // The window's column has no clip of its own, so oversized content makes the window grow instead
  // of being cut off.
  Group g;
  g.origin = {rect.x + kPadding, rect.y + kTitleHeight};
  g.cursor = g.origin;
  g.availWidth = std::max(0.f, rect.width - 2 * kPadding);
  s.groups.push_back(g);
  if (content) content(id);
  // The front group is the window's own column. Groups the content left open are dropped with it,
  // without adding to its size.
  const Group done = s.groups.front();
  s.groups.clear();

  GuiRect out = s.windowRect;  // moved by a drag
  // The window grows to fit its content but doesn't shrink below the given rectangle.
  out.width = std::max(out.width, done.extent.x + 2 * kPadding);
  out.height = std::max(out.height, kTitleHeight + done.extent.y + kPadding);
  // The background and the record show the grown window where it was drawn this frame.
  GuiRect drawn = rect;
  drawn.width = out.width;
  drawn.height = out.height;
  s.commands[static_cast<size_t>(background)].rect = ToScreen(drawn);
  s.record[recordIndex].screenRect = ToScreen(drawn);
  s.windows.push_back(ToScreen(drawn));

  s.groups.swap(outerGroups);
  s.window = outerWindow;
  s.windowRect = outerRect;
  s.nextControl = outerControl;
  return out;
}

// `strip` is relative to the window's top-left corner. Controls laid out before this call get the
// press first; when this call comes first, the drag takes it and the controls under the strip
// don't react.
void Gui::DragWindow(GuiRect strip) {
  State& s = S();
  if (s.window < 0) return;
  const GuiRect r{s.windowRect.x + strip.x, s.windowRect.y + strip.y, strip.width, strip.height};
  // The strip is held to the window's left, top and right edges but not to its height, which may
  // still grow as content is laid out.
  const GuiRect inWindow = Intersect(r, {s.windowRect.x, s.windowRect.y, s.windowRect.width, 1e9f});
  if (s.pointer.pressed && s.hot < 0 && s.dragWindow < 0 && PointerOver(inWindow)) s.dragWindow = s.window;
  if (s.dragWindow == s.window && s.pointer.held && !s.windowDragged) {
    const float k = Scale() != 0 ? Scale() : 1.f;
    // The delta is in pixels: 10 pixels at scale 2 move the window by 5 units. The move shows in
    // the next pass, since this one has already drawn the window at its old place.
    s.windowRect.x += s.pointer.delta.x / k;
    s.windowRect.y += s.pointer.delta.y / k;
    // A second call in the same window must not apply the same delta again.
    s.windowDragged = true;
  }
}

// Each BeginRow needs its EndRow, since PopGroup closes whichever group is innermost.
void Gui::BeginRow() { PushGroup(true, 0); }
void Gui::EndRow() { PopGroup(); }

void Gui::BeginBox() {
  PushGroup(false, kPadding);
  Group& g = S().groups.back();
  g.reservedBackground = AddCommand(GuiDrawCommand::Kind::Fill, {}, Tint(kBoxColour));
}

void Gui::EndBox() {
  State& s = S();
  // The index is read before PopGroup removes the group that holds it.
  const int bg = s.groups.back().reservedBackground;
  const GuiRect placed = PopGroup();
  if (bg >= 0) s.commands[static_cast<size_t>(bg)].rect = ToScreen(placed);
  AddCommand(GuiDrawCommand::Kind::Frame, placed, Tint(kFrameColour));
  Record(GuiKind::Box, {}, placed, Tint(kBoxColour));
}

// The caller owns `position` and keeps it between passes, as the view itself remembers just its
// content height. Zero or negative `width` takes the available width.
void Gui::BeginScrollView(Vector2& position, float height, float width, bool boxed) {
  State& s = S();
  const int id = NextId();
  const float w = width > 0 ? width : AvailableWidth();
  const Vector2 at = s.groups.empty() ? Vector2{0, 0} : s.groups.back().cursor;
  const GuiRect view{at.x, at.y, w, height};
  if (boxed) {
    AddCommand(GuiDrawCommand::Kind::Fill, view, Tint(kBoxColour));
    AddCommand(GuiDrawCommand::Kind::Frame, view, Tint(kFrameColour));
  }
  // Input moves the position before the content is laid out, against last pass's content height.
  const float contentHeight = s.scrollContent.count(id) ? s.scrollContent[id] : 0.f;
  const float k = Scale() != 0 ? Scale() : 1.f;
  if (PointerOver(view)) {
    if (s.pointer.wheel != 0) position.y -= s.pointer.wheel * Input::kWheelScrollUnits / 2;
    // `hot` isn't set, so a control in the content can still take the same press. With nested
    // views the inner one runs later and takes over the drag.
    if (s.pointer.pressed && s.hot < 0 && s.dragWindow < 0) s.dragScroll = id;
  }
  // The content follows the finger: moving up 10 pixels at scale 1 gives a delta of -10 and
  // scrolls down by 10.
  if (s.dragScroll == id && s.pointer.held) position.y -= s.pointer.delta.y / k;
  // Content 500 high in a view of 200 scrolls at most 300 plus both paddings. Content that fits is
  // held at 0, which also corrects a position left over from longer content.
  position.y = std::clamp(position.y, 0.f, std::max(0.f, contentHeight - height + 2 * kPadding));
  position.x = 0;
  Record(GuiKind::ScrollView, {}, view, Tint(kBoxColour));

  Group g;
  // Scrolling is a shift of the origin: at position 50 the content starts 50 units higher and the
  // clip hides what leaves the view.
  g.origin = {view.x + kPadding, view.y + kPadding - position.y};
  g.cursor = g.origin;
  g.availWidth = w - 2 * kPadding;
  // The view is cut by the enclosing clip, so an inner view can't show or react outside an outer
  // one.
  g.clip = Intersect(ToScreen(view), CurrentClip());
  g.scroll = true;
  g.position = &position;
  g.view = view;
  g.id = id;
  s.groups.push_back(g);
}

void Gui::EndScrollView() {
  State& s = S();
  // Does nothing unless the scroll view is the innermost group, so rows and boxes opened inside it
  // have to be closed first.
  if (s.groups.empty() || !s.groups.back().scroll) return;
  const Group& g = s.groups.back();
  // Stored before PopGroup, because `g` refers to the group that it removes. The next pass limits
  // the scroll position with this height.
  s.scrollContent[g.id] = g.extent.y;
  PopGroup();
}

// The answer is a half-open range of rows to lay out, each `rowHeight` high. With a step of 24, a
// view of 100 and the top 60 into the content, first is 2 and end is 7 + 1 = 8; the extra row
// covers a partly shown one at the bottom. Outside a scroll view, or without a usable height, the
// range takes in all rows.
std::pair<int, int> Gui::VisibleRows(int count, float rowHeight) {
  State& s = S();
  if (count <= 0 || rowHeight <= 0 || s.groups.empty() || !s.groups.back().scroll) return {0, std::max(count, 0)};
  Group& g = s.groups.back();
  const float step = rowHeight + kSpacing;
  const float top = g.view.y - g.cursor.y;  // content offset of the view's top
  const int first = std::clamp(static_cast<int>(std::floor(top / step)), 0, count);
  const int end = std::clamp(static_cast<int>(std::ceil((top + g.view.height) / step)) + 1, first, count);
  // The space of the rows before `first` and after `end` is reserved around the ones laid out.
  const Vector2 start = g.cursor;
  g.cursor.y += static_cast<float>(first) * step;
  // There is one gap fewer than there are rows, matching how Place leaves the last spacing out of
  // the extent.
  const float total = static_cast<float>(count) * step - kSpacing;
  g.extent.y = std::max(g.extent.y, start.y + total - g.origin.y);
  return {first, end};
}

// Equals the height Fitted gives a single line of this font size, so it suits VisibleRows for rows
// of default height.
float Gui::RowHeight(int fontSize) { return LineHeight(fontSize) + 2 * kPadding; }

// Moves the cursor alone, so the gap counts towards the group's size once another element follows
// it.
void Gui::Space(float pixels) {
  State& s = S();
  if (s.groups.empty()) return;
  Group& g = s.groups.back();
  if (g.row) g.cursor.x += pixels;
  else g.cursor.y += pixels;
}

bool Gui::Button(std::string_view text, GuiSize size) {
  const GuiRect r = Place(Fitted(text, size));
  const int id = NextId();
  // Settled before drawing, so the button shows its hot colour in the same pass as the press.
  const bool clicked = Clicked(id, r);
  const bool hot = S().hot == id;
  AddCommand(GuiDrawCommand::Kind::Fill, r, Tint(hot ? kButtonHotColour : kButtonColour));
  AddCommand(GuiDrawCommand::Kind::Frame, r, Tint(kFrameColour));
  const Color text_colour = Tint(Color::White());
  AddText(r, text, GuiStyle{kFontSize, text_colour, false, TextAnchor::MiddleCenter, false}, text_colour);
  Record(GuiKind::Button, text, r, text_colour);
  return clicked;
}

// Keeps no state: the caller passes the current value and stores the returned one. A click is
// drawn and recorded with the new value in the same pass.
bool Gui::Toggle(bool on, std::string_view text, GuiSize size) {
  const float box = LineHeight(kFontSize);
  Vector2 fitted = Fitted(text, size);
  // A fitted width has to make room for the mark beside the text; a width given by the caller
  // already covers both.
  if (size.width <= 0) fitted.x += box + kPadding;
  const GuiRect r = Place(fitted);
  const int id = NextId();
  const bool clicked = Clicked(id, r);
  const bool now = clicked ? !on : on;
  const GuiRect mark{r.x + kPadding, r.y + (r.height - box) / 2, box, box};
  AddCommand(GuiDrawCommand::Kind::Fill, mark, Tint(now ? kToggleOnColour : kButtonColour));
  AddCommand(GuiDrawCommand::Kind::Frame, mark, Tint(kFrameColour));
  const Color text_colour = Tint(Color::White());
  const GuiRect label{mark.xMax() + kPadding, r.y, std::max(0.f, r.xMax() - mark.xMax() - kPadding), r.height};
  AddText(label, text, GuiStyle{kFontSize, text_colour, false, TextAnchor::MiddleLeft, false}, text_colour);
  Record(GuiKind::Toggle, text, r, text_colour, now);
  return now;
}

void Gui::Label(std::string_view text, GuiSize size) { Label(text, GuiStyle{}, size); }

void Gui::Label(std::string_view text, const GuiStyle& style, GuiSize size) {
  Vector2 fitted = Fitted(text, size, style.fontSize);
  if (style.wrap && size.width <= 0) {
    // A wrapped label is as wide as its text but no wider than the space left, and its height then
    // follows from that width.
    fitted.x = std::min(fitted.x, AvailableWidth());
    TextSettings t;
    t.font = Font::Default();
    t.font_size = style.fontSize;
    t.rich_text = false;
    // The padding is taken off to measure at the width the text is drawn in below; a wider measure
    // could give too few lines.
    t.rect = Rect{0, 0, fitted.x - 2 * kPadding, 0};
    if (size.height <= 0) fitted.y = std::ceil(TextGenerator::PreferredHeight(text, t)) + 2 * kPadding;
  }
  const GuiRect r = Place(fitted);
  const Color colour = Tint(style.textColor);
  if (style.background) AddCommand(GuiDrawCommand::Kind::Fill, r, Tint(kBoxColour));
  const GuiRect inner{r.x + kPadding, r.y, std::max(0.f, r.width - 2 * kPadding), r.height};
  AddText(inner, text, style, colour);
  Record(GuiKind::Label, text, r, colour);
}

// Draws at the given rectangle without going through Place, so the group's cursor and size don't
// change, though its clip still applies.
void Gui::Label(GuiRect rect, std::string_view text, const GuiStyle& style) {
  const Color colour = Tint(style.textColor);
  if (style.background) AddCommand(GuiDrawCommand::Kind::Fill, rect, Tint(kBoxColour));
  AddText(rect, text, style, colour);
  Record(GuiKind::Label, text, rect, colour);
}

void Gui::Box(GuiRect rect, std::string_view text) {
  AddCommand(GuiDrawCommand::Kind::Fill, rect, Tint(kBoxColour));
  AddCommand(GuiDrawCommand::Kind::Frame, rect, Tint(kFrameColour));
  if (!text.empty())
    AddText(rect, text, GuiStyle{kFontSize, Tint(Color::White()), false, TextAnchor::UpperCenter, false},
            Tint(Color::White()));
  Record(GuiKind::Box, text, rect, Tint(kBoxColour));
}

// Decides who owns a touch when it begins and keeps to it: one that starts on a window stays with
// the GUI when it leaves, and one that starts outside stays with the game when it slides in. The
// windows tested are those of the last pass.
void Gui::TakeFingers(Input& input, int screenHeight) {
  State& s = S();
  const int h = screenHeight;
  for (const Touch& t : input.all_touches()) {
    if (t.phase != TouchPhase::Began) continue;
    // A new touch may reuse the id of one the GUI had: it is judged afresh.
    s.taken.erase(t.finger_id);
    // Touch positions have their origin at the bottom, the windows at the top: y = 1000 on a
    // screen 1080 high becomes 80.
    const Vector2 p{t.position.x, static_cast<float>(h) - t.position.y};
    for (const GuiRect& w : s.lastWindows) {
      if (w.Contains(p)) {
        s.taken.insert(t.finger_id);
        break;
      }
    }
  }
  // A finger stays taken until its touch is over.
  std::erase_if(s.taken, [&](int finger) {
    for (const Touch& t : input.all_touches())
      if (t.finger_id == finger) return false;
    return true;
  });
  // The whole set is passed in each call, even when empty, so fingers whose touches are over are
  // no longer withheld.
  input.set_withheld_fingers({s.taken.begin(), s.taken.end()});
}

// Without a target the pass still lays out, handles input and records, and just the painting is
// left out.
void Gui::RunPass(int screenWidth, int screenHeight, RenderTarget* target) {
  State& s = S();
  s.screenW = screenWidth;
  s.screenH = screenHeight;
  s.matrix = Matrix4x4::Identity();
  s.content = Color::White();
  s.commands.clear();
  s.record.clear();
  s.windows.clear();
  s.groups.clear();
  s.window = -1;
  s.nextControl = 0;

  // The pointer: the first touch of the frame (the desktop mouse is finger 0), taken or not.
  const Input& input = Input::instance();
  Pointer p;
  const Touch* t = nullptr;
  for (const Touch& each : input.all_touches())
    if (!t || each.finger_id < t->finger_id) t = &each;
  if (t) {
    p.present = true;
    p.screen = {t->position.x, static_cast<float>(screenHeight) - t->position.y};
    p.delta = {t->delta.x, -t->delta.y};
    p.pressed = t->phase == TouchPhase::Began;
    p.released = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    p.held = !p.released;
  } else if (input.cursor()) {
    p.present = true;
    p.screen = {input.cursor()->x, static_cast<float>(screenHeight) - input.cursor()->y};
  }
  p.wheel = input.wheel().y;
  s.pointer = p;
  // With no touch left, a press or drag can't still be going on; this clears one whose end was not
  // seen in a pass.
  if (!t) {
    s.hot = -1;
    s.dragWindow = -1;
    s.dragScroll = -1;
  }

  s.inPass = true;
  World::RunGui();
  s.inPass = false;
  // Cleared after the GUI code has run, since Clicked needs `hot` to recognise the release. This
  // also frees a press whose control was no longer laid out.
  if (p.released) {
    s.hot = -1;
    s.dragWindow = -1;
    s.dragScroll = -1;
  }
  // Swapping keeps the old buffers for reuse; the next pass clears them before filling them.
  s.last.swap(s.record);
  s.lastWindows.swap(s.windows);
  if (target) PaintGuiCommands(s.commands, *target);
}

const std::vector<GuiRecordItem>& Gui::lastPass() { return S().last; }
const std::vector<GuiRect>& Gui::lastWindows() { return S().lastWindows; }

// Finds the first visible button or toggle of the last pass. "Save*" matches a text that starts
// with "Save", and "*" alone matches whatever comes first. The pointer refers to the stored
// records, so use it before the next pass.
const GuiRecordItem* Gui::FindControl(std::string_view text) {
  const bool prefix = !text.empty() && text.back() == '*';
  const std::string_view want = prefix ? text.substr(0, text.size() - 1) : text;
  for (const GuiRecordItem& item : S().last) {
    if ((item.kind != GuiKind::Button && item.kind != GuiKind::Toggle) || !item.visible) continue;
    if (prefix ? item.text.rfind(want, 0) == 0 : item.text == want) return &item;
  }
  return nullptr;
}

// Also forgets presses, taken fingers and scroll heights, so the next pass starts as the first one
// did.
void Gui::Reset() { S() = State{}; }

}  // namespace engine
