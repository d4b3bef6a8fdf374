#pragma once

// A channel of the paint processor's special mask: R marks the highlight; G, B and A carry up to three running fill
// animations.
enum class ColorChannel { R = 0, G = 1, B = 2, A = 3 };
