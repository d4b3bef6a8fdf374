#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "storage/ImageMetaData.h"

// One picture file in memory, as the container reader made it; consumers only read it.
class LV_ImageData {
 public:
  // Null when the file's metadata block was empty.
  std::shared_ptr<ImageMetaData> metaData;
  // The line art, an encoded image file.
  std::vector<std::uint8_t> imageBytes;
  // The icon, an encoded image file.
  std::vector<std::uint8_t> imageIconBytes;
  // The full-colour image of the finished picture, an encoded image file; empty when the file has none.
  std::vector<std::uint8_t> imageOriginalColorBytes;

  bool HasOriginalColor() const { return !imageOriginalColorBytes.empty(); }
};

using LV_ImageDataPtr = std::shared_ptr<LV_ImageData>;
