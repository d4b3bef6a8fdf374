/*
 * Saves tightly packed RGBA pixels, top row first, as a PNG file, flipping them because EncodePng
 * expects the bottom row first; on failure it writes through `error`, which must not be null.
 */
#include "engine/render/png_file.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/image_codec.h"

namespace engine {

bool WriteTopDownRgbaPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                         std::string* error) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) std::memcpy(&bottom_up[(height - 1 - y) * row], pixels + y * row, row);
  const EncodeResult encoded = EncodePng(TextureFormat::RGBA32, bottom_up.data(), width, height, 9);
  if (!encoded.ok()) {
    *error = path + ": " + encoded.error;
    return false;
  }
  // Opened only after encoding succeeded, so an encoding failure leaves an existing file
  // untouched.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(encoded.bytes.data()), static_cast<std::streamsize>(encoded.bytes.size()));
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
