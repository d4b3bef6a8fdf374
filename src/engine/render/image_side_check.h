#pragma once

#include <cstdint>

#include "engine/render/image_codec.h"

namespace engine {

// Sets the "sides must be 1..8192" error of a decode. Lives in its own file so the decoders, whose frames hold a
// setjmp, build no strings there that the longjmp could clobber.
void SetImageSideError(DecodeResult* result, const char* kind, std::uint32_t width, std::uint32_t height);

}  // namespace engine
