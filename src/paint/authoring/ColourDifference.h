#pragma once

#include "engine/render/color.h"

// Perceptual colour difference for the picture rules: two fills closer than a few units look the same to a player,
// so they must not be two numbers.
namespace colour_difference {

struct Lab {
  double L = 0, a = 0, b = 0;
};

// sRGB (D65 white) to CIE L*a*b*.
Lab ToLab(engine::Color32 c);
// CIEDE2000 (kL = kC = kH = 1): about 1 is the smallest difference an eye notices side by side.
double Ciede2000(const Lab& x, const Lab& y);
double Ciede2000(engine::Color32 x, engine::Color32 y);

}  // namespace colour_difference
