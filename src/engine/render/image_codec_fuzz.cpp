// Fuzzes the image decoders: any input either decodes to a buffer of exactly width x height pixels of its format,
// with sides in 1..8192, or fails with a reason. A decoded image encodes again and decodes to the same pixels (PNG).
// The alpha-only decoder (its own fast road for plain PNG line art) gives the same alpha as the full decoder
// whenever both decode.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const engine::DecodeResult r = engine::DecodeImage(bytes);
  const engine::DecodeResult alpha = engine::DecodeImageAlpha(bytes);
  if (!alpha.ok() && (alpha.error.empty() || !alpha.image.pixels.empty())) std::abort();
  if (!r.ok()) {
    if (r.error.empty() || !r.image.pixels.empty()) std::abort();
    return 0;
  }
  const engine::DecodedImage& img = r.image;
  if (alpha.ok()) {
    if (alpha.image.width != img.width || alpha.image.height != img.height) std::abort();
    const std::size_t pixels = static_cast<std::size_t>(img.width) * img.height;
    if (alpha.image.pixels.size() != pixels) std::abort();
    const std::size_t step = engine::pixel::BytesPerPixel(img.format);
    for (std::size_t i = 0; i < pixels; ++i)
      if (engine::pixel::Read(img.format, img.pixels.data() + i * step).a != alpha.image.pixels[i]) std::abort();
  }
  if (img.width < 1 || img.height < 1 || img.width > engine::kMaxImageSide || img.height > engine::kMaxImageSide)
    std::abort();
  const std::size_t expected =
      static_cast<std::size_t>(img.width) * img.height * engine::pixel::BytesPerPixel(img.format);
  if (img.pixels.size() != expected) std::abort();
  if (expected <= 1 << 20) {  // keep each run quick
    const engine::EncodeResult png = engine::EncodePng(img.format, img.pixels.data(), img.width, img.height, 1);
    if (!png.ok()) std::abort();
    const engine::DecodeResult back = engine::DecodePng(png.bytes);
    if (!back.ok() || back.image.width != img.width || back.image.height != img.height) std::abort();
    for (std::size_t i = 0; i < static_cast<std::size_t>(img.width) * img.height; ++i) {
      const engine::Color32 a =
          engine::pixel::Read(img.format, img.pixels.data() + i * engine::pixel::BytesPerPixel(img.format));
      const engine::Color32 b = engine::pixel::Read(back.image.format, back.image.pixels.data() + i * 4);
      if (!(a == b)) std::abort();
    }
  }
  return 0;
}
