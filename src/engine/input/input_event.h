#pragma once

#include <string>

#include "engine/core/vector.h"

namespace engine {

// Keys the app reads: the back key, letters and digits, and the editing keys of text entry.
enum class Key {
  None,
  Back,
  Enter,
  Backspace,
  Delete,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Space,
  Control,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Digit9) + 1;

// "back", "enter", "a", "7"... -> Key (None when unknown).
Key KeyFromName(const std::string& name);

// One raw event from a source (the desktop window or a script). Pointer ids are the source's own; the input system
// maps them to finger ids. Positions are screen pixels, origin bottom-left.
struct InputEvent {
  enum class Type { Down, Move, Up, Cancel, KeyDown, KeyUp, Text, Wheel, Cursor };
  Type type = Type::Move;
  int pointer = 0;
  Vector2 position;
  Key key = Key::None;
  std::string text;
  Vector2 wheel;  // notches; y > 0 scrolls up
};

}  // namespace engine
