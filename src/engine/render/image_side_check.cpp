/*
 * Builds the error text for out-of-range image sides: kind "PNG", 9000 by 10, gives "PNG is
 * 9000x10, sides must be 1..8192".
 */
#include "engine/render/image_side_check.h"

#include <string>

namespace engine {

void SetImageSideError(DecodeResult* result, const char* kind, std::uint32_t width, std::uint32_t height) {
  result->error = std::string(kind) + " is " + std::to_string(width) + "x" + std::to_string(height) +
                  ", sides must be 1.." + std::to_string(kMaxImageSide);
}

}  // namespace engine
