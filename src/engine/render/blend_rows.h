#pragma once

#include <cstdint>

#include "engine/render/color.h"

namespace engine::rows {

// simd::AlphaOverArgb for `count` source colours onto as many ARGB32 pixels at dst, the same bytes: a row whose
// colours are all alike is written once (an opaque one) or skipped (a finite one of alpha 0), other rows are
// blended eight at a time with AVX2 where the processor has it.
void AlphaOverRow(const Color* src, int count, std::uint8_t* dst);

// `count` colours written over as many ARGB32 pixels at dst, each channel as Color::ToByte writes it.
void ReplaceRow(const Color* src, int count, std::uint8_t* dst);

}  // namespace engine::rows
