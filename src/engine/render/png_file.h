#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes RGBA pixels stored top row first (as tools and files hold them; textures hold the bottom row first) to
// `path` as a PNG at the highest compression. False, with the reason in `error`, when it cannot be encoded or
// written.
[[nodiscard]] bool WriteTopDownRgbaPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                                       std::string* error);

}  // namespace engine
