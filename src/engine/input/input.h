#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // screen pixels, origin bottom-left
  Vector2 delta;     // since the last frame
  int tap_count = 1;
};

// The input snapshot of the frame, built at the frame's start from the events the sources queued since the last one.
// Up to 10 touches in begin order. A touch that began and ended between two frames is Began in one frame and Ended in
// the next; ended and cancelled touches are gone the frame after. A new touch takes the lowest free finger id.
// Main thread only.
class Input {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr float kMultiTapSeconds = 0.3f;
  static constexpr float kMultiTapPixels = 40.f;
  // One wheel notch scrolls the UI by this many units.
  static constexpr float kWheelScrollUnits = 60.f;

  static Input& instance();

  // Sources call this between frames (in arrival order).
  void queue(InputEvent event);
  // Builds this frame's snapshot; `now` is real seconds (for tap counts).
  void begin_frame(double now);
  // Drops all state (world reset, focus loss cancels touches).
  void reset();
  void cancel_all_touches();

  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int i) const { return touches_[static_cast<size_t>(i)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  // Every touch, the withheld ones too (the immediate-mode GUI reads its own fingers here).
  const std::vector<Touch>& all_touches() const { return all_touches_; }
  // Fingers the immediate-mode GUI took this frame: left out of touches() (and so of the canvas event system).
  void set_withheld_fingers(std::vector<int> fingers);
  // The touch with finger id 0, if any.
  const Touch* primary() const;

  bool key_down(Key k) const { return down_[Index(k)]; }
  bool key(Key k) const { return held_[Index(k)]; }
  bool key_up(Key k) const { return up_[Index(k)]; }
  bool back_pressed() const { return key_down(Key::Back); }
  // UTF-8 text typed this frame.
  const std::string& text() const { return text_; }
  // Wheel notches this frame and the desktop cursor (pointer -1: hover and wheel only).
  Vector2 wheel() const { return wheel_; }
  std::optional<Vector2> cursor() const { return cursor_; }

 private:
  struct Tracked {
    Touch touch;
    int pointer = 0;
    bool end_next_frame = false;
    TouchPhase end_phase = TouchPhase::Ended;
  };
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  int lowest_free_finger() const;
  Tracked* find(int pointer);

  std::vector<InputEvent> queued_;
  std::vector<InputEvent> work_;
  std::vector<Tracked> tracked_;
  std::vector<Touch> touches_;
  std::vector<Touch> all_touches_;
  std::vector<int> withheld_;
  std::array<bool, kKeyCount> down_{}, held_{}, up_{}, release_next_{};
  std::string text_;
  Vector2 wheel_;
  std::optional<Vector2> cursor_;
  struct LastTap {
    double time = -1.0;
    Vector2 position;
    int count = 0;
  } last_tap_;
};

}  // namespace engine
