#pragma once

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

// Maps SDL2 window events to input events: the left mouse button is finger 0; Ctrl+drag adds finger 1 mirrored about
// the press point; Ctrl+wheel is a two-finger pinch around the cursor that ends 0.15 s after the last notch; the wheel
// alone scrolls; Escape (and the Android back key) is the back key. Window y grows down, the screen's up:
// y -> H - 1 - y, and window pixels are scaled to screen pixels.
class DesktopInput {
 public:
  static constexpr float kPinchSpan = 200.f;
  static constexpr float kPinchStep = 20.f;
  static constexpr double kPinchEndSeconds = 0.15;

  explicit DesktopInput(Input& input = Input::instance()) : input_(input) {}

  void set_sizes(int window_w, int window_h, int screen_w, int screen_h);
  void handle(const SDL_Event& e, double now);
  // Ends an emulated pinch once it has been idle long enough; call once a frame before the snapshot.
  void update(double now);

 private:
  // Source pointer ids.
  static constexpr int kMouse = 0, kMirror = 1, kPinchA = 2, kPinchB = 3;
  Vector2 to_screen(int x, int y) const;
  void queue(InputEvent::Type type, int pointer, Vector2 pos);
  void end_pinch();

  Input& input_;
  int window_w_ = 1, window_h_ = 1, screen_w_ = 1, screen_h_ = 1;
  bool ctrl_ = false;  // followed from key events, so a script of SDL events replays exactly
  int cursor_x_ = 0, cursor_y_ = 0;
  bool mouse_down_ = false;
  bool mirror_ = false;
  Vector2 press_;
  bool pinching_ = false;
  Vector2 pinch_center_;
  float pinch_span_ = kPinchSpan;
  double pinch_last_ = 0.0;
};

}  // namespace engine
