/*
 * Compares the pixel count an image header declares with a budget and words the refusal.
 */
#include "paint/processing/PixelBudget.h"

#include "engine/render/image_codec.h"

std::optional<std::string> PixelBudgetProblem(std::span<const std::uint8_t> encoded, std::int64_t budget) {
  const engine::ImageSizeResult size = engine::ReadImageSize(encoded);
  if (!size.ok()) return std::nullopt;
  // One side is widened to 64 bits before multiplying: 65536 x 65536 would overflow 32 bits.
  const std::int64_t pixels = std::int64_t{size.width} * size.height;
  if (pixels <= budget) return std::nullopt;
  return "the image declares " + std::to_string(size.width) + " x " + std::to_string(size.height) +
         " pixels, over the budget of " + std::to_string(budget);
}
