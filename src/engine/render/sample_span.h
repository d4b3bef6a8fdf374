#pragma once

#include "engine/render/color.h"
#include "engine/render/sampler.h"
#include "engine/render/shader_pass.h"

namespace engine {

// A whole span row of one texture at once, for span programs that read several textures per pixel. out[i] is
// exactly s.Sample(u, v, dudx, dvdx, dudy, dvdy) at column x = in.x0 + i, with u = in.first.u + in.du * x,
// v = in.first.v + in.dv * x and the derivatives of in.first: the derivatives are the same for the whole row, so the
// level is chosen once, and a row that reads a single level (a magnified view, a texture without levels, a fixed
// level) goes straight to that level's texels in a loop made for its format. Along a row of constant v the vertical
// taps are taken once and each texel column is mixed once for all the pixels that share it. A row between two levels
// reads both as rows and blends them as Sampler does.
void SampleSpan(const Sampler& s, const SpanIn& in, int count, Color* out);

}  // namespace engine
