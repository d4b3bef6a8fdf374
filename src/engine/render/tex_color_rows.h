#pragma once

#include <cstdint>

#include "engine/render/sampler.h"
#include "engine/render/shader_pass.h"

namespace engine::rows {

// The sprite row (tex * colour * _Color over ARGB32) sixteen pixels at a time with AVX-512 or eight with AVX2, for
// rows along which v is constant and that cross at most about two texel columns per pixel: each texel column is mixed
// vertically once, then each pixel mixes two columns. Lane by lane the same float operations as sampling::Bilinear
// and simd::AlphaOverArgb, so the same bytes as every other path. `level` is the level the row reads: 4-byte formats,
// and Alpha8 (glyphs, rows of any length) with AVX-512. Returns false, touching nothing, where it does not apply or
// the processor has neither.
bool TexColorOverWide(const SpanIn& in, int count, const DrawUniforms& u, const sampling::Level& level,
                      std::uint8_t* dst);

// Most texel columns a cached row may cross for `count` pixels (beyond that the direct form is cheaper).
constexpr int MaxCachedColumns(int count) { return 2 * count + 2; }

// Widest row form in use: 16 (AVX-512), 8 (AVX2) or 4 (SSE2 only), the processor's best unless limited.
int RowLanes();
// Tests limit the rows to 8 or 4 lanes to compare the forms; 0 lifts the limit.
void LimitRowLanes(int lanes);

}  // namespace engine::rows
