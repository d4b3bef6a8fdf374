#pragma once

#include <string>

#include "engine/core/vector.h"
#include "ui/driver/UiStep.h"

// Performs one step over the frames it needs, as a user would: Tick() is called before each frame and queues that
// frame's input on the engine's input (a press, a move, a release, the back key), so the frame's input phase builds
// the snapshot and the UI event system raycasts and dispatches as it does for a hand on the screen. Nothing here
// calls a handler. Ticks answer Running until the step is done or cannot be done (then failure() says why in one
// line). Each step bounds its own frames. Main thread.
//
//   find        done at once when the object exists and is active
//   tap         waits (up to `frames`) until the object's centre hits the object or a child of it, then presses
//               there in one frame and releases in the next; "at" taps a point without the check
//   drag        presses at the start (an object as tap checks it), moves in `frames` even steps, releases at the end
//   back        the back key (Escape on the desktop) down in one frame, up in the next
//   wait_*      done on the first tick the window query answers as asked; fails at the time-out
//   wait        done after `frames` frames
//   tap_point   a tap at a design point, whatever takes it
//   tap_room    waits (up to `frames`) for a picture being painted, then taps the screen centre of that room as the
//               paint view maps it now (through the gesture road, as a finger's tap)
//   paint_colour  waits (up to `frames`) for a picture being painted, then taps each remaining room of the selected
//               colour as tap_room does, one tap every few frames, until the colour is finished; fails when a room
//               does not take its tap. A room whose centre lies under a bar or a button (or off the screen) is
//               brought into view first, as a hint's glide brings one, and the view reset after its tap. With "all",
//               waits after each colour for the strip to select the next one (as it does by itself) and paints that
//               too, until no room is left
//   pinch       two fingers about a design point, from one distance to another in `frames` even steps
//   tap_gui     waits (up to `frames`) until the last GUI pass drew a button or toggle with that text, then taps its
//               centre (press in one frame, release in the next) as the mouse does
//   screenshot  writes the frame last rendered as PNG (folders made); when rendering is off, renders one frame first
class UiStepRunner {
 public:
  enum class State { Running, Done, Failed };

  static constexpr int kPointer = 0;        // the desktop mouse's pointer: a single finger
  static constexpr int kSecondPointer = 1;  // a pinch's other finger

  void Begin(const UiStep& step);
  [[nodiscard]] State Tick();

  const UiStep& step() const { return step_; }
  const std::string& failure() const { return failure_; }
  int ticks() const { return ticks_; }

  // Design pixels (1080 wide, origin bottom-left) to screen pixels.
  static engine::Vector2 DesignToScreen(UiPoint p);

 private:
  State Fail(std::string why);
  // The screen centre of a target; false (with failure_ set) when it cannot be resolved now. `settled` answers
  // whether an object target takes the pointer at its centre.
  bool Locate(const UiTarget& target, engine::Vector2& screen, bool& settled);
  State TickTap();
  State TickDrag();
  State TickBack();
  State TickType();
  State TickWait(bool shown);
  State TickScreenshot();
  State TickTapRoom();
  State TickPinch();
  State TickPaintColour();
  State TickTapGui();

  UiStep step_;
  int ticks_ = 0;  // ticks so far, this one excluded
  int phase_ = 0;
  int group_ = -1;  // paint_colour: the colour being painted
  int room_ = -1;   // paint_colour: the room last tapped, and how often
  int room_taps_ = 0;
  int colour_done_tick_ = -1;
  bool reset_view_ = false;  // paint_colour: the view was moved onto the room tapped  // paint_colour all: when the
                             // last colour was finished
  std::string failure_;
  std::string hit_note_;  // what is at the centre instead of the object
  engine::Vector2 from_, to_;
  double start_seconds_ = 0;
  bool restore_render_off_ = false;
};
