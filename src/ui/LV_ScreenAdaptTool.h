#pragma once

// Lengths of the portrait design (1080 x 1920) stretched for screens narrower or shorter than it, read from the
// screen's size at the call.
class LV_ScreenAdaptTool {
 public:
  static constexpr int width_designed = 1080;
  static constexpr int height_designed = 1920;

  // A screen narrower than the design (width / height below 1080 / 1920): length x design aspect / screen aspect;
  // otherwise the length unchanged.
  static float LengthFromHeight(float length);
  static int LengthFromHeight(int length);
  // A screen shorter than the design (height / width below 1920 / 1080): length x design ratio / screen ratio;
  // otherwise unchanged.
  static float LengthFromWidth(float length);
  static int LengthFromWidth(int length);

  // The same for a given screen size (the forms above pass the screen's). A size with a side of 0 or less leaves
  // the length unchanged, with a warning. The int forms round halves to the even neighbour.
  static float LengthFromHeight(float length, int screenWidth, int screenHeight);
  static int LengthFromHeight(int length, int screenWidth, int screenHeight);
  static float LengthFromWidth(float length, int screenWidth, int screenHeight);
  static int LengthFromWidth(int length, int screenWidth, int screenHeight);
};
