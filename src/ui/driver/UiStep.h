#pragma once

#include <optional>
#include <string>
#include <utility>

// One thing a user does to the app, as the UI driver performs it (from a script line or from a test's code).
//
// Points are in design pixels: the 1080-wide design the canvases scale from, origin bottom-left, so one script
// drives any window size (a point's screen pixels are the design pixels times screen width / 1080).
struct UiPoint {
  float x = 0, y = 0;
};

// Where a pointer goes: the centre of the object at a path, or a point.
struct UiTarget {
  std::string path;              // "Root/Child/Btn": see FindUiObject
  std::optional<UiPoint> point;  // used when path is empty

  static UiTarget Path(std::string p) { return UiTarget{std::move(p), std::nullopt}; }
  static UiTarget At(UiPoint p) { return UiTarget{{}, p}; }
};

// How long a wait may take: frames, or seconds of unscaled app time (then also at most kFramesPerSecondBound frames
// a second, so a clock that stands still cannot hold the run).
struct UiTimeout {
  int frames = 0;
  double seconds = 0;  // > 0: seconds rule, frames ignored

  static UiTimeout Frames(int n) { return UiTimeout{n, 0}; }
  static UiTimeout Seconds(double s) { return UiTimeout{0, s}; }
};

struct UiStep {
  enum class Kind {
    Find,
    Tap,
    Drag,
    Back,
    WaitShown,
    WaitHidden,
    WaitFrames,
    Screenshot,
    TapRoom,
    Pinch,
    PaintColour,
    TapGui,
    Type
  };

  static constexpr int kDefaultTapSettleFrames = 60;  // frames a tap waits for its object to take the pointer
  static constexpr int kDefaultDragFrames = 10;
  static constexpr int kDefaultWaitFrames = 300;  // a window wait without a time-out
  static constexpr int kMaxFrames = 1'000'000;    // any frame count a step takes
  static constexpr double kMaxSeconds = 3600;
  static constexpr int kFramesPerSecondBound = 1000;

  Kind kind = Kind::WaitFrames;
  int line = 0;                    // the script line (1-based), 0 when made in code
  UiTarget target;                 // find, tap, drag's start
  UiTarget to;                     // drag's end (unless by)
  std::optional<UiPoint> by;       // drag's end as an offset from its start (design pixels)
  std::string window;              // wait_shown, wait_hidden: the window's class name
  std::string file;                // screenshot
  std::string text;                // tap_gui: the text of a GUI button or toggle; type: UTF-8 text for the field
  int frames = 0;                  // wait: frames to run; drag, pinch: frames of movement; tap, tap_room,
                                   // paint_colour: settle bound
  int room = -1;                   // tap_room: the room id of the picture being painted
  bool allColours = false;         // paint_colour: go on with each next selected colour until the picture is done
  float spanFrom = 0, spanTo = 0;  // pinch: the fingers' distance at the start and the end (design pixels)
  UiTimeout timeout;               // wait_shown, wait_hidden
};

// The step as a script names it, for log and failure lines: tap "Root/Btn", wait_shown "LVWindow_Tips".
std::string DescribeUiStep(const UiStep& step);
