/*
 * Turns SDL window events into InputEvents queued on the shared Input. handle() takes one event at
 * a time, converts its position through to_screen() with the sizes from set_sizes(), and keeps the
 * mouse, mirror and pinch state that spans several events. A wheel has no release event, so
 * update() ends a pinch by elapsed time. That makes `now` in handle() and update() one clock in
 * seconds.
 */
#include "engine/input/desktop_input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

Key MapKey(SDL_Keycode k) {
  // Letters and digits map by offset, so both enums must keep them contiguous and in order: SDLK_c
  // is 2 past SDLK_a and gives Key::A + 2, which is Key::C.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    default: return Key::None;
  }
}

}  // namespace

void DesktopInput::set_sizes(int window_w, int window_h, int screen_w, int screen_h) {
  // At least 1, because to_screen() divides by the window size and a size of 0 would give an
  // infinite scale.
  window_w_ = std::max(1, window_w);
  window_h_ = std::max(1, window_h);
  screen_w_ = std::max(1, screen_w);
  screen_h_ = std::max(1, screen_h);
}

Vector2 DesktopInput::to_screen(int x, int y) const {
  const float sx = static_cast<float>(screen_w_) / static_cast<float>(window_w_);
  const float sy = static_cast<float>(screen_h_) / static_cast<float>(window_h_);
  // With a 540x960 window and a 1080x1920 screen both scales are 2: the top row y = 0 gives (960 -
  // 1 - 0) * 2 = 1918 and the bottom row y = 959 gives 0.
  return {static_cast<float>(x) * sx, static_cast<float>(window_h_ - 1 - y) * sy};
}

void DesktopInput::queue(InputEvent::Type type, int pointer, Vector2 pos) {
  InputEvent e;
  e.type = type;
  e.pointer = pointer;
  e.position = pos;
  input_.queue(std::move(e));
}

void DesktopInput::end_pinch() {
  if (!pinching_) return;
  const Vector2 half{pinch_span_ / 2.f, 0.f};
  // The fingers lift where the last Move left them, so the Up adds no movement of its own.
  queue(InputEvent::Type::Up, kPinchA, pinch_center_ - half);
  queue(InputEvent::Type::Up, kPinchB, pinch_center_ + half);
  pinching_ = false;
}

void DesktopInput::handle(const SDL_Event& e, double now) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT || mouse_down_) break;
      const Vector2 p = to_screen(e.button.x, e.button.y);
      mouse_down_ = true;
      press_ = p;
      queue(InputEvent::Type::Down, kMouse, p);
      // Ctrl is sampled once, at the press. Letting go of it during the drag keeps finger 1 alive,
      // so its Down is still matched by an Up.
      mirror_ = ctrl_;
      if (mirror_) queue(InputEvent::Type::Down, kMirror, p);
      break;
    }
    case SDL_MOUSEMOTION: {
      // The wheel branch has no position of its own to centre a pinch on, so the last cursor place
      // is remembered in window pixels.
      cursor_x_ = e.motion.x;
      cursor_y_ = e.motion.y;
      const Vector2 p = to_screen(e.motion.x, e.motion.y);
      queue(InputEvent::Type::Cursor, -1, p);
      if (!mouse_down_) break;
      queue(InputEvent::Type::Move, kMouse, p);
      // A point reflection about the press: pressed at (100, 100) and dragged to (130, 90), the
      // mirror finger is at (70, 110).
      if (mirror_) queue(InputEvent::Type::Move, kMirror, press_ * 2.f - p);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT || !mouse_down_) break;
      const Vector2 p = to_screen(e.button.x, e.button.y);
      queue(InputEvent::Type::Up, kMouse, p);
      if (mirror_) queue(InputEvent::Type::Up, kMirror, press_ * 2.f - p);
      mouse_down_ = false;
      mirror_ = false;
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL reports the opposite sign when the wheel direction is flipped, so y is negated back to
      // make positive mean up.
      const float notches = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      if (ctrl_) {
        // Only the first notch puts the fingers down; the centre then stays fixed even if the
        // cursor moves. That same notch also moves them: one notch up presses at 100 either side
        // of the centre and moves to 110, as the span goes from 200 to 220.
        if (!pinching_) {
          pinching_ = true;
          pinch_center_ = to_screen(cursor_x_, cursor_y_);
          pinch_span_ = kPinchSpan;
          const Vector2 half{pinch_span_ / 2.f, 0.f};
          queue(InputEvent::Type::Down, kPinchA, pinch_center_ - half);
          queue(InputEvent::Type::Down, kPinchB, pinch_center_ + half);
        }
        // The floor of one step keeps the fingers from meeting or crossing: nine notches down from
        // 200 reach 20, and further ones stay there.
        pinch_span_ = std::max(kPinchStep, pinch_span_ + kPinchStep * notches);
        pinch_last_ = now;
        const Vector2 half{pinch_span_ / 2.f, 0.f};
        queue(InputEvent::Type::Move, kPinchA, pinch_center_ - half);
        queue(InputEvent::Type::Move, kPinchB, pinch_center_ + half);
      } else {
        InputEvent w;
        w.type = InputEvent::Type::Wheel;
        w.pointer = -1;
        w.wheel = {static_cast<float>(e.wheel.x), notches};
        input_.queue(std::move(w));
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key queues one KeyDown.
      if (e.key.repeat) break;
      const Key k = MapKey(e.key.keysym.sym);
      if (k == Key::Control) ctrl_ = e.type == SDL_KEYDOWN;
      if (k == Key::None) break;
      InputEvent ke;
      ke.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      ke.key = k;
      input_.queue(std::move(ke));
      break;
    }
    case SDL_TEXTINPUT: {
      InputEvent te;
      te.type = InputEvent::Type::Text;
      te.text = e.text.text;
      input_.queue(std::move(te));
      break;
    }
    default: break;
  }
}

void DesktopInput::update(double now) {
  if (pinching_ && now - pinch_last_ >= kPinchEndSeconds) end_pinch();
}

}  // namespace engine
