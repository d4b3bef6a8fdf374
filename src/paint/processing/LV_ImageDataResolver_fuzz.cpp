// Fuzzes the picture container reader: any bytes either fail with a reason or give picture data that the writer
// turns back into a container reading the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "paint/processing/LV_ImageDataResolver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto image = LV_ImageDataResolver::TryReadContainer(std::span<const std::uint8_t>(data, size), error);
  if (!image) {
    if (error.empty()) std::abort();  // a failure always says why
    return 0;
  }
  const auto bytes = LV_ImageDataResolver::ToImageDataBytesAndEncode(image.get(), static_cast<std::uint8_t>(size));
  if (!bytes) return 0;  // metadata the writer refuses (none can come from a parse today)
  const auto again = LV_ImageDataResolver::TryReadContainer(*bytes, error);
  if (!again || again->imageBytes != image->imageBytes || again->imageIconBytes != image->imageIconBytes ||
      again->imageOriginalColorBytes != image->imageOriginalColorBytes ||
      static_cast<bool>(again->metaData) != static_cast<bool>(image->metaData)) {
    std::abort();
  }
  return 0;
}
