/*
 * Stretches design lengths on screens whose aspect falls short of the design's. The forms without
 * a size read the current screen and call the sized forms, which multiply by HeightFactor or
 * WidthFactor. Both factors are at least 1, and for a given size at most one of them is above 1.
 */
#include "ui/LV_ScreenAdaptTool.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "ui/RoundHalfToEven.h"

namespace {

bool UsableScreen(int w, int h) {
  if (w > 0 && h > 0) return true;
  LOG_WARNING("LV_ScreenAdaptTool: screen size " + std::to_string(w) + "x" + std::to_string(h) +
              " has no aspect; the length is left unchanged");
  return false;
}

// The factors are computed from the integer sizes in double precision, so that a length that lands exactly half way
// (a 1.5 or 2.5 factor) is seen as exactly half way by the integer forms.
double HeightFactor(int w, int h) {
  // A side of 0 must stop here, as it could become the divisor below.
  if (!UsableScreen(w, h)) return 1.0;
  // w / h < 1080 / 1920, compared without division.
  const double screen = static_cast<double>(w) * LV_ScreenAdaptTool::height_designed;
  const double design = static_cast<double>(h) * LV_ScreenAdaptTool::width_designed;
  // For 1080 x 2400, screen is 2073600 and design is 2592000, so the factor is 1.25 and a length
  // of 100 becomes 125.
  return screen < design ? design / screen : 1.0;
}

double WidthFactor(int w, int h) {
  if (!UsableScreen(w, h)) return 1.0;
  // h / w < 1920 / 1080.
  const double screen = static_cast<double>(h) * LV_ScreenAdaptTool::width_designed;
  const double design = static_cast<double>(w) * LV_ScreenAdaptTool::height_designed;
  // For 1080 x 1280, screen is 1382400 and design is 2073600, which gives 1.5.
  return screen < design ? design / screen : 1.0;
}

int RoundedLength(int length, double factor) {
  return static_cast<int>(RoundHalfToEven(static_cast<double>(length) * factor));
}

}  // namespace

float LV_ScreenAdaptTool::LengthFromHeight(float length, int w, int h) {
  return static_cast<float>(length * HeightFactor(w, h));
}
int LV_ScreenAdaptTool::LengthFromHeight(int length, int w, int h) { return RoundedLength(length, HeightFactor(w, h)); }
float LV_ScreenAdaptTool::LengthFromWidth(float length, int w, int h) {
  return static_cast<float>(length * WidthFactor(w, h));
}
int LV_ScreenAdaptTool::LengthFromWidth(int length, int w, int h) { return RoundedLength(length, WidthFactor(w, h)); }

float LV_ScreenAdaptTool::LengthFromHeight(float length) {
  return LengthFromHeight(length, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}
int LV_ScreenAdaptTool::LengthFromHeight(int length) {
  return LengthFromHeight(length, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}
float LV_ScreenAdaptTool::LengthFromWidth(float length) {
  return LengthFromWidth(length, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}
int LV_ScreenAdaptTool::LengthFromWidth(int length) {
  return LengthFromWidth(length, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}
