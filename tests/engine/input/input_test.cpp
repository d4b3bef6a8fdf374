/*
 * Checks the input state as fed from three sources: events queued by hand, SDL events translated
 * by the desktop mapping, and a script with one JSON object per line. Events only collect until
 * begin_frame turns them into one frame's touches, keys, text and wheel, so the tests alternate
 * between queueing and frame(). Time is a counter moved on by a sixtieth of a second per frame,
 * and the pinch test passes its own times to control when the gesture goes idle.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/desktop_input.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { in.reset(); }
  void TearDown() override { in.reset(); }
  // The id is the source's own pointer number; the state hands out its own finger ids, which the
  // tests check separately.
  void pointer(InputEvent::Type type, int id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointer = id;
    e.position = {x, y};
    in.queue(e);
  }
  void key(InputEvent::Type type, Key k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    in.queue(e);
  }
  // Time moves before the events are taken in, so each frame has a later time than the one before.
  void frame() {
    now += 1.0 / 60.0;
    in.begin_frame(now);
  }
  Input in;
  double now = 0.0;
};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  pointer(InputEvent::Type::Down, 7, 10, 20);
  frame();
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  // Pointer 7 becomes finger 0: ids are handed out from the lowest free one, whatever the source
  // calls the pointer.
  EXPECT_EQ(in.touch(0).finger_id, 0);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  // Two moves in one frame merge into one. The delta runs from the last frame's position to the
  // final one: (16, 30) - (10, 20) = (6, 10).
  pointer(InputEvent::Type::Move, 7, 15, 18);
  pointer(InputEvent::Type::Move, 7, 16, 30);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).delta, (Vector2{6, 10}));
  EXPECT_EQ(in.touch(0).position, (Vector2{16, 30}));
  pointer(InputEvent::Type::Up, 7, 16, 30);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for the frame that reports its end and is gone in the next.
  frame();
  EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(InputTest, BeganAndEndedBetweenFramesIsSeenInTwoFrames) {
  struct Case {
    InputEvent::Type end;
    TouchPhase phase;
  };
  for (const Case c :
       {Case{InputEvent::Type::Up, TouchPhase::Ended}, Case{InputEvent::Type::Cancel, TouchPhase::Canceled}}) {
    // Both events arrive before the same frame. The end is held back by one frame, so code that
    // polls once per frame still sees the touch begin.
    pointer(InputEvent::Type::Down, 0, 5, 5);
    pointer(c.end, 0, 6, 5);
    frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, c.phase);
    frame();
    EXPECT_EQ(in.touch_count(), 0);
  }
}

TEST_F(InputTest, LowestFreeFingerIdIsReusedAndOrderIsBeginOrder) {
  pointer(InputEvent::Type::Down, 100, 0, 0);
  pointer(InputEvent::Type::Down, 200, 50, 0);
  pointer(InputEvent::Type::Down, 300, 90, 0);
  frame();
  pointer(InputEvent::Type::Up, 100, 0, 0);
  frame();
  frame();  // finger 0 is free again
  pointer(InputEvent::Type::Down, 400, 0, 100);
  frame();
  // Pointers 200 and 300 kept fingers 1 and 2. Pointer 400 took the freed id 0 but began last, so
  // it comes last in the list.
  ASSERT_EQ(in.touch_count(), 3);
  EXPECT_EQ(in.touch(0).finger_id, 1);
  EXPECT_EQ(in.touch(1).finger_id, 2);
  EXPECT_EQ(in.touch(2).finger_id, 0);
  // The primary touch is the one with finger id 0, here the last in the list rather than the
  // first.
  ASSERT_NE(in.primary(), nullptr);
  EXPECT_EQ(in.primary()->position, (Vector2{0, 100}));
}

TEST_F(InputTest, QuickSecondTapCountsTwo) {
  pointer(InputEvent::Type::Down, 0, 10, 10);
  pointer(InputEvent::Type::Up, 0, 10, 10);
  frame();
  // The first tap began and ended within one frame, so its end is only reported in this one. The
  // second press then follows two frames after the first, a few pixels away.
  frame();
  pointer(InputEvent::Type::Down, 0, 12, 11);
  frame();
  EXPECT_EQ(in.touch(0).tap_count, 2);
}

TEST_F(InputTest, KeysDownHeldUpAndSameFramePress) {
  key(InputEvent::Type::KeyDown, Key::A);
  frame();
  EXPECT_TRUE(in.key_down(Key::A));
  EXPECT_TRUE(in.key(Key::A));
  frame();
  EXPECT_FALSE(in.key_down(Key::A));
  EXPECT_TRUE(in.key(Key::A));
  key(InputEvent::Type::KeyUp, Key::A);
  frame();
  EXPECT_TRUE(in.key_up(Key::A));
  EXPECT_FALSE(in.key(Key::A));

  // As with touches, a press and release in one frame are spread over two: the press shows now,
  // the release in the next frame.
  key(InputEvent::Type::KeyDown, Key::Back);
  key(InputEvent::Type::KeyUp, Key::Back);
  frame();
  EXPECT_TRUE(in.back_pressed());
  EXPECT_FALSE(in.key_up(Key::Back));
  frame();
  EXPECT_FALSE(in.back_pressed());
  EXPECT_TRUE(in.key_up(Key::Back));
}

TEST_F(InputTest, TextAndWheelLastOneFrame) {
  InputEvent t;
  t.type = InputEvent::Type::Text;
  // UTF-8 for an h and an accented e. Text events of one frame are joined in order, and wheel
  // events are summed.
  t.text = "h\xC3\xA9";
  in.queue(t);
  t.text = "!";
  in.queue(t);
  InputEvent w;
  w.type = InputEvent::Type::Wheel;
  w.wheel = {0, -1};
  in.queue(w);
  in.queue(w);
  frame();
  EXPECT_EQ(in.text(), "h\xC3\xA9!");
  EXPECT_EQ(in.wheel(), (Vector2{0, -2}));
  frame();
  EXPECT_EQ(in.text(), "");
  EXPECT_EQ(in.wheel(), (Vector2{0, 0}));
}

// ---- Desktop mapping
// -------------------------------------------------------------------------------------------------

SDL_Event Mouse(Uint32 type, int x, int y) {
  // Zeroed first, so fields the test does not set have a known value.
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the coordinates must go into the member that belongs to the event
  // type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}
SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  return e;
}

TEST_F(InputTest, DesktopMouseIsFingerZeroWithYFlippedAndScaled) {
  DesktopInput d(in);
  d.set_sizes(540, 960, 1080, 1920);
  d.handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), now);
  frame();
  ASSERT_EQ(in.touch_count(), 1);
  // The window is 540 by 960 and the screen 1080 by 1920, so the scale is 2. Window row 0 is the
  // top, which flips to 959 and scales to 1918; row 959 flips to 0.
  EXPECT_EQ(in.touch(0).position, (Vector2{20, 959 * 2}));
  d.handle(Mouse(SDL_MOUSEMOTION, 20, 959), now);
  d.handle(Mouse(SDL_MOUSEBUTTONUP, 20, 959), now);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).position, (Vector2{40, 0}));
}

TEST_F(InputTest, DesktopCtrlDragMirrorsASecondFingerAboutThePress) {
  DesktopInput d(in);
  d.set_sizes(100, 100, 100, 100);
  d.handle(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL), now);
  d.handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 49), now);  // screen (50, 50)
  frame();
  d.handle(Mouse(SDL_MOUSEMOTION, 60, 39), now);  // screen (60, 60)
  frame();
  ASSERT_EQ(in.touch_count(), 2);
  EXPECT_EQ(in.touch(0).position, (Vector2{60, 60}));
  // The second finger is the first one mirrored through the press at (50, 50): 2 * 50 - 60 = 40 on
  // both axes.
  EXPECT_EQ(in.touch(1).position, (Vector2{40, 40}));
  EXPECT_EQ(in.touch(1).finger_id, 1);
}

TEST_F(InputTest, DesktopCtrlWheelPinchesAndEndsWhenIdle) {
  DesktopInput d(in);
  d.set_sizes(1000, 1000, 1000, 1000);
  // Row 499 of 1000 flips to 500, which puts the centre of the pinch at (500, 500).
  d.handle(Mouse(SDL_MOUSEMOTION, 500, 499), now);
  d.handle(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL), now);
  d.handle(Wheel(1), 0.0);
  frame();
  ASSERT_EQ(in.touch_count(), 2);
  d.handle(Wheel(2), 0.05);
  frame();
  const float span = in.touch(1).position.x - in.touch(0).position.x;
  // The fingers start 200 apart and every wheel step adds 20: one step from the first event and
  // two from the second give 260, spread evenly about the pointer.
  EXPECT_FLOAT_EQ(span, 200.f + 3 * 20.f);
  EXPECT_FLOAT_EQ((in.touch(0).position.x + in.touch(1).position.x) / 2.f, 500.f);
  // Idle time counts from the last wheel event at 0.05. After 0.05 seconds the fingers are still
  // held; at 0.21, after 0.16 seconds, both are lifted.
  d.update(0.1);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  d.update(0.21);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, DesktopWheelAloneScrollsAndEscapeIsBack) {
  DesktopInput d(in);
  d.handle(Wheel(-1), now);
  d.handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), now);
  frame();
  // Without Ctrl the wheel makes no fingers and passes through as plain scrolling.
  EXPECT_EQ(in.touch_count(), 0);
  EXPECT_EQ(in.wheel(), (Vector2{0, -1}));
  EXPECT_TRUE(in.back_pressed());
}

// ---- Scripted source
// -------------------------------------------------------------------------------------------------

TEST_F(InputTest, ScriptReplaysEventsAtTheirFramesInFileOrder) {
  ScriptedInput script;
  std::vector<bool> pauses;
  script.on_pause = [&](bool p) { pauses.push_back(p); };
  // Returns how many lines were rejected: the one that is not JSON and the one with an unknown
  // type. The blank line does not count, and the line for frame 1 may follow those for frame 2.
  const int bad = script.load_text(
      "{\"frame\": 2, \"type\": \"down\", \"id\": 3, \"x\": 10, \"y\": 20}\n"
      "{\"frame\": 2, \"type\": \"move\", \"id\": 3, \"x\": 11, \"y\": 20}\n"
      "\n"
      "{\"frame\": 1, \"type\": \"key\", \"key\": \"back\"}\n"
      "not json\n"
      "{\"frame\": 3, \"type\": \"fly\"}\n"
      "{\"frame\": 3, \"type\": \"up\", \"id\": 3, \"x\": 12, \"y\": 20}\n"
      "{\"frame\": 4, \"type\": \"pause\"}\n"
      "{\"frame\": 4, \"type\": \"text\", \"text\": \"ok\"}\n");
  EXPECT_EQ(bad, 2);
  EXPECT_EQ(script.last_frame(), 4);
  std::vector<std::string> seen;
  for (int f = 1; f <= 5; ++f) {
    // Must come before frame(), which takes in what the script has just queued.
    script.apply(f, in);
    frame();
    std::string s = std::to_string(f) + ":";
    if (in.back_pressed()) s += "back ";
    // Writes each touch as its phase number, an @ and its x position.
    for (const Touch& t : in.touches())
      s += std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x)) + " ";
    s += in.text();
    seen.push_back(s);
  }
  // In frame 2 the press and the move merge into a touch that begins at x 11. Frame 3 reports its
  // end at x 12, and frame 4 has only text, since the pause goes to the callback instead.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:back ", "2:0@11 ", "3:3@12 ", "4:ok", "5:"}));
  EXPECT_EQ(pauses, (std::vector<bool>{true}));
}

TEST_F(InputTest, MissingScriptFileIsLogged) {
  std::vector<std::string> errors;
  SetLogSink([&](LogType t, std::string_view text) {
    if (t == LogType::Error) errors.emplace_back(text);
  });
  ScriptedInput script;
  EXPECT_FALSE(script.load_file("/nonexistent/input.jsonl"));
  // Removed before the assertion, because the sink refers to the local list of errors.
  SetLogSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace engine
