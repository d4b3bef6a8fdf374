#pragma once

#include "flatten.h"

namespace art {

// A transparent width x height picture with the drawing scaled to fit inside the margin (aspect kept)
// and centred. Scaling samples premultiplied colour, so transparent edges do not darken.
Rgba8Image FitCentred(const Rgba8Image& drawing, int width, int height, int margin);

}  // namespace art
