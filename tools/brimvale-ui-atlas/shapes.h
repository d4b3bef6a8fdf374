#pragma once

#include "bitmap.h"

// The chrome drawn in code: every shape is one colour with anti-aliased alpha (coverage from a signed distance at
// the pixel centre), so templates can tint the white ones from the palette and bilinear sampling shows no fringe.
namespace ui_atlas {

// A rounded rectangle filling w x h; with outline > 0 only a ring of that width inside the edge.
Bitmap RoundRect(int w, int h, float radius, float outline, Rgba colour);
// The soft shadow of a w x h rounded rectangle: the rectangle blurred (Gaussian, sigma = blur / 2) inside a margin of
// `blur` on every side, so the bitmap is (w + 2 blur) x (h + 2 blur).
Bitmap Shadow(int w, int h, float radius, int blur, Rgba colour);
// A disc of the bitmap's size; with outline > 0 a ring.
Bitmap Circle(int size, float outline, Rgba colour);
// Three quarters of a ring of width `stroke` inside the bitmap, round-ended, open at the upper right (so a turn
// of it shows).
Bitmap Arc(int size, float stroke, Rgba colour);
// A coin: the disc in `face`, a rim in `rim`, a raised inner ring and a shine.
Bitmap Coin(int size, Rgba face, Rgba rim);
// A tick and a cross drawn with round-capped strokes of width `stroke`.
Bitmap Check(int size, float stroke, Rgba colour);
Bitmap Cross(int size, float stroke, Rgba colour);
// A heart; with outline > 0 only its outline.
Bitmap Heart(int size, float outline, Rgba colour);
// One of the highlight patterns (1..11), tileable, white on clear.
Bitmap Pattern(int size, int kind, Rgba colour);
// A pointing hand, tip up, filled with `colour` inside an outline of width `stroke` in `rim` (drawn in its own
// colours, so it shows over any picture).
Bitmap Finger(int size, float stroke, Rgba colour, Rgba rim);
// A small flower picture to demonstrate a fill: kind 1 is its line art (white areas inside `rim` outlines, on an
// opaque white ground), kind 2 the same picture coloured (petals in `colour`), so one can spread over the other.
Bitmap Flower(int size, int kind, float stroke, Rgba colour, Rgba rim);
// A speech bubble's tail: a wedge as wide as the bitmap along its top edge, narrowing to a point at the lower left,
// so it joins a bubble above it.
Bitmap Tail(int w, int h, Rgba colour);
// A plain opaque square (masks, fills).
Bitmap Solid(int w, int h, Rgba colour);

constexpr int kPatternKinds = 11;

}  // namespace ui_atlas
