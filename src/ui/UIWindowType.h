#pragma once

#include <array>
#include <string>

// The layer of a window. Each value is also the layer's base drawing depth: a window's canvases get sorting orders
// at or above it, so any window of a higher layer draws above every window of a lower one (as long as a layer's
// windows stay below the next base).
enum class UIWindowType : int {
  Bottom = 2,
  Fixed = 10,
  Normal = 100,
  Normal2 = 200,
  Popup = 300,
  SpecialEffect = 400,
  Popup2 = 500,
  Top = 800,
  Top2 = 1000,
  Top3 = 2000,
  Debug = 5000,
};

// Every layer, in declaration order (the order the layer table is built in).
inline constexpr std::array<UIWindowType, 11> kAllUIWindowTypes = {
    UIWindowType::Bottom, UIWindowType::Fixed,         UIWindowType::Normal, UIWindowType::Normal2,
    UIWindowType::Popup,  UIWindowType::SpecialEffect, UIWindowType::Popup2, UIWindowType::Top,
    UIWindowType::Top2,   UIWindowType::Top3,          UIWindowType::Debug,
};

// The enumerator's name ("Popup"); the number as text for a value outside the enumeration.
std::string UIWindowTypeName(UIWindowType type);
