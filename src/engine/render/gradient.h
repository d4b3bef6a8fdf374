#pragma once

#include <vector>

#include "engine/render/color.h"

namespace engine {

// A colour over 0..1 from colour keys and alpha keys, each blended linearly between its neighbours and held flat
// before the first and after the last key. No keys: white, opaque.
struct Gradient {
  struct ColorKey {
    Color color;
    float time = 0;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };
  std::vector<ColorKey> colorKeys;  // in ascending time
  std::vector<AlphaKey> alphaKeys;  // in ascending time

  Color Evaluate(float time) const;
};

}  // namespace engine
