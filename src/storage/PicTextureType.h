#pragma once

#include <string>

// The kind of a picture texture: "Paint" kinds show the player's painted state, "NoPaint" kinds the line art.
enum class PicTextureType {
  NoPaint_Low = 0,
  Paint_Low = 1,
  NoPaint_Middle = 2,
  Paint_Middle = 3,
  NoPaint_High = 4,
  Paint_High = 5,
  NetImageIcon = 6,
};

// The member's name ("Paint_Low"); the decimal value for a number outside the enumeration.
std::string ToString(PicTextureType type);
